#pragma once
// What a component header needs to take part in reflection, and nothing of
// the scene-file codecs: the reference field kinds (sprites, clips, textures,
// templates, editor events), operation arguments, and the builder by name
// only, so that a header can declare
//     static void reflect(engine::TypeBuilder<MyType>& t);
// The .cpp that defines reflect() includes platform/reflection.h, which has
// the builder itself (and the JSON library it reads files with).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/game_object.h"

namespace engine {

class SceneTemplate;

template <class T>
class TypeBuilder;

// ---- argument of an operation -------------------------------------------

enum class ArgKind { None, Int, Bool, Float, String };

struct CallArg {
  ArgKind kind = ArgKind::None;
  int i = 0;
  bool b = false;
  float f = 0;
  std::string s;
};

// ---- reference kinds that name resources ---------------------------------

/// A sprite of the resource store, by name ("" = none).
struct SpriteRef {
  std::string name;
  bool empty() const { return name.empty(); }
  friend bool operator==(const SpriteRef&, const SpriteRef&) = default;
};
/// An audio clip of the audio library, by name ("" = none).
struct AudioClipRef {
  std::string name;
  bool empty() const { return name.empty(); }
  friend bool operator==(const AudioClipRef&, const AudioClipRef&) = default;
};
/// A texture, by name ("" = none).
struct TextureRef {
  std::string name;
  bool empty() const { return name.empty(); }
  friend bool operator==(const TextureRef&, const TextureRef&) = default;
};

/// A template object of a scene file; copied with World::instantiate.
class TemplateRef {
 public:
  TemplateRef() = default;
  TemplateRef(std::shared_ptr<const SceneTemplate> t) : templ_(std::move(t)) {}
  const SceneTemplate* get() const { return templ_.get(); }
  explicit operator bool() const { return templ_ != nullptr; }
  const std::string& name() const;

 private:
  std::shared_ptr<const SceneTemplate> templ_;
};

// ---- editor events ---------------------------------------------------------

/// One configured call: an operation of a component type on a target object.
/// The pseudo component "GameObject" offers SetActive(bool).
struct EventCall {
  ObjectRef target;
  std::string targetPath;
  std::string component;
  std::string operation;
  CallArg arg;
};

/// A list of calls set in the scene (button clicks, editor events), plus
/// listeners added by code. invoke() runs them in order.
class EventList {
 public:
  void invoke() const;
  void addListener(std::function<void()> fn) { listeners_.push_back(std::move(fn)); }
  void clearListeners() { listeners_.clear(); }
  std::vector<EventCall> calls;
  bool empty() const { return calls.empty() && listeners_.empty(); }

 private:
  std::vector<std::function<void()>> listeners_;
};

}  // namespace engine
