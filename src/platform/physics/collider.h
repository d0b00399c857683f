#pragma once
// Colliders: the solid shapes and trigger volumes of scene objects.
//
//   Body        A collider moves with the nearest Rigidbody on its own object
//               or an ancestor (attachedRigidbody()). Without one it is
//               scenery: it stays where its object is; scenery that is moved
//               by code simply goes where its object goes.
//   Trigger     isTrigger makes a volume that blocks nothing and reports
//               overlaps instead (see physics.h for the event rules).
//   On / off    The component's enabled flag (and its object's active state)
//               switches the collider in and out of the simulation.
// Sizes are in the object's local space and follow its scale.
#include <string>

#include "platform/base/status.h"
#include "platform/component.h"
#include "platform/missing_reference.h"
#include "platform/physics/shape.h"
#include "platform/reflection_types.h"

namespace engine {

class Rigidbody;
class Physics;

class Collider : public Component {
 public:
  /// A volume that reports overlaps and blocks nothing.
  bool isTrigger = false;

  /// The rigid body this collider moves with, or null for scenery.
  Rigidbody* attachedRigidbody() const;
  /// The shape in world space, from the object's current placement.
  virtual WorldShape worldShape() const;
  /// The shape in the object's own frame (origin at its pivot) with `scale` applied.
  virtual WorldShape localShape(Vec3 scale) const = 0;
  /// World-space bounds of worldShape().
  Aabb bounds() const { return boundsOf(worldShape()); }
  /// Ok, or what is wrong with the shape's values: negative sizes (their
  /// magnitude is used) or an axis out of range.
  virtual Status checkValues() const { return {}; }

  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

 private:
  friend class Physics;
  int entry_ = -1;          // index in the physics tables while registered
  uint32_t physicsId_ = 0;  // which Physics instance holds the entry
  uint64_t serial_ = 0;     // first registration order: the stable event key
  bool badValuesReported_ = false;
  MissingReferenceReport badPlacement_;
};

/// A box; `size` is the full edge length along each local axis.
class BoxCollider : public Collider {
 public:
  static void reflect(TypeBuilder<BoxCollider>& t);
  Vec3 center{};
  Vec3 size = Vec3::one();
  WorldShape localShape(Vec3 scale) const override;
  Status checkValues() const override;
};

class SphereCollider : public Collider {
 public:
  static void reflect(TypeBuilder<SphereCollider>& t);
  Vec3 center{};
  float radius = 0.5f;
  WorldShape localShape(Vec3 scale) const override;
  Status checkValues() const override;
};

/// A capsule: `height` is the full length, end caps included.
class CapsuleCollider : public Collider {
 public:
  static void reflect(TypeBuilder<CapsuleCollider>& t);
  Vec3 center{};
  float radius = 0.5f;
  float height = 2;
  /// Axis the capsule runs along: 0 = X, 1 = Y, 2 = Z.
  int direction = 1;
  WorldShape localShape(Vec3 scale) const override;
  Status checkValues() const override;
};

/// A capsule of `radius` and `height` running along object axis `direction`
/// (0 = X, 1 = Y, 2 = Z, clamped), centred at `center`, with the object's
/// `scale` applied; the result is still in the object's own frame.
WorldShape scaledCapsule(Vec3 center, float radius, float height, int direction, Vec3 scale);

}  // namespace engine
