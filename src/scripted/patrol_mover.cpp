/*
 * Moves an object between two points, turning it round on arrival. Only x and z are steered; its
 * height stays as it is.
 */
#include "scripted/patrol_mover.h"

#include "platform/reflection.h"
#include "platform/world.h"

void PatrolMover::reflect(engine::TypeBuilder<PatrolMover>& t) {
  t.field("pointA", &PatrolMover::pointA).field("pointB", &PatrolMover::pointB).field("speed", &PatrolMover::speed);
}

void PatrolMover::update() {
  engine::Vec3 goal = towardB_ ? pointB : pointA;
  engine::Vec3 at = transform().position();
  engine::Vec3 to = goal - at;
  to.y = 0;
  float step = speed * world().time().deltaTime;
  float left = engine::length(to);
  // Snapping when the step covers the rest prevents overshoot: at speed 2 and 0.02 s the step is
  // 0.04, so 0.03 left lands on the goal. The second test avoids dividing by nearly zero.
  if (left <= step || left < 1e-4f) {
    transform().setPosition({goal.x, at.y, goal.z});
    towardB_ = !towardB_;
    return;
  }
  engine::Vec3 dir = to / left;
  transform().setPosition(at + dir * step);
  transform().setRotation(engine::Quat::lookRotation(dir));
}
