#pragma once
// PatrolMover: walks its object back and forth between two world points at a
// steady speed, facing where it goes (enemies and vehicles of the scripted levels).
#include "platform/component.h"
#include "platform/reflection_types.h"

class PatrolMover : public engine::Component {
 public:
  static void reflect(engine::TypeBuilder<PatrolMover>& t);

  engine::Vec3 pointA{};
  engine::Vec3 pointB{};
  float speed = 2;

  void update() override;

 private:
  bool towardB_ = true;
};
