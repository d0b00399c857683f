/*
 * Turns the "Mouse X" axis into an orbit angle, or swings that angle back behind the body once
 * input has rested for recenterDelay. The angle, the fixed pitch and the distance then give the
 * camera's place. start() takes the body's heading, so the first view is from behind it.
 */
#include "platform/cameras/orbit_camera.h"

#include <cmath>

#include "platform/cameras/camera_clearance.h"
#include "platform/cameras/camera_math.h"
#include "platform/input.h"
#include "platform/reflection.h"

namespace engine {

void OrbitCamera::reflect(TypeBuilder<OrbitCamera>& t) {
  t.field("target", &OrbitCamera::target)
      .field("targetBody", &OrbitCamera::targetBody)
      .field("distance", &OrbitCamera::distance)
      .field("height", &OrbitCamera::height)
      .field("pitch", &OrbitCamera::pitch)
      .field("orbitSpeed", &OrbitCamera::orbitSpeed)
      .field("recenterDelay", &OrbitCamera::recenterDelay)
      .field("recenterSpeed", &OrbitCamera::recenterSpeed)
      .field("smoothing", &OrbitCamera::smoothing);
}

void OrbitCamera::setTarget(GameObject* object) {
  target = ObjectRef(object);
  targetBody = ObjectRef(object);
}

void OrbitCamera::start() {
  GameObject* body = targetBody ? targetBody.get() : target.get();
  if (body) yaw_ = headingOf(body->transform());
}

void OrbitCamera::lateUpdate() {
  if (missingTarget_.check(!target, *this, "no target")) return;
  float dt = world().time().deltaTime;
  float turn = world().input().axis("Mouse X");
  // A NaN or infinite axis counts as no input; added to yaw_, it would spoil every later frame.
  if (std::isfinite(turn) && turn != 0) {
    yaw_ = wrapDegrees(yaw_ + turn * orbitSpeed * dt);
    idle_ = 0;
  } else {
    idle_ += dt;
    GameObject* body = targetBody ? targetBody.get() : target.get();
    // With the defaults the swing begins after 1.5 idle seconds and covers at most 1.8 degrees in
    // a 0.02 second frame.
    if (recenterDelay >= 0 && idle_ >= recenterDelay)
      yaw_ = moveTowardsAngle(yaw_, headingOf(body->transform()), recenterSpeed * dt);
  }
  // The first placement snaps, so the camera doesn't glide in from its scene position.
  place(dt, !placed_);
  placed_ = true;
}

void OrbitCamera::place(float dt, bool snap) {
  Vec3 look = target->transform().position() + Vec3::up() * height;
  Vec3 view = Quat::euler({pitch, yaw_, 0}) * Vec3::forward();
  // The view direction points from camera to look point, so the camera stands back along it.
  Vec3 wanted = look - view * distance;
  Transform& me = transform();
  Vec3 pos = snap ? wanted : lerp(me.position(), wanted, smoothingFactor(smoothing, dt));
  // Clearing follows the easing, so the final position is the one tested against scenery.
  pos = clearCameraPosition(world(), look, pos, target.get());
  me.setPosition(pos);
  if (length(look - pos) > 1e-4f) me.setRotation(Quat::lookRotation(look - pos));
}

}  // namespace engine
