#pragma once
// Rigidbody: makes its object (and the colliders on it and below it that
// have no body of their own) a simulated body.
//
//   Dynamic     gravity, forces and contacts move it; after every physics
//               step the body's placement is written to the object.
//   Kinematic   isKinematic: the object's transform moves the body; forces
//               and velocity writes are ignored while it is kinematic.
// Field changes take effect at the next physics step. A body with no
// collider still falls, but touches nothing.
#include "platform/component.h"
#include "platform/reflection_types.h"

namespace engine {

/// How addForce() interprets its vector (as in common engines).
enum class ForceMode {
  Force,           // newtons for one physics step: dv = F * step / mass
  Acceleration,    // m/s^2 for one physics step: dv = a * step
  Impulse,         // N*s at once: dv = J / mass
  VelocityChange,  // m/s at once: dv = v
};

class Rigidbody : public Component {
 public:
  static void reflect(TypeBuilder<Rigidbody>& t);

  /// Kilograms; values at or below 0 are reported once and read as 1.
  float mass = 1;
  /// Linear damping per second (0 = none).
  float drag = 0;
  /// Angular damping per second.
  float angularDrag = 0.05f;
  bool useGravity = true;
  bool isKinematic = false;
  /// Keeps the body upright: contacts and torques do not turn it.
  bool freezeRotation = false;

  /// Linear velocity (m/s) after the last step, or as last set.
  Vec3 velocity() const { return velocity_; }
  /// Sets the linear velocity (ignored while kinematic).
  void setVelocity(Vec3 v);
  /// Angular velocity (rad/s).
  Vec3 angularVelocity() const { return angularVelocity_; }
  /// Sets the angular velocity (ignored while kinematic).
  void setAngularVelocity(Vec3 w);
  /// Adds a force applied at the next step (ignored while kinematic).
  void addForce(Vec3 force, ForceMode mode = ForceMode::Force);
  /// Adds a torque about the centre applied at the next step.
  void addTorque(Vec3 torque, ForceMode mode = ForceMode::Force);
  /// True while the simulation has put the resting body to sleep.
  bool isSleeping() const { return sleeping_; }
  /// Wakes the body at the next step.
  void wakeUp() { wakeRequested_ = true; }
  /// Mass actually simulated (mass, or 1 when mass is not positive).
  float effectiveMass() const { return mass > 0 ? mass : 1.0f; }

  void onEnable() override;
  void onDisable() override;

 private:
  friend class Physics;
  Vec3 velocity_{};
  Vec3 angularVelocity_{};
  Vec3 pendingDv_{};       // velocity change owed to the next step
  Vec3 pendingImpulse_{};  // linear impulse (N*s) owed to the next step
  Vec3 pendingTorqueImpulse_{};
  Vec3 pendingDw_{};
  bool velocitySet_ = false;
  bool angularSet_ = false;
  bool sleeping_ = false;
  bool wakeRequested_ = false;
  int entry_ = -1;
  uint32_t physicsId_ = 0;
};

}  // namespace engine
