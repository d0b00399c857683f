#pragma once
// The world as engine parts see it: the interfaces they plug into a World
// (a physics backend, per-frame systems) and the entry points objects,
// components, physics and the scene loader call. Game code has no business
// here; it reaches the world through world.h.
#include <memory>
#include <string>
#include <vector>

#include "platform/world.h"

namespace engine {

/// A world's simulation backend (rigid bodies, colliders, triggers).
class PhysicsSystem {
 public:
  virtual ~PhysicsSystem() = default;
  /// Advances the simulation by one fixed step of `dt` game seconds and
  /// delivers trigger events through WorldInternals::sendTrigger.
  virtual void step(float dt) = 0;
  /// Forgets objects that are being destroyed (called before they are freed).
  virtual void objectDestroyed(GameObject& object) {}
};

/// A per-frame system that is not a component (navigation, agents' brains...).
class FrameSystem {
 public:
  virtual ~FrameSystem() = default;
  /// Called in every physics step after the fixedUpdate() hooks, before the
  /// simulation steps (navigation moves its agents here).
  virtual void fixedStep(float dt) {}
  /// Called in the update phase after the components' update() hooks.
  virtual void update(float dt) {}
  /// Forgets objects that are being destroyed (called after the physics
  /// forgot them, before they are freed).
  virtual void objectDestroyed(GameObject& object) {}
  /// A scene was loaded and its creation hooks have run: the time for work
  /// that would otherwise stall the first frames (navigation grids...).
  virtual void sceneLoaded() {}
};

enum class TriggerPhase { Enter, Stay, Exit };

namespace detail {
/// A destroy asked for with a delay, or for the end of this frame.
struct PendingDestroy {
  ObjectRef object;
  Ref<Component> component;
  double due;
};
}  // namespace detail

/// The world's own entry points for engine code.
class WorldInternals {
 public:
  /// A component was added to an object (wakes it when the object is live).
  static void componentAttached(World& w, Component& c) { w.componentAttached(c); }
  /// A component's enabled flag changed.
  static void componentEnabledChanged(World& w, Component& c) { w.componentEnabledChanged(c); }
  /// An object's own active flag or its parent changed.
  static void objectActiveChanged(World& w, GameObject& o, bool wasActiveInHierarchy) {
    w.objectActiveChanged(o, wasActiveInHierarchy);
  }
  /// Builds scene objects from parsed scene data (scene_builder.cpp); they
  /// stay staged (no hooks) until the load that asked for them commits.
  static Status buildObjects(World& w, const SceneFile& file, std::vector<GameObject*>& created) {
    return w.buildObjects(file, created);
  }
  /// Delivers a trigger event to every live component of `receiver`.
  static void sendTrigger(World& w, TriggerPhase phase, GameObject& receiver, Collider& other) {
    w.sendTrigger(phase, receiver, other);
  }

  // ---- what engine parts plug in ------------------------------------------
  /// The world's simulation backend, or null before one is set.
  static PhysicsSystem* physics(World& w) { return w.physics_.get(); }
  /// Sets (or replaces) the simulation backend; the world owns it.
  static void setPhysics(World& w, std::unique_ptr<PhysicsSystem> physics) { w.physics_ = std::move(physics); }
  /// Adds a system updated every frame after the components; the world owns
  /// it. One added during the systems' own update pass starts next frame; one
  /// added by a fixedUpdate() hook takes that step's fixed step.
  template <class T>
  static T& addSystem(World& w, std::unique_ptr<T> system) {
    T& ref = *system;
    w.systems_.push_back(std::move(system));
    return ref;
  }
  /// The first added system of type T, or null.
  template <class T>
  static T* system(const World& w) {
    for (auto& s : w.systems_)
      if (auto* t = dynamic_cast<T*>(s.get())) return t;
    return nullptr;
  }
};

}  // namespace engine
