#pragma once
// Small pieces the camera tests share.
#include "platform/component.h"
#include "platform/world.h"

namespace test {

/// Moves its object by a fixed velocity in update(), as a player's motor would.
class Walker : public engine::Component {
 public:
  engine::Vec3 velocity{};
  float turnDegreesPerSecond = 0;
  void update() override {
    float dt = world().time().deltaTime;
    transform().translate(velocity * dt);
    if (turnDegreesPerSecond != 0) transform().rotate({0, turnDegreesPerSecond * dt, 0}, true);
  }
};

}  // namespace test
