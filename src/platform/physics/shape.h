#pragma once
// World-space collider geometry and the exact tests the trigger pass and the
// navigation grid need. Plain maths, no physics library: a trigger overlap
// is a yes/no question and these answer it cheaper than a contact solver.
#include "platform/math/math.h"

namespace engine {

enum class ShapeKind { Box, Sphere, Capsule };

/// A collider's shape placed in the world, scale already applied.
struct WorldShape {
  ShapeKind kind = ShapeKind::Box;
  /// Centre of the shape in world space.
  Vec3 center{};
  /// Orientation of the shape's own axes (a capsule runs along its local Y).
  Quat rotation{};
  /// Box: half sizes along its own axes.
  Vec3 halfExtents{};
  /// Sphere and capsule radius.
  float radius = 0;
  /// Capsule: half the distance between its two end-sphere centres.
  float halfSegment = 0;

  /// Capsule axis (unit), the shape's local Y in world space.
  Vec3 axis() const { return rotation * Vec3::up(); }
  friend bool operator==(const WorldShape&, const WorldShape&) = default;
};

/// Axis-aligned box.
struct Aabb {
  Vec3 min{}, max{};
  bool overlaps(const Aabb& o) const {
    return min.x <= o.max.x && max.x >= o.min.x && min.y <= o.max.y && max.y >= o.min.y && min.z <= o.max.z &&
           max.z >= o.min.z;
  }
  /// True when `inner` lies wholly inside.
  bool encloses(const Aabb& inner) const {
    return inner.min.x >= min.x && inner.min.y >= min.y && inner.min.z >= min.z && inner.max.x <= max.x &&
           inner.max.y <= max.y && inner.max.z <= max.z;
  }
  /// Grown by `margin` on every side.
  Aabb grown(float margin) const { return {min - Vec3{margin, margin, margin}, max + Vec3{margin, margin, margin}}; }
  bool contains(Vec3 p) const {
    return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y && p.z >= min.z && p.z <= max.z;
  }
};

/// Tight axis-aligned bounds of a shape.
Aabb boundsOf(const WorldShape& s);
/// True when the two solids overlap by more than a hair (1e-4): shapes that
/// merely touch, like a volume standing on the ground, do not.
bool shapesOverlap(const WorldShape& a, const WorldShape& b);
/// True when the point lies inside or on the shape.
bool shapeContains(const WorldShape& s, Vec3 p);
/// Distance along a ray (unit `dir`) to the shape's surface, if it is hit
/// within `maxDistance`; a ray starting inside reports 0.
bool raycastShape(const WorldShape& s, Vec3 origin, Vec3 dir, float maxDistance, float& distance);

}  // namespace engine
