#pragma once
// CharacterController: an upright capsule moved by code, not by forces.
// move() slides it along walls, climbs steps up to stepOffset and slopes up
// to slopeLimit, and reports what it touched. It is a collider too: it
// blocks dynamic bodies and takes part in trigger events; it moves nothing.
// The capsule ignores the object's rotation.
#include <cstdint>

#include "platform/physics/collider.h"

namespace engine {

/// What the last move touched (bits, combine with |).
enum class CollisionFlags : uint8_t { None = 0, Sides = 1, Above = 2, Below = 4 };
constexpr CollisionFlags operator|(CollisionFlags a, CollisionFlags b) {
  return CollisionFlags(uint8_t(a) | uint8_t(b));
}
constexpr CollisionFlags operator&(CollisionFlags a, CollisionFlags b) {
  return CollisionFlags(uint8_t(a) & uint8_t(b));
}
/// True when `flags` holds every bit of `bit`.
constexpr bool hasFlag(CollisionFlags flags, CollisionFlags bit) {
  return (flags & bit) == bit && bit != CollisionFlags::None;
}

class CharacterController : public Collider {
 public:
  static void reflect(TypeBuilder<CharacterController>& t);

  float radius = 0.5f;
  /// Full capsule height, end caps included.
  float height = 2;
  /// Capsule centre in the object's space (scaled, not rotated).
  Vec3 center{};
  /// Steepest walkable slope, degrees.
  float slopeLimit = 45;
  /// Highest ledge climbed without jumping, metres.
  float stepOffset = 0.3f;
  /// Gap kept between the capsule and what it touches.
  float skinWidth = 0.02f;

  /// Moves by `motion` (metres, world space) at once, colliding on the way.
  CollisionFlags move(Vec3 motion);
  /// Moves at `speedPerSecond` horizontally for this frame, with gravity.
  CollisionFlags simpleMove(Vec3 speedPerSecond);
  /// True when the last move touched ground below.
  bool isGrounded() const { return hasFlag(flags_, CollisionFlags::Below); }
  /// Flags of the last move.
  CollisionFlags collisionFlags() const { return flags_; }
  /// Velocity of the last move (displacement / frame time).
  Vec3 velocity() const { return velocity_; }

  WorldShape worldShape() const override;
  WorldShape localShape(Vec3 scale) const override;
  Status checkValues() const override;

 private:
  CollisionFlags flags_ = CollisionFlags::None;
  Vec3 velocity_{};
  float fallSpeed_ = 0;  // simpleMove's own gravity
  MissingReferenceReport inactiveMove_;
};

}  // namespace engine
