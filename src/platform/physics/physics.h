#pragma once
// Physics: the world's simulation on Bullet. Install it once per World
// (installPhysics); physics components install it themselves when a world
// has none.
//
// One fixed step (World calls step(0.02) after the fixedUpdate hooks and the
// frame systems' fixed steps, where navigation agents move):
//   1 registrations are brought up to date (new, gone and re-parented
//     colliders and bodies)
//   2 placements are read: scenery and kinematic bodies follow their objects,
//     a dynamic body whose object was moved by code is teleported there;
//     pending forces and velocity writes are applied
//   3 Bullet advances the bodies by one step
//   4 dynamic bodies write their placement back to their objects
//   5 trigger events are delivered
//
// Trigger events
//   A pair is two enabled colliders, at least one a trigger, that overlap
//   (touching is not overlapping, see shape.h), and that are neither on the
//   same object nor parts of the same body. Any two such colliders pair,
//   scenery included: a volume sunk into the ground pairs with the ground.
//   Enter on the first step the pair overlaps, Stay on every later step,
//   Exit on the first step it no longer does. A collider that is disabled
//   (or whose object is deactivated) leaves its pairs: Exit at the next step.
//   A collider being destroyed gets its Exits at once, while it still exists.
//   Order: pairs sorted by (earlier collider, later collider), a collider's
//   rank being the order in which it first came alive (file order for a
//   loaded scene). Within a pair the trigger side hears first (the earlier
//   one when both are triggers): its object, then its body's object if
//   different; then the other side likewise. Each receiver is told the
//   collider of the other side.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/physics/shape.h"
#include "platform/world.h"
#include "platform/world_internal.h"

namespace engine {

class Collider;
class Rigidbody;
class CharacterController;
enum class CollisionFlags : uint8_t;

/// What a ray or sweep struck.
struct RaycastHit {
  Collider* collider = nullptr;
  Vec3 point{};
  Vec3 normal{};
  float distance = 0;
};

class Physics : public PhysicsSystem {
 public:
  explicit Physics(World& world);
  ~Physics() override;

  /// World gravity, m/s^2 (default (0, -9.81, 0)).
  void setGravity(Vec3 g);
  Vec3 gravity() const;

  /// Nearest solid (non-trigger) collider along a ray, within maxDistance.
  bool raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit* hit = nullptr);
  /// Enabled colliders (triggers included) whose shape overlaps the sphere.
  std::vector<Collider*> overlapSphere(Vec3 center, float radius);

  /// Time spent in the parts of the last step, seconds (for benchmarks).
  struct StepTimes {
    double sync = 0;       // registrations, reading placements, applying forces
    double bullet = 0;     // the simulation step itself
    double writeBack = 0;  // placements back to objects
    double triggers = 0;   // overlap tests and event delivery
    int pairs = 0;         // overlapping trigger pairs this step
  };
  const StepTimes& lastStepTimes() const;

  // ---- PhysicsSystem ----------------------------------------------------
  void step(float dt) override;
  void objectDestroyed(GameObject& object) override;

  // ---- engine internals, called by the physics components ----------------
  void add(Collider& c);
  void remove(Collider& c);
  void destroyed(Collider& c);
  void add(Rigidbody& b);
  void remove(Rigidbody& b);
  /// The body a registered collider moves with, or null.
  Rigidbody* attachedBody(const Collider& c);
  /// A mover (mover.h) or controller came or went at `root`: its colliders may stop or start being ground.
  void moversChanged(GameObject& root);
  /// Brings registrations up to date (the step does it first; a system that
  /// runs before the step and reads the scenery does it itself).
  void flushRegistrations();
  /// True while the collider takes part in the simulation.
  bool isRegistered(const Collider& c) const;
  /// Brings Bullet up to date with registrations and scenery placement.
  void prepareQueries();
  /// Sweeps a controller's capsule; see character_controller.cpp.
  CollisionFlags moveCharacter(CharacterController& cc, Vec3 motion);
  /// Unique id of this instance (components remember where they are registered).
  uint32_t id() const { return id_; }
  /// Bumped whenever solid scenery appears, goes, moves or changes shape.
  uint64_t sceneryVersion() const;
  /// Solid scenery shapes (no body, not a trigger, not a controller), for the navigation grid.
  void scenery(std::vector<WorldShape>& out) const;
  World& world() const { return world_; }

 private:
  struct Impl;
  World& world_;
  uint32_t id_;
  std::unique_ptr<Impl> impl_;
};

/// Installs the physics in `world` unless it has one; returns it. Null (and a
/// log line) when the world holds a different kind of physics system.
Physics* installPhysics(World& world);
/// The world's physics if it is ours, else null.
Physics* physicsOf(World& world);

}  // namespace engine
