/*
 * Turns collider fields into shapes and ties a collider's on/off state to its registration with
 * the physics. localShape() applies the scale in the object's own frame, and worldShape() turns
 * and shifts that result. Sizes enter by magnitude, so a mirrored scale or a negative field still
 * gives a usable shape; checkValues() only reports such fields.
 */
#include "platform/physics/collider.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/reflection.h"

namespace engine {
namespace {

float maxAbs(float a, float b) { return std::max(std::fabs(a), std::fabs(b)); }

Vec3 absScaled(Vec3 v, Vec3 s) { return {std::fabs(v.x * s.x), std::fabs(v.y * s.y), std::fabs(v.z * s.z)}; }

// Rotation that lays a capsule's own Y axis along the chosen object axis.
Quat capsuleAxis(int direction) {
  // A capsule looks the same from both ends, so the sign of the turn does not affect the shape.
  if (direction == 0) return Quat::angleAxis(-90, Vec3::forward());
  if (direction == 2) return Quat::angleAxis(90, Vec3::right());
  return Quat::identity();
}

}  // namespace

Rigidbody* Collider::attachedRigidbody() const {
  // A registered collider gets its answer from the physics tables; otherwise the hierarchy is
  // searched directly.
  if (Physics* p = physicsOf(world()); p && p->isRegistered(*this)) return p->attachedBody(*this);
  return gameObject().getComponentInParent<Rigidbody>();
}

WorldShape Collider::worldShape() const {
  const Transform& t = transform();
  WorldShape s = localShape(t.lossyScale());
  Quat r = t.rotation();
  // The local centre is already scaled, so it only needs turning and shifting.
  s.center = t.position() + r * s.center;
  s.rotation = normalize(r * s.rotation);
  return s;
}

void Collider::onEnable() {
  if (Physics* p = installPhysics(world())) p->add(*this);
}

void Collider::onDisable() {
  // The entry index means something only to the Physics instance that issued it, hence the id
  // check.
  if (Physics* p = physicsOf(world()); p && p->id() == physicsId_) p->remove(*this);
}

void Collider::onDestroy() {
  if (Physics* p = physicsOf(world()); p && p->id() == physicsId_) p->destroyed(*this);
}

// ---- shapes -------------------------------------------------------------------

void BoxCollider::reflect(TypeBuilder<BoxCollider>& t) {
  t.field("isTrigger", &BoxCollider::isTrigger);
  t.field("center", &BoxCollider::center);
  t.field("size", &BoxCollider::size);
}

WorldShape BoxCollider::localShape(Vec3 scale) const {
  WorldShape s;
  s.kind = ShapeKind::Box;
  // Qualified because the parameter named scale hides the function.
  s.center = engine::scale(center, scale);
  s.halfExtents = absScaled(size, scale) * 0.5f;
  return s;
}

void SphereCollider::reflect(TypeBuilder<SphereCollider>& t) {
  t.field("isTrigger", &SphereCollider::isTrigger);
  t.field("center", &SphereCollider::center);
  t.field("radius", &SphereCollider::radius);
}

WorldShape SphereCollider::localShape(Vec3 scale) const {
  WorldShape s;
  s.kind = ShapeKind::Sphere;
  s.center = engine::scale(center, scale);
  // A sphere cannot become an ellipsoid, so the largest axis scale wins: radius 0.5 under scale
  // (1, -3, 2) becomes 1.5.
  s.radius = std::fabs(radius) * std::max(maxAbs(scale.x, scale.y), std::fabs(scale.z));
  return s;
}

void CapsuleCollider::reflect(TypeBuilder<CapsuleCollider>& t) {
  t.field("isTrigger", &CapsuleCollider::isTrigger);
  t.field("center", &CapsuleCollider::center);
  t.field("radius", &CapsuleCollider::radius);
  t.field("height", &CapsuleCollider::height);
  t.field("direction", &CapsuleCollider::direction);
}

WorldShape scaledCapsule(Vec3 center, float radius, float height, int direction, Vec3 scale) {
  int d = std::clamp(direction, 0, 2);
  float along = d == 0 ? scale.x : d == 1 ? scale.y : scale.z;
  // The caps stay round, so the larger of the two scales across the axis sets the radius.
  float across = d == 0 ? maxAbs(scale.y, scale.z) : d == 1 ? maxAbs(scale.x, scale.z) : maxAbs(scale.x, scale.y);
  WorldShape s;
  s.kind = ShapeKind::Capsule;
  s.center = engine::scale(center, scale);
  s.rotation = capsuleAxis(d);
  s.radius = std::fabs(radius) * across;
  // Half the distance between the cap centres. Height 2 and radius 0.5 give 1 - 0.5 = 0.5; height
  // 1 and radius 1 would give -0.5, so it is held at 0 and the capsule becomes a sphere of radius
  // 1.
  s.halfSegment = std::max(0.0f, std::fabs(height * along) * 0.5f - s.radius);
  return s;
}

WorldShape CapsuleCollider::localShape(Vec3 scale) const {
  return scaledCapsule(center, radius, height, direction, scale);
}

namespace {
Status notNegative(const char* what, float v) {
  if (v < 0) return Error{std::string(what) + " " + std::to_string(v) + " is negative; its magnitude is used"};
  return {};
}
}  // namespace

Status BoxCollider::checkValues() const {
  if (size.x < 0 || size.y < 0 || size.z < 0) return Error{"size has a negative edge; its length is used"};
  return {};
}

Status SphereCollider::checkValues() const { return notNegative("radius", radius); }

Status CapsuleCollider::checkValues() const {
  // Only the first problem found is returned, in the order direction, radius, height.
  if (direction < 0 || direction > 2)
    return Error{"direction " + std::to_string(direction) + " is not 0 (X), 1 (Y) or 2 (Z); the nearest is used"};
  if (Status r = notNegative("radius", radius); !r) return r;
  return notNegative("height", height);
}

}  // namespace engine
