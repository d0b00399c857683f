/*
 * Keeps component types by name and converts their fields between JSON and C++ values. Each codec
 * checks the JSON's type before storing it and answers a mismatch with an Error that quotes the
 * offending value. Object paths are not resolved while reading: the codecs queue that work on
 * ctx.deferred, so a path can name an object created later in the load, and resolvePath() does the
 * lookup when the queue runs. Event lists follow the same two stages, then look their component
 * and operation up by name again on every invoke().
 */
#include "platform/reflection.h"

#include <cmath>
#include <cstdio>
#include <limits>

#include "platform/base/log.h"
#include "platform/scene_file.h"
#include "platform/storage/json_text.h"
#include "platform/world.h"

namespace engine {

// ---- registry ---------------------------------------------------------------

TypeRegistry& TypeRegistry::instance() {
  // Built on the first call, so it is ready even when a static initialiser in another source file
  // asks for it.
  static TypeRegistry r;
  return r;
}

// The result is false in every case, so a caller can log and fail in one return statement.
bool TypeRegistry::refuse(std::string_view name, std::string_view why) const {
  log("component type \"" + std::string(name) + "\" not registered: " + std::string(why));
  return false;
}

// The registry keeps ownership of the TypeInfo; nullptr means the name is not registered.
const TypeInfo* TypeRegistry::find(std::string_view name) const {
  auto it = types_.find(name);
  return it == types_.end() ? nullptr : it->second.get();
}

std::vector<std::string> TypeRegistry::names() const {
  std::vector<std::string> out;
  for (auto& [n, t] : types_) out.push_back(n);
  return out;
}

// Keeps each file once, in order of first registration, because unknownTypeMessage() lists them in
// this order.
void TypeRegistry::noteRegisteredIn(std::string_view file) {
  for (const std::string& known : registeredIn_)
    if (known == file) return;
  registeredIn_.emplace_back(file);
}

std::string TypeRegistry::unknownTypeMessage(std::string_view name) const {
  std::string message = "unknown component type \"" + std::string(name) + "\"";
  if (registeredIn_.empty()) return message;
  message += " (component types are registered in ";
  for (size_t i = 0; i < registeredIn_.size(); ++i) {
    // Joins the last file with "and", the ones before with commas: three files read as "a, b and
    // c".
    if (i > 0) message += i + 1 == registeredIn_.size() ? " and " : ", ";
    message += registeredIn_[i];
  }
  return message + ")";
}

// Returns a pointer into the list, so it goes stale if the list grows. With duplicate names the
// first one wins.
template <class Info>
static const Info* findNamed(const std::vector<Info>& list, std::string_view n) {
  for (const Info& i : list)
    if (i.name == n) return &i;
  return nullptr;
}

const FieldInfo* TypeInfo::field(std::string_view n) const { return findNamed(fields, n); }
const OperationInfo* TypeInfo::operation(std::string_view n) const { return findNamed(operations, n); }
const SequenceInfo* TypeInfo::sequence(std::string_view n) const { return findNamed(sequences, n); }

Json TypeInfo::dump(const Component& c) const {
  Json out = Json::object();
  for (const FieldInfo& f : fields) out[f.name] = f.write(c);
  return out;
}

const std::string& TemplateRef::name() const { return templ_->name(); }

// ---- helpers ----------------------------------------------------------------

namespace detail {

const TypeInfo* findTypeInfo(std::string_view name) { return TypeRegistry::instance().find(name); }

std::string describe(const Json& j) { return jsonExcerpt(j); }

// A missing object becomes JSON null, which readObjectRef() reads back as an empty reference.
Json pathOf(const GameObject* o) { return o ? Json(o->path()) : Json(); }

Status readObjectRef(const Json& j, ObjectRef& v, LoadContext& ctx) {
  // Cleared first, so a bad value or a path that cannot be resolved leaves the reference empty,
  // not pointing at its former object.
  v.reset();
  if (j.is_null()) return {};
  if (!j.is_string()) return Error{"expected an object path (string) or null, got " + describe(j)};
  std::string path = j.get<std::string>();
  // The closure holds v and ctx by reference: the field must stay at the same address, and the
  // context alive, until the deferred queue has run. The path is local, so it is captured by
  // value.
  ctx.deferred.push_back([&v, path, &ctx]() -> Status {
    GameObject* o = ctx.resolvePath(path);
    if (!o) return Error{"no object at path \"" + path + "\""};
    v = o->ref();
    return {};
  });
  return {};
}

}  // namespace detail

// Prefers objects created by this load over those already in the world. For "Door/Hinge" the head
// is "Door" and the rest is searched below each created root of that name, so a root lacking the
// child does not hide a later one that has it.
GameObject* LoadContext::resolvePath(std::string_view path) const {
  size_t slash = path.find('/');
  std::string_view head = path.substr(0, slash);
  // Indexes only the objects added since the last call, so resolving many paths does not rescan
  // the whole list each time.
  for (; indexed_ < created.size(); ++indexed_) createdByName_[created[indexed_]->name()].push_back(created[indexed_]);
  static const std::vector<GameObject*> none;
  auto named = createdByName_.find(head);
  for (GameObject* o : named == createdByName_.end() ? none : named->second) {
    // The index also holds children, and it holds names as they were when indexed, so both
    // conditions are checked on the object itself.
    if (o->transform().parent() || o->name() != head) continue;
    if (slash == std::string_view::npos) return o;
    if (GameObject* found = o->transform().find(path.substr(slash + 1))) return found;
  }
  GameObject* o = world.findByPath(path);
  if (o && sceneLoad) {
    // The running scene is about to go: only survivors may be named.
    GameObject* root = o;
    while (root->transform().parent()) root = root->transform().parent();
    if (!root->survivesLoads()) return nullptr;
  }
  return o;
}

// ---- codecs -----------------------------------------------------------------

Status FieldCodec<int>::read(const Json& j, int& v, LoadContext&) {
  if (j.is_number_integer()) {
    // Read as 64 bits first, so that 3000000000 is reported as out of range and not wrapped into a
    // negative int by the cast.
    auto x = j.get<int64_t>();
    if (x < std::numeric_limits<int>::min() || x > std::numeric_limits<int>::max())
      return Error{"integer out of the 32-bit range: " + detail::describe(j)};
    v = int(x);
    return {};
  }
  if (j.is_number_unsigned()) return Error{"integer out of the 32-bit range: " + detail::describe(j)};
  return Error{"expected an integer, got " + detail::describe(j)};
}

Status FieldCodec<float>::read(const Json& j, float& v, LoadContext&) {
  if (!j.is_number()) return Error{"expected a number, got " + detail::describe(j)};
  double d = j.get<double>();
  // A value such as 1e39 is finite as a double but does not fit a float, so finiteness alone is
  // not enough here.
  if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max())
    return Error{"number out of range: " + detail::describe(j)};
  v = float(d);
  return {};
}

Status FieldCodec<bool>::read(const Json& j, bool& v, LoadContext&) {
  if (!j.is_boolean()) return Error{"expected true or false, got " + detail::describe(j)};
  v = j.get<bool>();
  return {};
}

Status FieldCodec<std::string>::read(const Json& j, std::string& v, LoadContext&) {
  if (!j.is_string()) return Error{"expected a string, got " + detail::describe(j)};
  v = j.get<std::string>();
  return {};
}

// May fill part of `out` before it fails. Callers therefore read into a local array and copy it to
// the field only on success, which leaves the field unchanged after an error.
static Status readFloats(const Json& j, float* out, size_t n, const char* shape) {
  if (!j.is_array() || j.size() != n) return Error{std::string("expected ") + shape + ", got " + detail::describe(j)};
  for (size_t i = 0; i < n; ++i) {
    if (!j[i].is_number()) return Error{std::string("expected ") + shape + ", got " + detail::describe(j)};
    double d = j[i].get<double>();
    if (!std::isfinite(d)) return Error{"number out of range: " + detail::describe(j)};
    out[i] = float(d);
  }
  return {};
}

Status FieldCodec<Vec2>::read(const Json& j, Vec2& v, LoadContext&) {
  float f[2];
  Status err = readFloats(j, f, 2, "[x, y]");
  // A Status is true on success, so this branch is the good case despite the variable's name.
  if (err) v = {f[0], f[1]};
  return err;
}

Status FieldCodec<Vec3>::read(const Json& j, Vec3& v, LoadContext&) {
  float f[3];
  Status err = readFloats(j, f, 3, "[x, y, z]");
  if (err) v = {f[0], f[1], f[2]};
  return err;
}

Status FieldCodec<Quat>::read(const Json& j, Quat& v, LoadContext&) {
  float f[3];
  Status err = readFloats(j, f, 3, "Euler degrees [x, y, z]");
  if (err) v = Quat::euler({f[0], f[1], f[2]});
  return err;
}

// Files hold rotations as Euler degrees. Many angle triples describe the same rotation, so the
// numbers written can differ from those once read.
Json FieldCodec<Quat>::write(const Quat& v) {
  Vec3 e = v.eulerAngles();
  return Json::array({e.x, e.y, e.z});
}

Status FieldCodec<Color>::read(const Json& j, Color& v, LoadContext&) {
  if (j.is_string()) {
    std::string s = j.get<std::string>();
    unsigned r, g, b, a = 255;
    // The length is checked as well as the match count, because sscanf ignores trailing text and
    // would accept "#ff80001". "#ff8000" gives 1, 0.502, 0 and, from the preset a = 255, an alpha
    // of 1.
    if (s.size() == 7 && std::sscanf(s.c_str(), "#%2x%2x%2x", &r, &g, &b) == 3) {
    } else if (s.size() == 9 && std::sscanf(s.c_str(), "#%2x%2x%2x%2x", &r, &g, &b, &a) == 4) {
    } else {
      return Error{"expected a colour \"#rrggbb\", \"#rrggbbaa\" or [r, g, b, a], got " + detail::describe(j)};
    }
    v = {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    return {};
  }
  // The preset 1 stays as alpha when only three numbers are given. Array numbers are used as they
  // are, without the division by 255 applied to hex colours.
  float f[4] = {1, 1, 1, 1};
  if (j.is_array() && j.size() == 3) {
    Status err = readFloats(j, f, 3, "[r, g, b]");
    if (!err) return err;
  } else {
    Status err = readFloats(j, f, 4, "a colour [r, g, b, a]");
    if (!err) return err;
  }
  v = {f[0], f[1], f[2], f[3]};
  return {};
}

// Stores the name without asking whether such a resource exists; null gives an empty name.
template <class R>
static Status readName(const Json& j, R& v) {
  if (j.is_null()) {
    v.name.clear();
    return {};
  }
  if (!j.is_string()) return Error{"expected a resource name (string) or null, got " + detail::describe(j)};
  v.name = j.get<std::string>();
  return {};
}

Status FieldCodec<SpriteRef>::read(const Json& j, SpriteRef& v, LoadContext&) { return readName(j, v); }
Status FieldCodec<AudioClipRef>::read(const Json& j, AudioClipRef& v, LoadContext&) { return readName(j, v); }
Status FieldCodec<TextureRef>::read(const Json& j, TextureRef& v, LoadContext&) { return readName(j, v); }

Status FieldCodec<TemplateRef>::read(const Json& j, TemplateRef& v, LoadContext& ctx) {
  v = {};
  if (j.is_null()) return {};
  if (!j.is_string()) return Error{"expected a template name (string) or null, got " + detail::describe(j)};
  std::string name = j.get<std::string>();
  // Checked at once and not deferred, so ctx.templates must be filled before any field that names
  // a template is read.
  if (!ctx.templates || !ctx.templates->objects.contains(name))
    return Error{"no template named \"" + name + "\" in this file"};
  // Every read makes its own SceneTemplate, so two fields naming the same template hold separate
  // ones.
  v = TemplateRef(std::make_shared<SceneTemplate>(name, ctx.templates));
  return {};
}

Status FieldCodec<std::vector<bool>>::read(const Json& j, std::vector<bool>& v, LoadContext& ctx) {
  if (!j.is_array()) return Error{"expected an array, got " + detail::describe(j)};
  v.assign(j.size(), false);
  for (size_t i = 0; i < j.size(); ++i) {
    if (!j[i].is_boolean())
      return Error{"[" + std::to_string(i) + "]: expected true or false, got " + detail::describe(j[i])};
    // std::vector<bool> packs its elements into bits and cannot hand out a bool&, so the bool
    // codec cannot fill them directly.
    v[i] = j[i].get<bool>();
  }
  return {};
}

// Events: [{"target": path, "component": type, "call": operation, "arg": value}]
Status FieldCodec<EventList>::read(const Json& j, EventList& v, LoadContext& ctx) {
  // Only the calls are replaced; functions in listeners_ stay.
  v.calls.clear();
  if (j.is_null()) return {};
  if (!j.is_array()) return Error{"expected an array of calls, got " + detail::describe(j)};
  // Sized once up front. The deferred checks below find their call by index, so the list must keep
  // its size and order until they have run.
  v.calls.resize(j.size());
  for (size_t i = 0; i < j.size(); ++i) {
    const Json& c = j[i];
    std::string at = "[" + std::to_string(i) + "]";
    if (!c.is_object() || !c.contains("target") || !c["target"].is_string() || !c.contains("component") ||
        !c["component"].is_string() || !c.contains("call") || !c["call"].is_string())
      return Error{at + ": expected {\"target\": path, \"component\": type, \"call\": operation, \"arg\"?: value}"};
    EventCall& call = v.calls[i];
    call.targetPath = c["target"];
    call.component = c["component"];
    call.operation = c["call"];
    ArgKind expected;
    // "GameObject" is not looked up in the registry: it stands for the target object itself and
    // offers one operation with a bool argument.
    if (call.component == "GameObject") {
      if (call.operation != "SetActive") return Error{at + "/call: GameObject offers only SetActive"};
      expected = ArgKind::Bool;
    } else {
      const TypeInfo* type = detail::findTypeInfo(call.component);
      if (!type) return Error{at + "/component: " + TypeRegistry::instance().unknownTypeMessage(call.component)};
      const OperationInfo* op = type->operation(call.operation);
      if (!op) return Error{at + "/call: " + call.component + " has no operation \"" + call.operation + "\""};
      expected = op->arg;
    }
    // The kind comes from the operation, not from the JSON, so the switch below demands exactly
    // the argument that the operation takes. An "arg" of null still counts as present and is
    // refused for an operation without one.
    call.arg.kind = expected;
    const Json* arg = c.contains("arg") ? &c["arg"] : nullptr;
    switch (expected) {
      case ArgKind::None:
        if (arg) return Error{at + "/arg: " + call.operation + " takes no argument"};
        break;
      case ArgKind::Int:
        if (!arg || !arg->is_number_integer()) return Error{at + "/arg: expected an integer"};
        // The type was checked above; the codec adds the 32-bit range check.
        if (Status e = FieldCodec<int>::read(*arg, call.arg.i, ctx); !e) return Error{at + "/arg: " + e.error()};
        break;
      case ArgKind::Bool:
        if (!arg || !arg->is_boolean()) return Error{at + "/arg: expected true or false"};
        call.arg.b = arg->get<bool>();
        break;
      case ArgKind::Float:
        if (!arg || !arg->is_number()) return Error{at + "/arg: expected a number"};
        call.arg.f = arg->get<float>();
        break;
      case ArgKind::String:
        if (!arg || !arg->is_string()) return Error{at + "/arg: expected a string"};
        call.arg.s = arg->get<std::string>();
        break;
    }
    std::string path = call.targetPath;
    // Type, operation and argument are checked at once, but the target and its component only
    // here, when the objects can be looked up.
    ctx.deferred.push_back([&v, i, path, &ctx]() -> Status {
      GameObject* o = ctx.resolvePath(path);
      if (!o) return Error{"[" + std::to_string(i) + "]/target: no object at path \"" + path + "\""};
      if (v.calls[i].component != "GameObject" && !o->getComponent(v.calls[i].component))
        return Error{"[" + std::to_string(i) + "]/target: \"" + path + "\" has no " + v.calls[i].component};
      v.calls[i].target = o->ref();
      return {};
    });
  }
  return {};
}

Json FieldCodec<EventList>::write(const EventList& v) {
  Json out = Json::array();
  for (const EventCall& c : v.calls) {
    // Writes the path as it was read, not the resolved object's current one, so the entry is kept
    // even after its target is gone.
    Json e = {{"target", c.targetPath}, {"component", c.component}, {"call", c.operation}};
    switch (c.arg.kind) {
      case ArgKind::None:
        break;
      case ArgKind::Int:
        e["arg"] = c.arg.i;
        break;
      case ArgKind::Bool:
        e["arg"] = c.arg.b;
        break;
      case ArgKind::Float:
        e["arg"] = c.arg.f;
        break;
      case ArgKind::String:
        e["arg"] = c.arg.s;
        break;
    }
    out.push_back(std::move(e));
  }
  return out;
}

void EventList::invoke() const {
  // Copy: a call may change the list (a scene load, a re-wired button).
  std::vector<EventCall> calls_ = calls;
  for (const EventCall& c : calls_) {
    GameObject* o = c.target.get();
    if (!o) continue;  // the target was destroyed: nothing to call
    if (c.component == "GameObject") {
      o->setActive(c.arg.b);
      continue;
    }
    // Looked up at the time of the call, so a component that is no longer on the target is
    // skipped.
    Component* comp = o->getComponent(c.component);
    if (!comp || !comp->typeInfo()) continue;
    if (const OperationInfo* op = comp->typeInfo()->operation(c.operation)) op->invoke(*comp, c.arg);
  }
  // Listeners run after the calls and are copied only now: one added by a call above runs this
  // time, one added by another listener waits for the next invoke().
  auto listeners = listeners_;
  for (auto& fn : listeners) fn();
}

}  // namespace engine
