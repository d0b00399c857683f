#pragma once
// The stepping shared by the character motors: planar walk velocity plus
// gravity (and a jump), applied to the object's CharacterController, and a
// turn toward the walk direction; and the steering both motors share.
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
#include "platform/math.h"

namespace engine {

class Component;
class MissingReferenceReport;
class Transform;

struct GroundStep {
  /// Wanted planar velocity (y ignored).
  Vec3 planar{};
  float gravity = 20;
  /// Upward speed to jump with when on ground (0 = no jump).
  float jumpSpeed = 0;
  float turnSpeed = 720;
};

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

/// Moves `motor`'s object one frame; keeps the vertical speed in `velocity`.
/// Returns false (logged once through `missing`) when there is nothing to move with.
bool stepGroundMover(Component& motor, const GroundStep& step, Vec3& velocity, bool& grounded,
                     MissingReferenceReport& missing);

}  // namespace engine
