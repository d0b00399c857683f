/*
 * Keeps an agent's movement request and path state. Setting a destination only records it as
 * pending, and the path queries read the corners from nextCorner_ onward. Enabling registers the
 * agent with the world's Navigation, a friend that can reach the private state; disabling takes it
 * out.
 */
#include "platform/navigation/nav_agent.h"

#include <cmath>
#include <limits>

#include "platform/navigation/navigation.h"
#include "platform/reflection.h"
#include "platform/world.h"

namespace engine {

void NavMeshAgent::reflect(TypeBuilder<NavMeshAgent>& t) {
  t.field("speed", &NavMeshAgent::speed);
  t.field("angularSpeed", &NavMeshAgent::angularSpeed);
  t.field("acceleration", &NavMeshAgent::acceleration);
  t.field("stoppingDistance", &NavMeshAgent::stoppingDistance);
  t.field("autoBraking", &NavMeshAgent::autoBraking);
  t.field("radius", &NavMeshAgent::radius);
  t.field("height", &NavMeshAgent::height);
  t.field("baseOffset", &NavMeshAgent::baseOffset);
  t.field("isStopped", &NavMeshAgent::isStopped);
  t.field("updatePosition", &NavMeshAgent::updatePosition);
  t.field("updateRotation", &NavMeshAgent::updateRotation);
  t.operation("Stop", &NavMeshAgent::Stop);
  t.operation("Resume", &NavMeshAgent::Resume);
}

// A refused target changes nothing. An accepted one leaves the current path in place, so hasPath()
// can be true while pathPending() is too.
bool NavMeshAgent::setDestination(Vec3 target) {
  if (!isActiveAndEnabled() || !std::isfinite(target.x) || !std::isfinite(target.y) || !std::isfinite(target.z))
    return false;
  destination_ = target;
  hasDestination_ = true;
  pending_ = true;
  return true;
}

Vec3 NavMeshAgent::destination() const { return hasDestination_ ? destination_ : transform().position(); }

float NavMeshAgent::remainingDistance() const {
  // Checked first, so an arrival test against stoppingDistance cannot pass on the old path's
  // length.
  if (pending_) return std::numeric_limits<float>::infinity();
  if (!hasPath_) return arrivedRemaining_;
  Vec3 p = transform().position();
  float d = 0;
  // Heights are left out: from (0, 0, 0) through corners (3, 5, 0) and (3, 5, 4) the result is 3 +
  // 4 = 7.
  Vec3 from{p.x, 0, p.z};
  for (size_t i = nextCorner_; i < corners_.size(); ++i) {
    Vec3 c{corners_[i].x, 0, corners_[i].z};
    d += distance(from, c);
    from = c;
  }
  return d;
}

// Leaves hasDestination_ set, so destination() still returns the last target.
void NavMeshAgent::resetPath() {
  pending_ = false;
  hasPath_ = false;
  corners_.clear();
  nextCorner_ = 0;
  arrivedRemaining_ = 0;
}

bool NavMeshAgent::warp(Vec3 position) {
  resetPath();
  hasDestination_ = false;
  velocity_ = {};
  Navigation* nav = navigationOf(world());
  Vec3 p = position;
  // The origin sits baseOffset above the ground: ground at 2 with an offset of 1 puts it at 3.
  if (nav) p.y = nav->groundHeight(position, position.y - baseOffset) + baseOffset;
  transform().setPosition(p);
  return true;
}

std::vector<Vec3> NavMeshAgent::pathCorners() const {
  if (!hasPath_) return {};
  // Corners already passed stay in the vector, so the copy starts at nextCorner_.
  return {corners_.begin() + long(nextCorner_), corners_.end()};
}

Vec3 NavMeshAgent::steeringTarget() const {
  return hasPath_ && nextCorner_ < corners_.size() ? corners_[nextCorner_] : transform().position();
}

void NavMeshAgent::onEnable() {
  if (Navigation* nav = installNavigation(world())) nav->add(*this);
}

void NavMeshAgent::onDisable() {
  // The id must match as well, so a Navigation other than the one navigationId_ names is left
  // alone.
  if (Navigation* nav = navigationOf(world()); nav && nav->id() == navigationId_) nav->remove(*this);
  velocity_ = {};
}

}  // namespace engine
