#pragma once
// The step shared by the character motors (StickWalk): the stick read
// relative to the camera, the steering below, a walk or run along the
// heading plus gravity (and a jump) applied to the object's
// CharacterController, and a turn toward the walk direction.
//
// Steering (SteeringFrame + steerAlongCurve): a direction is read relative to
// the camera's heading as it was when the stick took that direction (a new
// direction, or the player turning the camera with "Mouse X", takes the
// camera's heading anew), so the camera swinging after the animal never feeds
// back into the steering. Held sideways, the frame turns by itself at
// kSideTurnDegrees per second times the sideways deflection: a side key alone
// goes round on a curve, forward plus a side key on a wider arc, straight
// back turns round once and then goes straight. The animal always moves
// along its own heading and turns toward the wish at a rate that grows with
// the angle left, at most speed / kMinTurnRadius: nothing spins on the spot.
//
// Standing still, a side key alone (the stick pushed nearly straight
// sideways from rest) turns the animal on the spot instead, toward the side
// the stick points, at kSpotTurnDegrees per second times the deflection; as
// the camera follows, a held key keeps it turning: a player can face what
// is beside or behind him without walking off.
// Once the stick asks for any forward or backward motion the turn ends and
// steering goes on as above.
#include "platform/math/math.h"
#include "platform/missing_reference.h"

namespace engine {

class Component;
class GameObject;
class Transform;
class World;

/// Tightest turning circle, metres (walking or running alike).
inline constexpr float kMinTurnRadius = 0.5f;
/// Turn rate per degree still to turn, per second.
inline constexpr float kTurnGain = 3.0f;
/// How fast a stick held fully sideways turns the steering frame, degrees per second.
inline constexpr float kSideTurnDegrees = 90;
/// How fast an animal turns on the spot with the stick fully sideways,
/// degrees per second: half a turn in a second and a half, a quick
/// animal's pace and no spin.
inline constexpr float kSpotTurnDegrees = 120;
/// The stick counts as straight sideways while its forward share is at most
/// this much of its sideways share (about 20 degrees either way).
inline constexpr float kSpotTurnForwardShare = 0.36f;

/// The heading the stick is read relative to.
class SteeringFrame {
 public:
  /// The world direction the stick asks for over the next `dt` seconds
  /// (length = deflection, at most 1). `cameraHeading` is taken whenever the
  /// stick is let go, changes direction or `cameraTurnedByPlayer`.
  Vec3 wish(Vec2 stick, float cameraHeading, bool cameraTurnedByPlayer, float dt);
  /// Heading in degrees the stick is relative to now.
  float heading() const { return heading_; }
  /// Degrees per second the animal turns on the spot this frame (positive to
  /// the right); 0 when it walks or stands. While it is not 0, wish() asks
  /// for no motion.
  float spotTurn() const { return spotTurn_; }
  /// Heading in degrees a turn on the spot turns toward.
  float spotFacing() const { return spotFacing_; }

 private:
  float heading_ = 0;
  Vec2 stick_{};
  bool held_ = false;
  float spotTurn_ = 0;
  float spotFacing_ = 0;
};

/// Turns `body` on the spot for one frame as `frame` asks (nothing when it does not).
void turnOnTheSpot(Transform& body, const SteeringFrame& frame, float dt);

/// The animal's heading after `dt` of turning toward `wish` while moving at
/// `speed` (planar units per second), given at most `maxTurnDegrees` per second.
float steerAlongCurve(float headingDegrees, Vec3 wish, float speed, float maxTurnDegrees, float dt);

/// Heading of the camera the motors steer by: `camera`'s if set, else the
/// enabled Camera with the highest depth in the world, else 0.
float steeringHeading(const World& world, const GameObject* camera);

/// A motor's settings for one frame of StickWalk.
struct StickWalkSettings {
  /// Steered relative to; the main camera when null.
  const GameObject* camera = nullptr;
  /// False: the stick is ignored (the character stops, gravity still acts).
  bool controlEnabled = true;
  float walkSpeed = 4;
  float runSpeed = 8;
  /// Run instead of walking (the "Run" button held also runs).
  bool run = false;
  /// Downward acceleration, units per second squared.
  float gravity = 20;
  /// Upward speed of a jump ("Jump" pressed on ground).
  float jumpSpeed = 7;
  /// Degrees per second the character turns toward its walk direction.
  float turnSpeed = 720;
};

/// One frame of a character walked by the "Horizontal"/"Vertical" axes, and
/// what the last frame left: both character motors step through it.
class StickWalk {
 public:
  /// Steers and moves `motor`'s object one frame. False (logged once) when
  /// it has no enabled CharacterController to move with.
  bool step(Component& motor, const StickWalkSettings& settings);
  /// Velocity of the last step (units per second).
  Vec3 velocity() const { return velocity_; }
  /// Speed along the ground of the last step.
  float planarSpeed() const { return length(Vec3{velocity_.x, 0, velocity_.z}); }
  /// True when the last move ended on ground.
  bool grounded() const { return grounded_; }
  /// Heading in degrees the stick is read relative to now.
  float steeringFrame() const { return frame_.heading(); }

 private:
  Vec3 velocity_{};
  bool grounded_ = false;
  SteeringFrame frame_;
  MissingReferenceReport missingController_;
};

}  // namespace engine
