#pragma once
// The stepping shared by the character motors: planar walk velocity plus
// gravity (and a jump), applied to the object's CharacterController, and a
// turn toward the walk direction.
#include "platform/math.h"

namespace engine {

class Component;
class MissingReferenceReport;

struct GroundStep {
  /// Wanted planar velocity (y ignored).
  Vec3 planar{};
  float gravity = 20;
  /// Upward speed to jump with when on ground (0 = no jump).
  float jumpSpeed = 0;
  float turnSpeed = 720;
};

/// Moves `motor`'s object one frame; keeps the vertical speed in `velocity`.
/// Returns false (logged once through `missing`) when there is nothing to move with.
bool stepGroundMover(Component& motor, const GroundStep& step, Vec3& velocity, bool& grounded,
                     MissingReferenceReport& missing);

}  // namespace engine
