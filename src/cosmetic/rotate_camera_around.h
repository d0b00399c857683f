#pragma once
// Orbits a camera around a pivot about the world up axis while keeping it
// aimed at the pivot (menu backdrops).
#include "platform/component.h"
#include "platform/reflection_types.h"

class RotateCameraAround : public engine::Component {
 public:
  static void reflect(engine::TypeBuilder<RotateCameraAround>& t);

  /// The camera object to move; the main camera's object when unset.
  engine::ObjectRef cam;
  /// The pivot; this object when unset.
  engine::ObjectRef ObjectLookAt;
  /// Orbit speed in degrees per second.
  float speed = 10;

  void start() override;
  void update() override;
};
