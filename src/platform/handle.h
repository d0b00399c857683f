#pragma once
// Liveness-checked handles. Every scene object and component owns a slot in
// one process-wide table; a handle is (slot index, generation). Destroying the
// target bumps the generation, so every handle to it reads as empty from then
// on and compares equal to an empty handle. Index 0 is never used: a
// default-constructed handle is empty.
#include <cstdint>
#include <type_traits>

namespace engine {

class GameObject;
class Component;

namespace detail {
struct SlotId {
  uint32_t index = 0;
  uint32_t generation = 0;
};
/// Takes a fresh slot for a live target.
SlotId acquireSlot(void* target);
/// Releases the slot: handles to it read as empty from now on.
void releaseSlot(SlotId id);
/// The live target of a slot, or null.
void* resolveSlot(SlotId id);
/// Number of slots in use (for leak checks).
uint32_t liveSlotCount();
}  // namespace detail

/// Handle to a scene object or component of type T.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target);  // defined in game_object.h, where slot ids are known
  template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
  Ref(const Ref<U>& other) : id_(other.slot()) {}

  /// The target, or null once it has been destroyed.
  T* get() const { return static_cast<T*>(static_cast<Base*>(detail::resolveSlot(id_))); }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  /// True while the target lives.
  bool alive() const { return get() != nullptr; }

  detail::SlotId slot() const { return id_; }
  void reset() { id_ = {}; }

  /// Handles compare by their live targets: a dead handle equals an empty one.
  template <class U>
  bool operator==(const Ref<U>& o) const {
    return static_cast<const void*>(baseOf(get())) == static_cast<const void*>(Ref<U>::baseOf(o.get()));
  }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }

  using Base = std::conditional_t<std::is_base_of_v<Component, T>, Component, GameObject>;
  static const Base* baseOf(const T* p) { return p; }

 private:
  detail::SlotId id_;
};

using ObjectRef = Ref<GameObject>;

}  // namespace engine
