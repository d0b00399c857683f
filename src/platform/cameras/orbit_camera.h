#pragma once
// OrbitCamera: a third-person camera that circles its target. The "Mouse X"
// axis turns it around the target; left alone for a moment it swings back
// behind the target body's heading.
// Scenery between the target and the camera brings the camera in front of
// it (camera_clearance.h). It moves in late update (late_update.h).
#include "platform/cameras/late_update.h"
#include "platform/missing_reference.h"
#include "platform/reflection_types.h"

namespace engine {

class OrbitCamera : public LateUpdateBehaviour {
 public:
  static void reflect(TypeBuilder<OrbitCamera>& t);

  /// The point the camera looks at and circles.
  ObjectRef target;
  /// The body whose heading the camera returns behind (the target when unset).
  ObjectRef targetBody;
  /// Distance from the look point.
  float distance = 6;
  /// Height of the look point above the target.
  float height = 1.5f;
  /// Elevation of the camera in degrees.
  float pitch = 15;
  /// Degrees per second per unit of the "Mouse X" axis.
  float orbitSpeed = 180;
  /// Seconds without orbit input before the camera swings behind the body (negative = never).
  float recenterDelay = 1.5f;
  /// Degrees per second of the swing back.
  float recenterSpeed = 90;
  /// How fast the position follows, per second (0 = at once).
  float smoothing = 0;

  /// Sets `target` and `targetBody` to the same object.
  void setTarget(GameObject* object);
  /// Current orbit angle about the world up axis, degrees (0 = looking along +Z).
  float yaw() const { return yaw_; }

  void start() override;
  void lateUpdate() override;

 private:
  void place(float dt, bool snap);
  float yaw_ = 0;
  float idle_ = 0;
  bool placed_ = false;
  MissingReferenceReport missingTarget_;
};

}  // namespace engine
