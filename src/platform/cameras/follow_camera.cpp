/*
 * Each late update eases a stored heading toward the target's, places the offset in it, eases the
 * camera toward that point, then clears scenery and aims. Heading and position carry over between
 * frames; the first frame with a target snaps both.
 */
#include "platform/cameras/follow_camera.h"

#include <algorithm>
#include <cmath>

#include "platform/cameras/camera_clearance.h"
#include "platform/cameras/camera_math.h"
#include "platform/reflection.h"

namespace engine {

void FollowCamera::reflect(TypeBuilder<FollowCamera>& t) {
  t.field("target", &FollowCamera::target)
      .field("offset", &FollowCamera::offset)
      .field("lookHeight", &FollowCamera::lookHeight)
      .field("smoothing", &FollowCamera::smoothing)
      .field("worldOffset", &FollowCamera::worldOffset)
      .field("turnSmoothing", &FollowCamera::turnSmoothing)
      .field("maxTurnSpeed", &FollowCamera::maxTurnSpeed);
}

void FollowCamera::lateUpdate() {
  if (missingTarget_.check(!target, *this, "no target")) return;
  const Transform& t = target->transform();
  const float dt = world().time().deltaTime;
  float heading = headingOf(t);
  if (!placed_) {
    yaw_ = heading;
  } else {
    // The step is a share of the remaining angle, capped by maxTurnSpeed: 90 degrees off at dt
    // 0.02 with the defaults gives about 4.4, cut to 3.
    float step = std::fabs(wrapDegrees(heading - yaw_)) * smoothingFactor(turnSmoothing, dt);
    yaw_ = moveTowardsAngle(yaw_, heading, std::min(step, maxTurnSpeed * dt));
  }
  Quat frame = worldOffset ? Quat::identity() : Quat::angleAxis(yaw_, Vec3::up());
  Vec3 wanted = t.position() + frame * offset;
  Transform& me = transform();
  Vec3 pos = placed_ ? lerp(me.position(), wanted, smoothingFactor(smoothing, dt)) : wanted;
  placed_ = true;
  Vec3 look = t.position() + Vec3::up() * lookHeight;
  // Runs after the easing, because the eased point may itself lie behind a wall.
  pos = clearCameraPosition(world(), look, pos, target.get());
  me.setPosition(pos);
  // A camera standing on the look point has no direction to face, so it keeps its rotation.
  if (length(look - pos) > 1e-4f) me.setRotation(Quat::lookRotation(look - pos));
}

}  // namespace engine
