#include "platform/motors/ground_mover.h"

#include <cmath>

#include "platform/cameras/camera_math.h"
#include "platform/missing_reference.h"
#include "platform/physics/character_controller.h"
#include "platform/world.h"

namespace engine {

bool stepGroundMover(Component& motor, const GroundStep& step, Vec3& velocity, bool& grounded,
                     MissingReferenceReport& missing) {
  auto* cc = motor.getComponent<CharacterController>();
  if (missing.check(!cc || !cc->isActiveAndEnabled(), motor, "no enabled CharacterController to move")) return false;
  float dt = motor.world().time().deltaTime;
  float vertical = velocity.y;
  if (grounded && step.jumpSpeed > 0) {
    vertical = step.jumpSpeed;
  } else if (grounded && vertical < 0) {
    vertical = -0.5f;  // a light push keeps the capsule on slopes and steps down
  }
  vertical -= step.gravity * dt;
  Vec3 before = motor.transform().position();
  CollisionFlags flags = cc->move(Vec3{step.planar.x, vertical, step.planar.z} * dt);
  grounded = hasFlag(flags, CollisionFlags::Below);
  Vec3 moved = motor.transform().position() - before;
  velocity = Vec3{dt > 0 ? moved.x / dt : 0, grounded ? 0 : vertical, dt > 0 ? moved.z / dt : 0};
  if (hasFlag(flags, CollisionFlags::Above) && velocity.y > 0) velocity.y = 0;

  Vec3 dir{step.planar.x, 0, step.planar.z};
  if (length(dir) > 1e-3f) {
    Transform& t = motor.transform();
    float want = std::atan2(dir.x, dir.z) * kRadToDeg;
    t.setRotation(Quat::angleAxis(moveTowardsAngle(headingOf(t), want, step.turnSpeed * dt), Vec3::up()));
  }
  return true;
}

}  // namespace engine
