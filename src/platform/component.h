#pragma once
// Component: a behaviour attached to a scene object.
//
// Hooks, called by the world (see world.h for the frame order):
//   awake()        creation: when the object is created active, or when an
//                  inactive object first becomes active in the hierarchy
//   onEnable()     on becoming enabled-and-active-in-hierarchy ...
//   onDisable()    ... and on leaving that state, destruction included
//   start()        once, before the first update() the component receives
//   update()       every frame
//   fixedUpdate()  every physics step
//   onTriggerEnter/Stay/Exit(other)  trigger contacts, see physics
//   onDestroy()    when destroyed, after onDisable(), if awake() ran
#include <string>
#include <string_view>
#include <vector>

#include "platform/handle.h"
#include "platform/sequence.h"

namespace engine {

class World;
class Transform;
class Collider;
struct TypeInfo;

namespace detail {
/// Reflection record of T once registered (see reflection.h), else null.
template <class T>
struct TypeSlot {
  static inline const TypeInfo* info = nullptr;
};
}  // namespace detail

/// Which hooks a component type overrides; the world only dispatches those.
enum HookBits : uint32_t {
  kHookUpdate = 1u << 0,
  kHookFixedUpdate = 1u << 1,
};

class Component {
 public:
  Component() = default;
  virtual ~Component();
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  /// The object this component is attached to.
  GameObject& gameObject() const { return *object_; }
  Transform& transform() const;
  World& world() const;

  bool enabled() const { return enabled_; }
  /// Enables or disables; hooks follow when the live state changes.
  void setEnabled(bool enabled);
  /// True when enabled and the object is active in the hierarchy.
  bool isActiveAndEnabled() const;

  /// Reflection record of the concrete type (null for unregistered types).
  const TypeInfo* typeInfo() const { return type_; }
  /// Registered type name, or "Component".
  std::string_view typeName() const;

  template <class T>
  T* getComponent() const;

  /// Starts a timed sequence owned by this component.
  SequenceId startSequence(Sequence seq);
  /// Starts a sequence registered under `name` for this type; false if none.
  bool startSequence(std::string_view name);
  /// Ends one sequence of this component.
  void stopSequence(SequenceId id);
  /// Ends every sequence of this component.
  void stopAllSequences();
  /// Number of this component's sequences still running.
  size_t runningSequences() const { return sequenceSlots_.size(); }

  Ref<Component> ref() const { return Ref<Component>(const_cast<Component*>(this)); }
  detail::SlotId slot() const { return slot_; }

  virtual void awake() {}
  virtual void onEnable() {}
  virtual void onDisable() {}
  virtual void start() {}
  virtual void update() {}
  virtual void fixedUpdate() {}
  virtual void onTriggerEnter(Collider& other) {}
  virtual void onTriggerStay(Collider& other) {}
  virtual void onTriggerExit(Collider& other) {}
  virtual void onDestroy() {}

 private:
  friend class World;
  friend class SceneBuilder;
  friend class GameObject;
  friend class Sequencer;

  GameObject* object_ = nullptr;
  const TypeInfo* type_ = nullptr;
  detail::SlotId slot_;
  uint32_t classNumber_ = 0;  // component_cast.h
  uint32_t hooks_ = 0;
  int updateIndex_ = -1;
  int fixedIndex_ = -1;
  bool enabled_ = true;
  bool awoken_ = false;
  bool live_ = false;
  bool started_ = false;
  bool queuedForStart_ = false;
  bool destroyed_ = false;
  std::vector<uint32_t> sequenceSlots_;
};

/// Hook bits a component type overrides, read from its member pointers.
template <class T>
constexpr uint32_t hookBitsOf() {
  uint32_t bits = 0;
  if constexpr (!std::is_same_v<decltype(&T::update), void (Component::*)()>) bits |= kHookUpdate;
  if constexpr (!std::is_same_v<decltype(&T::fixedUpdate), void (Component::*)()>) bits |= kHookFixedUpdate;
  return bits;
}

}  // namespace engine
