#include "platform/motors/ground_mover.h"

#include <cmath>

#include "platform/cameras/camera_math.h"
#include "platform/cameras/missing_reference.h"
#include "platform/world.h"

namespace engine {

bool stepGroundMover(Component& motor, const GroundStep& step, Vec3& velocity, bool& grounded,
                     MissingReferenceReport& missing) {
  float dt = motor.world().time().deltaTime;
  Transform& t = motor.transform();
  float vertical = velocity.y;
  if (grounded && step.jumpSpeed > 0) vertical = step.jumpSpeed;
  else if (grounded && vertical < 0) vertical = 0;
  vertical -= step.gravity * dt;
  Vec3 wanted{step.planar.x, vertical, step.planar.z};
  Vec3 before = t.position();
  Vec3 after = before + wanted * dt;
  // Flat ground at y = 0 until the character controller is wired in.
  grounded = after.y <= 0;
  if (grounded) after.y = 0;
  t.setPosition(after);
  velocity = dt > 0 ? (after - before) / dt : Vec3{};
  if (grounded && velocity.y < 0) velocity.y = 0;
  Vec3 dir{step.planar.x, 0, step.planar.z};
  if (length(dir) > 1e-3f) {
    float want = std::atan2(dir.x, dir.z) * kRadToDeg;
    float now = headingOf(t);
    t.setRotation(Quat::angleAxis(moveTowardsAngle(now, want, step.turnSpeed * dt), Vec3::up()));
  }
  (void)missing;
  return true;
}

}  // namespace engine
