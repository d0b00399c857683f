#include "platform/motors/ground_mover.h"

#include <algorithm>
#include <cmath>

#include "platform/cameras/camera_math.h"
#include "platform/components/main_camera.h"
#include "platform/components/render_model.h"
#include "platform/input.h"
#include "platform/physics/character_controller.h"
#include "platform/world.h"

namespace engine {
namespace {

struct GroundStep {
  /// Wanted planar velocity (y ignored).
  Vec3 planar{};
  float gravity = 20;
  /// Upward speed to jump with when on ground (0 = no jump).
  float jumpSpeed = 0;
  float turnSpeed = 720;
};

// True while the player turns the camera himself ("Mouse X").
bool playerTurnsCamera(const TouchInput& input) {
  float look = input.axis("Mouse X");
  return std::isfinite(look) && look != 0;
}

// Turns `body` toward `wish` for one frame on the steering curve and
// returns its planar velocity: along its new heading at `speed` x deflection.
Vec3 steerPlanar(Transform& body, Vec3 wish, float speed, float maxTurnDegrees, float dt) {
  float deflection = std::min(1.0f, length(Vec3{wish.x, 0, wish.z}));
  if (deflection < 1e-3f) return {};
  float v = deflection * speed;
  float heading = steerAlongCurve(headingOf(body), wish, v, maxTurnDegrees, dt);
  body.setRotation(Quat::angleAxis(heading, Vec3::up()));
  return body.forward() * v;
}

// Moves `motor`'s object one frame; keeps the vertical speed in `velocity`.
// Returns false (logged once through `missing`) when there is nothing to move with.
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

}  // namespace

Vec3 SteeringFrame::wish(Vec2 stick, float cameraHeading, bool cameraTurnedByPlayer, float dt) {
  float x = std::isfinite(stick.x) ? stick.x : 0;
  float y = std::isfinite(stick.y) ? stick.y : 0;
  float len = std::sqrt(x * x + y * y);
  if (len < 1e-3f) {
    held_ = false;
    spotTurn_ = 0;
    heading_ = cameraHeading;
    return {};
  }
  // Straight sideways from rest turns on the spot until the stick asks to go
  // forward or back; sideways while under way keeps going round a curve.
  bool sideways = std::fabs(y) <= kSpotTurnForwardShare * std::fabs(x);
  if (!held_ && sideways) spotTurn_ = 1;
  if (!sideways) spotTurn_ = 0;
  if (spotTurn_ != 0) {
    held_ = true;
    stick_ = {x, y};
    heading_ = cameraHeading;
    spotTurn_ = std::clamp(x, -1.0f, 1.0f) * kSpotTurnDegrees;
    spotFacing_ = wrapDegrees(heading_ + std::atan2(x, y) * kRadToDeg);
    return {};
  }
  // A new direction is a new choice made looking at the screen as it is now.
  constexpr float kNewDirectionCosine = 0.87f;  // about 30 degrees
  float prevLen = std::sqrt(stick_.x * stick_.x + stick_.y * stick_.y);
  bool turned = !held_ || prevLen < 1e-3f || (x * stick_.x + y * stick_.y) / (len * prevLen) < kNewDirectionCosine;
  if (turned || cameraTurnedByPlayer) heading_ = cameraHeading;
  held_ = true;
  stick_ = {x, y};
  if (len > 1) x /= len, y /= len;
  // Held sideways, the frame itself turns that way: the animal goes round
  // on a curve for as long as the key is held, faster the more sideways.
  heading_ = wrapDegrees(heading_ + x * kSideTurnDegrees * dt);
  return Quat::angleAxis(heading_, Vec3::up()) * Vec3{x, 0, y};
}

void turnOnTheSpot(Transform& body, const SteeringFrame& frame, float dt) {
  if (frame.spotTurn() == 0 || dt <= 0) return;
  // Toward the side the stick points (the camera follows, so a held key
  // keeps it turning), never past it.
  float rate = std::fabs(frame.spotTurn());
  body.setRotation(Quat::angleAxis(moveTowardsAngle(headingOf(body), frame.spotFacing(), rate * dt), Vec3::up()));
}

float steerAlongCurve(float heading, Vec3 wish, float speed, float maxTurnDegrees, float dt) {
  Vec3 dir{wish.x, 0, wish.z};
  if (length(dir) < 1e-3f || dt <= 0) return heading;
  float want = std::atan2(dir.x, dir.z) * kRadToDeg;
  float left = wrapDegrees(want - heading);
  float rate = std::fabs(left) * kTurnGain;
  rate = std::min({rate, maxTurnDegrees, std::fabs(speed) / kMinTurnRadius * kRadToDeg});
  return moveTowardsAngle(heading, want, rate * dt);
}

float steeringHeading(const World& world, const GameObject* camera) {
  if (camera) return headingOf(camera->transform());
  if (Camera* main = mainCamera(world)) return headingOf(main->transform());
  return 0;
}

bool StickWalk::step(Component& motor, const StickWalkSettings& s) {
  TouchInput& in = motor.world().input();
  GroundStep step;
  step.gravity = s.gravity;
  step.turnSpeed = s.turnSpeed;
  if (s.controlEnabled) {
    Vec2 stick{in.axis("Horizontal"), in.axis("Vertical")};
    bool running = s.run || in.button("Run");
    const float dt = motor.world().time().deltaTime;
    Vec3 wish = frame_.wish(stick, steeringHeading(motor.world(), s.camera), playerTurnsCamera(in), dt);
    turnOnTheSpot(motor.transform(), frame_, dt);
    step.planar = steerPlanar(motor.transform(), wish, running ? s.runSpeed : s.walkSpeed, s.turnSpeed, dt);
    if (in.buttonDown("Jump")) step.jumpSpeed = s.jumpSpeed;
  }
  return stepGroundMover(motor, step, velocity_, grounded_, missingController_);
}

}  // namespace engine
