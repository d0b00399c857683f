/*
 * Turns velocity writes, forces and torques into pending sums that wait for the next physics step,
 * and ties the body's membership in the world's Physics to being enabled. Nothing here moves the
 * object itself.
 */
#include "platform/physics/rigidbody.h"

#include "platform/physics/physics.h"
#include "platform/reflection.h"
#include "platform/world.h"

namespace engine {

void Rigidbody::reflect(TypeBuilder<Rigidbody>& t) {
  t.field("mass", &Rigidbody::mass);
  t.field("drag", &Rigidbody::drag);
  t.field("angularDrag", &Rigidbody::angularDrag);
  t.field("useGravity", &Rigidbody::useGravity);
  t.field("isKinematic", &Rigidbody::isKinematic);
  t.field("freezeRotation", &Rigidbody::freezeRotation);
}

// Drops the linear pushes queued so far, so those added before this call have no effect while
// later ones add to the new velocity.
void Rigidbody::setVelocity(Vec3 v) {
  if (isKinematic) return;
  velocity_ = v;
  velocitySet_ = true;
  pendingDv_ = pendingImpulse_ = {};
}

void Rigidbody::setAngularVelocity(Vec3 w) {
  if (isKinematic) return;
  angularVelocity_ = w;
  angularSet_ = true;
  pendingTorqueImpulse_ = pendingDw_ = {};
}

// Force and Impulse share one sum in N*s, the other two share one in m/s, so mass is not needed
// here. With a step of 0.02, a Force of 50 adds 1 N*s.
void Rigidbody::addForce(Vec3 force, ForceMode mode) {
  if (isKinematic) return;
  const float step = world().time().fixedDeltaTime;
  switch (mode) {
    case ForceMode::Force:
      pendingImpulse_ += force * step;
      break;
    case ForceMode::Acceleration:
      pendingDv_ += force * step;
      break;
    case ForceMode::Impulse:
      pendingImpulse_ += force;
      break;
    case ForceMode::VelocityChange:
      pendingDv_ += force;
      break;
  }
}

void Rigidbody::addTorque(Vec3 torque, ForceMode mode) {
  if (isKinematic) return;
  const float step = world().time().fixedDeltaTime;
  switch (mode) {
    case ForceMode::Force:
      pendingTorqueImpulse_ += torque * step;
      break;
    case ForceMode::Acceleration:
      pendingDw_ += torque * step;
      break;
    case ForceMode::Impulse:
      pendingTorqueImpulse_ += torque;
      break;
    case ForceMode::VelocityChange:
      pendingDw_ += torque;
      break;
  }
}

void Rigidbody::onEnable() {
  if (Physics* p = installPhysics(world())) p->add(*this);
}

void Rigidbody::onDisable() {
  // Compares ids so that a body is not removed from a Physics other than the one it recorded.
  if (Physics* p = physicsOf(world()); p && p->id() == physicsId_) p->remove(*this);
}

}  // namespace engine
