/*
 * Stores only local placement and works out world values on demand by walking up the parents, so
 * moving a parent moves its children without touching them. The world setters go the other way and
 * convert through the parent into local values. Re-parenting updates both child lists and reports
 * to the world, since a new parent can change whether the object is active.
 */
#include "platform/transform.h"

#include <algorithm>

#include "platform/game_object.h"
#include "platform/world.h"
#include "platform/world_internal.h"

namespace engine {

Vec3 Transform::position() const {
  if (!parent_) return localPosition_;
  return parent_->transform().transformPoint(localPosition_);
}

void Transform::setPosition(Vec3 p) { localPosition_ = parent_ ? parent_->transform().inverseTransformPoint(p) : p; }

Quat Transform::rotation() const {
  if (!parent_) return localRotation_;
  return normalize(parent_->transform().rotation() * localRotation_);
}

void Transform::setRotation(Quat r) {
  r = normalize(r);
  // The conjugate of a unit quaternion is its inverse, so this solves parent * local = r for
  // local.
  localRotation_ = parent_ ? normalize(parent_->transform().rotation().conjugate() * r) : r;
}

Vec3 Transform::lossyScale() const {
  if (!parent_) return localScale_;
  return engine::scale(parent_->transform().lossyScale(), localScale_);
}

Vec3 Transform::transformPoint(Vec3 local) const {
  return position() + rotation() * engine::scale(lossyScale(), local);
}

Vec3 Transform::inverseTransformPoint(Vec3 world) const {
  Vec3 s = lossyScale();
  Vec3 v = rotation().conjugate() * (world - position());
  // An axis scaled to 0 cannot be undone; it gives 0 rather than infinity or NaN.
  auto div = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
  return {div(v.x, s.x), div(v.y, s.y), div(v.z, s.z)};
}

void Transform::lookAt(Vec3 target, Vec3 worldUp) {
  Vec3 dir = target - position();
  if (length(dir) < 1e-6f) return;
  setRotation(Quat::lookRotation(dir, worldUp));
}

void Transform::rotateAround(Vec3 point, Vec3 axis, float degrees) {
  Quat q = Quat::angleAxis(degrees, axis);
  setPosition(point + q * (position() - point));
  setRotation(q * rotation());
}

void Transform::rotate(Vec3 eulerDegrees, bool worldSpace) {
  Quat q = Quat::euler(eulerDegrees);
  if (worldSpace)
    setRotation(q * rotation());
  else
    localRotation_ = normalize(localRotation_ * q);
}

void Transform::setParent(GameObject* parent, bool keepWorld) {
  if (parent == parent_) return;
  for (GameObject* p = parent; p; p = p->transform().parent_)
    if (p == owner_) return;  // would make a cycle
  // Read before parent_ changes, because these values and the active state are derived from the
  // old chain.
  Vec3 wp = position(), ws = lossyScale();
  Quat wr = rotation();
  bool wasActive = owner_->activeInHierarchy();
  if (parent_) std::erase(parent_->transform().children_, owner_);
  parent_ = parent;
  if (parent_) parent_->transform().children_.push_back(owner_);
  if (keepWorld) {
    setPosition(wp);
    setRotation(wr);
    Vec3 ps = parent_ ? parent_->transform().lossyScale() : Vec3::one();
    // World scale 6 under a parent scale of 2 becomes local 3; under a parent scale of 0 it stays
    // 6.
    auto div = [](float a, float b) { return b != 0 ? a / b : a; };
    localScale_ = {div(ws.x, ps.x), div(ws.y, ps.y), div(ws.z, ps.z)};
  }
  WorldInternals::objectActiveChanged(owner_->world(), *owner_, wasActive);
}

// Takes the first live match at each level and does not back up: with two children "A", a "B"
// under the second is not found by "A/B". An empty path or a trailing '/' gives null.
GameObject* Transform::find(std::string_view path) const {
  const Transform* t = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    GameObject* next = nullptr;
    for (GameObject* c : t->children_)
      if (c->name() == part && !c->destroyed()) {
        next = c;
        break;
      }
    if (!next) return nullptr;
    if (slash == std::string_view::npos) return next;
    t = &next->transform();
    path = path.substr(slash + 1);
  }
  return nullptr;
}

bool Transform::isChildOf(const GameObject& other) const {
  for (const GameObject* o = owner_; o; o = o->transform().parent_)
    if (o == &other) return true;
  return false;
}

}  // namespace engine
