#pragma once
// Constant spinners for props; each turns by its rate times the scaled frame
// time, so they stand still while the game is paused.
#include "platform/component.h"
#include "platform/reflection_types.h"

namespace engine {
class Transform;
}

/// Spins about its own X axis.
class Rotator : public engine::Component {
 public:
  static void reflect(engine::TypeBuilder<Rotator>& t);
  /// Spin rate in turns per minute.
  float rotationsPerMinute = 10;
  void update() override;
};

/// Spins 10 degrees per second backwards about its own Z axis (wheels, fans).
class rotator : public engine::Component {  // given: beside Rotator
 public:
  static void reflect(engine::TypeBuilder<rotator>& t);
  void update() override;
};

/// Turns 5 degrees per second about the world up axis (ground discs, plinths).
class GroundRotate : public engine::Component {
 public:
  static void reflect(engine::TypeBuilder<GroundRotate>& t);
  /// Its own transform, cached before the first frame.
  engine::Transform* localTransform = nullptr;
  void start() override;
  void update() override;
};
