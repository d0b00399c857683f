#pragma once
// Drag-to-turn showcase: turns this object around a pivot with the pointer's
// horizontal drag, drifting slowly when idle, and zooms the main camera in
// while the player drags.
#include "platform/component.h"
#include "platform/reflection_types.h"

class RotateController : public engine::Component {
 public:
  static void reflect(engine::TypeBuilder<RotateController>& t);

  /// The pivot to turn around.
  engine::ObjectRef target;
  /// Scale of the turn rate.
  float rotateSpeed = 5;
  /// Current turn in degrees per frame (eased toward the drag).
  float x = 0;

  void update() override;
};
