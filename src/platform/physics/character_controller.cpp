/*
 * Passes a character's requested moves to Physics::moveCharacter and keeps the outcome: touch
 * flags, velocity and fall speed. simpleMove() adds its own gravity and goes through move(), whose
 * flags tell the next call whether the character stands on ground.
 */
#include "platform/physics/character_controller.h"

#include <cmath>

#include "platform/physics/physics.h"
#include "platform/reflection.h"
#include "platform/world.h"

namespace engine {

void CharacterController::reflect(TypeBuilder<CharacterController>& t) {
  t.field("isTrigger", &CharacterController::isTrigger);
  t.field("radius", &CharacterController::radius);
  t.field("height", &CharacterController::height);
  t.field("center", &CharacterController::center);
  t.field("slopeLimit", &CharacterController::slopeLimit);
  t.field("stepOffset", &CharacterController::stepOffset);
  t.field("skinWidth", &CharacterController::skinWidth);
}

WorldShape CharacterController::localShape(Vec3 s) const { return scaledCapsule(center, radius, height, 1, s); }

WorldShape CharacterController::worldShape() const {
  // Upright whatever the object's rotation.
  WorldShape shape = localShape(transform().lossyScale());
  // Adds the position only: unlike Collider::worldShape(), the centre offset is not turned with
  // the object.
  shape.center = transform().position() + shape.center;
  return shape;
}

Status CharacterController::checkValues() const {
  if (radius < 0) return Error{"radius " + std::to_string(radius) + " is negative; its magnitude is used"};
  if (height < 0) return Error{"height " + std::to_string(height) + " is negative; its magnitude is used"};
  if (stepOffset < 0 || skinWidth < 0) return Error{"stepOffset and skinWidth must not be negative; 0 is used"};
  return {};
}

CollisionFlags CharacterController::move(Vec3 motion) {
  Physics* p = physicsOf(world());
  bool off = !p || !p->isRegistered(*this);
  if (inactiveMove_.check(off, *this, "move() on a controller that is disabled or inactive"))
    return flags_ = CollisionFlags::None;
  // A NaN or infinite motion is dropped before the sweeps; flags and velocity of the previous move
  // stay.
  if (!std::isfinite(motion.x) || !std::isfinite(motion.y) || !std::isfinite(motion.z)) return flags_;
  Vec3 before = transform().position();
  flags_ = p->moveCharacter(*this, motion);
  float dt = world().time().deltaTime;
  // Uses the distance covered, not the one asked for; without frame time it is zero.
  velocity_ = dt > 0 ? (transform().position() - before) / dt : Vec3{};
  return flags_;
}

CollisionFlags CharacterController::simpleMove(Vec3 speedPerSecond) {
  float dt = world().time().deltaTime;
  Physics* p = physicsOf(world());
  float g = p ? -p->gravity().y : 9.81f;
  // On the ground the fall restarts at one frame of gravity, not at zero, so the capsule is still
  // pressed down: 9.81 * 0.02 gives about 0.196 m/s. In the air each call adds that much.
  fallSpeed_ = isGrounded() ? g * dt : fallSpeed_ + g * dt;
  return move({speedPerSecond.x * dt, -fallSpeed_ * dt, speedPerSecond.z * dt});
}

}  // namespace engine
