#pragma once
// FollowCamera: keeps a fixed offset from its target, measured in the
// target's heading (behind and above it by default), and looks at it.
// The heading it measures in follows the target's on an eased curve, at most
// `maxTurnSpeed`, so a turning target swings the view round smoothly.
// Scenery between the target and the camera brings the camera in front of
// it (camera_clearance.h).
// It moves in late update (late_update.h).
#include "platform/cameras/late_update.h"
#include "platform/missing_reference.h"
#include "platform/reflection_types.h"

namespace engine {

class FollowCamera : public LateUpdateBehaviour {
 public:
  static void reflect(TypeBuilder<FollowCamera>& t);

  /// The object followed.
  ObjectRef target;
  /// Offset from the target in its heading frame (x right, y up, z forward).
  Vec3 offset{0, 3, -6};
  /// Point looked at, above the target.
  float lookHeight = 1;
  /// How fast the camera closes on its place, per second (0 = at once).
  float smoothing = 5;
  /// Offset in world axes instead of the target's heading.
  bool worldOffset = false;
  /// How fast the view's heading closes on the target's, per second (0 = at once).
  float turnSmoothing = 2.5f;
  /// Fastest swing of the view's heading, degrees per second.
  float maxTurnSpeed = 150;

  /// Sets `target`.
  void setTarget(GameObject* object) { target = ObjectRef(object); }
  void lateUpdate() override;

 private:
  bool placed_ = false;
  float yaw_ = 0;
  MissingReferenceReport missingTarget_;
};

}  // namespace engine
