#pragma once
// Reflection tables: how scene files set component fields and how buttons and
// editor events call component operations. Component headers need only
// platform/reflection_types.h; the .cpp that defines reflect() includes this.
//
// Every component type that a scene file may name declares
//     static void reflect(engine::TypeBuilder<MyType>& t);
// lists its fields, operations and named sequences there, and is registered
// by name in one list: the engine's own types in registerEngineTypes
// (platform/runtime/engine_types.cpp), the game's in src/game_module.cpp. A derived
// type calls its base's reflect() first to inherit the base's entries.
//
// Field kinds: int, float, bool, std::string, Vec2, Vec3, Quat (Euler degrees
// in files), Color, Ref<GameObject>, Ref<SomeComponent>, TemplateRef,
// SpriteRef, AudioClipRef, TextureRef, EventList, and std::vector of any of them.
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/base/status.h"
#include "platform/game_object.h"
#include "platform/reflection_types.h"

namespace engine {

using Json = nlohmann::json;
struct SceneFile;
struct TemplateTable;

// ---- loading context -----------------------------------------------------

/// What field readers need while a scene file or template is being built.
struct LoadContext {
  World& world;
  std::shared_ptr<const TemplateTable> templates;
  /// A scene load resolves paths among its own objects and the survivors only.
  bool sceneLoad = false;
  /// Objects built so far in this load, in file order.
  const std::vector<GameObject*>& created;
  /// Reference fixes run once every object exists.
  std::vector<std::function<Status()>> deferred;
  /// Finds an object by path among the created objects first, then the world.
  GameObject* resolvePath(std::string_view path) const;

  // resolvePath's own: created objects by name, in file order, indexed as
  // they come, so that a load with many references looks each up by name
  // rather than by a scan of the scene.
  mutable std::map<std::string, std::vector<GameObject*>, std::less<>> createdByName_;
  mutable size_t indexed_ = 0;
};

// ---- field codecs --------------------------------------------------------

template <class M, class = void>
struct FieldCodec;  // read(json, M&, LoadContext&) -> Status; write(const M&) -> json

template <>
struct FieldCodec<int> {
  static Status read(const Json& j, int& v, LoadContext&);
  static Json write(const int& v) { return v; }
};
template <>
struct FieldCodec<float> {
  static Status read(const Json& j, float& v, LoadContext&);
  static Json write(const float& v) { return v; }
};
template <>
struct FieldCodec<bool> {
  static Status read(const Json& j, bool& v, LoadContext&);
  static Json write(const bool& v) { return v; }
};
template <>
struct FieldCodec<std::string> {
  static Status read(const Json& j, std::string& v, LoadContext&);
  static Json write(const std::string& v) { return v; }
};
template <>
struct FieldCodec<Vec2> {
  static Status read(const Json& j, Vec2& v, LoadContext&);
  static Json write(const Vec2& v) { return Json::array({v.x, v.y}); }
};
template <>
struct FieldCodec<Vec3> {
  static Status read(const Json& j, Vec3& v, LoadContext&);
  static Json write(const Vec3& v) { return Json::array({v.x, v.y, v.z}); }
};
template <>
struct FieldCodec<Quat> {
  static Status read(const Json& j, Quat& v, LoadContext&);
  static Json write(const Quat& v);
};
template <>
struct FieldCodec<Color> {
  static Status read(const Json& j, Color& v, LoadContext&);
  static Json write(const Color& v) { return Json::array({v.r, v.g, v.b, v.a}); }
};
template <>
struct FieldCodec<SpriteRef> {
  static Status read(const Json& j, SpriteRef& v, LoadContext&);
  static Json write(const SpriteRef& v) { return v.name; }
};
template <>
struct FieldCodec<AudioClipRef> {
  static Status read(const Json& j, AudioClipRef& v, LoadContext&);
  static Json write(const AudioClipRef& v) { return v.name; }
};
template <>
struct FieldCodec<TextureRef> {
  static Status read(const Json& j, TextureRef& v, LoadContext&);
  static Json write(const TextureRef& v) { return v.name; }
};
template <>
struct FieldCodec<TemplateRef> {
  static Status read(const Json& j, TemplateRef& v, LoadContext&);
  static Json write(const TemplateRef& v) { return v ? Json(v.name()) : Json(); }
};
template <>
struct FieldCodec<EventList> {
  static Status read(const Json& j, EventList& v, LoadContext&);
  static Json write(const EventList& v);
};

namespace detail {
Status readObjectRef(const Json& j, ObjectRef& v, LoadContext& ctx);
std::string describe(const Json& j);
Json pathOf(const GameObject* o);
const TypeInfo* findTypeInfo(std::string_view name);
}  // namespace detail

template <>
struct FieldCodec<ObjectRef> {
  static Status read(const Json& j, ObjectRef& v, LoadContext& ctx) { return detail::readObjectRef(j, v, ctx); }
  static Json write(const ObjectRef& v) { return detail::pathOf(v.get()); }
};

/// Reference to a component: the file names the object; the component is the
/// first of the field's type on it.
template <class T>
struct FieldCodec<Ref<T>, std::enable_if_t<std::is_base_of_v<Component, T>>> {
  static Status read(const Json& j, Ref<T>& v, LoadContext& ctx) {
    v.reset();
    if (j.is_null()) return {};
    if (!j.is_string()) return Error{"expected an object path (string) or null, got " + detail::describe(j)};
    std::string path = j.get<std::string>();
    ctx.deferred.push_back([&v, path, &ctx]() -> Status {
      GameObject* o = ctx.resolvePath(path);
      if (!o) return Error{"no object at path \"" + path + "\""};
      T* t = o->getComponent<T>();
      if (!t) return Error{"object \"" + path + "\" has no component of the expected type"};
      v = Ref<T>(t);
      return {};
    });
    return {};
  }
  static Json write(const Ref<T>& v) { return v ? detail::pathOf(&v->gameObject()) : Json(); }
};

template <class M>
struct FieldCodec<std::vector<M>> {
  static Status read(const Json& j, std::vector<M>& v, LoadContext& ctx) {
    if (!j.is_array()) return Error{"expected an array, got " + detail::describe(j)};
    v.clear();
    v.resize(j.size());
    for (size_t i = 0; i < j.size(); ++i)
      if (Status element = FieldCodec<M>::read(j[i], v[i], ctx); !element)
        return Error{"[" + std::to_string(i) + "]: " + element.error()};
    return {};
  }
  static Json write(const std::vector<M>& v) {
    Json out = Json::array();
    for (const M& m : v) out.push_back(FieldCodec<M>::write(m));
    return out;
  }
};
// std::vector<bool> has proxy elements: read through a plain bool.
template <>
struct FieldCodec<std::vector<bool>> {
  static Status read(const Json& j, std::vector<bool>& v, LoadContext& ctx);
  static Json write(const std::vector<bool>& v) {
    Json out = Json::array();
    for (bool b : v) out.push_back(b);
    return out;
  }
};

// ---- type records ----------------------------------------------------------

struct FieldInfo {
  std::string name;
  std::function<Status(Component&, const Json&, LoadContext&)> read;
  std::function<Json(const Component&)> write;
};

struct OperationInfo {
  std::string name;
  ArgKind arg = ArgKind::None;
  std::function<void(Component&, const CallArg&)> invoke;
};

struct SequenceInfo {
  std::string name;
  std::function<Sequence(Component&)> make;
};

struct TypeInfo {
  std::string name;
  std::function<std::unique_ptr<Component>()> create;
  uint32_t hooks = 0;
  std::vector<FieldInfo> fields;
  std::vector<OperationInfo> operations;
  std::vector<SequenceInfo> sequences;

  const FieldInfo* field(std::string_view n) const;
  const OperationInfo* operation(std::string_view n) const;
  const SequenceInfo* sequence(std::string_view n) const;
  /// Reflected fields of `c` as one JSON object.
  Json dump(const Component& c) const;
};

template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : info_(info) {}

  /// A field the scene file can set and `dump` shows.
  template <class C, class M>
  TypeBuilder& field(std::string name, M C::*member) {
    static_assert(std::is_base_of_v<C, T>);
    replace(info_.fields,
            FieldInfo{std::move(name),
                      [member](Component& c, const Json& j, LoadContext& ctx) {
                        return FieldCodec<M>::read(j, static_cast<T&>(c).*member, ctx);
                      },
                      [member](const Component& c) { return FieldCodec<M>::write(static_cast<const T&>(c).*member); }});
    return *this;
  }

  /// An integer field that sizes what the component allocates or builds (a
  /// number of levels, of copies): a file value outside [0, most] is refused
  /// with the field's path, so a hostile count cannot exhaust memory or time.
  template <class C>
  TypeBuilder& count(std::string name, int C::*member, int most) {
    static_assert(std::is_base_of_v<C, T>);
    replace(info_.fields, FieldInfo{std::move(name),
                                    [member, most](Component& c, const Json& j, LoadContext& ctx) {
                                      int value = 0;
                                      if (Status read = FieldCodec<int>::read(j, value, ctx); !read) return read;
                                      if (value < 0 || value > most)
                                        return Status{Error{"expected a count of 0 to " + std::to_string(most) +
                                                            ", got " + std::to_string(value)}};
                                      static_cast<T&>(c).*member = value;
                                      return Status{};
                                    },
                                    [member](const Component& c) {
                                      return FieldCodec<int>::write(static_cast<const T&>(c).*member);
                                    }});
    return *this;
  }

  /// An operation buttons and editor events can call.
  template <class C>
  TypeBuilder& operation(std::string name, void (C::*fn)()) {
    return addOp(std::move(name), ArgKind::None, [fn](Component& c, const CallArg&) { (static_cast<T&>(c).*fn)(); });
  }
  template <class C>
  TypeBuilder& operation(std::string name, void (C::*fn)(int)) {
    return addOp(std::move(name), ArgKind::Int,
                 [fn](Component& c, const CallArg& a) { (static_cast<T&>(c).*fn)(a.i); });
  }
  template <class C>
  TypeBuilder& operation(std::string name, void (C::*fn)(bool)) {
    return addOp(std::move(name), ArgKind::Bool,
                 [fn](Component& c, const CallArg& a) { (static_cast<T&>(c).*fn)(a.b); });
  }
  template <class C>
  TypeBuilder& operation(std::string name, void (C::*fn)(float)) {
    return addOp(std::move(name), ArgKind::Float,
                 [fn](Component& c, const CallArg& a) { (static_cast<T&>(c).*fn)(a.f); });
  }
  template <class C>
  TypeBuilder& operation(std::string name, void (C::*fn)(const std::string&)) {
    return addOp(std::move(name), ArgKind::String,
                 [fn](Component& c, const CallArg& a) { (static_cast<T&>(c).*fn)(a.s); });
  }
  template <class C>
  TypeBuilder& operation(std::string name, void (C::*fn)(std::string)) {
    return addOp(std::move(name), ArgKind::String,
                 [fn](Component& c, const CallArg& a) { (static_cast<T&>(c).*fn)(a.s); });
  }

  /// A timed sequence startable by name (Component::startSequence(name)).
  template <class C>
  TypeBuilder& sequence(std::string name, Sequence (C::*fn)()) {
    replace(info_.sequences, SequenceInfo{std::move(name), [fn](Component& c) { return (static_cast<T&>(c).*fn)(); }});
    return *this;
  }

 private:
  TypeBuilder& addOp(std::string name, ArgKind kind, std::function<void(Component&, const CallArg&)> fn) {
    replace(info_.operations, OperationInfo{std::move(name), kind, std::move(fn)});
    return *this;
  }
  template <class Info>
  static void replace(std::vector<Info>& list, Info info) {
    for (Info& i : list)
      if (i.name == info.name) {
        i = std::move(info);
        return;
      }
    list.push_back(std::move(info));
  }
  TypeInfo& info_;
};

/// Every registered component type by name.
class TypeRegistry {
 public:
  static TypeRegistry& instance();
  /// Registers T under `name`. T again under the same name changes nothing;
  /// a name taken by another type, or T under a second name, is refused
  /// (false, with a log line) and the first registration stays.
  template <class T>
  bool add(std::string_view name);
  const TypeInfo* find(std::string_view name) const;
  std::vector<std::string> names() const;
  /// Notes a source file that registers types (once each, in the order given),
  /// for the message about a name no type has.
  void noteRegisteredIn(std::string_view file);
  /// `unknown component type "<name>"`, and where types are registered.
  std::string unknownTypeMessage(std::string_view name) const;

 private:
  bool refuse(std::string_view name, std::string_view why) const;
  std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>> types_;
  std::vector<std::string> registeredIn_;
};

/// The reflection record of T (once registered in the TypeRegistry).
template <class T>
const TypeInfo& typeInfoOf();

template <class T>
std::unique_ptr<TypeInfo> makeTypeInfo(std::string name) {
  auto info = std::make_unique<TypeInfo>();
  info->name = std::move(name);
  info->hooks = hookBitsOf<T>();
  if constexpr (std::is_default_constructible_v<T>) info->create = [] { return std::make_unique<T>(); };
  TypeBuilder<T> builder(*info);
  T::reflect(builder);
  return info;
}

template <class T>
bool TypeRegistry::add(std::string_view name) {
  if (const TypeInfo* known = detail::TypeSlot<T>::info)
    return known->name == name || refuse(name, "its type is registered already as \"" + known->name + "\"");
  if (find(name)) return refuse(name, "the name belongs to another type");
  auto made = makeTypeInfo<T>(std::string(name));
  detail::TypeSlot<T>::info = made.get();
  types_.emplace(std::string(name), std::move(made));
  return true;
}

template <class T>
const TypeInfo& typeInfoOf() {
  return *detail::TypeSlot<T>::info;
}

}  // namespace engine
