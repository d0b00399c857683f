#pragma once
// Placement of a scene object: local position, rotation and scale relative to
// its parent, and the ordered list of children.
#include <string_view>
#include <vector>

#include "platform/math/math.h"

namespace engine {

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(&owner) {}

  GameObject& gameObject() const { return *owner_; }

  // World placement.
  Vec3 position() const;
  void setPosition(Vec3 p);
  Quat rotation() const;
  void setRotation(Quat r);
  /// Approximate world scale (product of local scales along the chain).
  Vec3 lossyScale() const;
  /// Sets world position and rotation in one go.
  void setPositionAndRotation(Vec3 p, Quat r) {
    setPosition(p);
    setRotation(r);
  }

  // Local placement.
  Vec3 localPosition() const { return localPosition_; }
  void setLocalPosition(Vec3 p) { localPosition_ = p; }
  Quat localRotation() const { return localRotation_; }
  void setLocalRotation(Quat r) { localRotation_ = normalize(r); }
  Vec3 localScale() const { return localScale_; }
  void setLocalScale(Vec3 s) { localScale_ = s; }
  Vec3 eulerAngles() const { return rotation().eulerAngles(); }
  void setEulerAngles(Vec3 degrees) { setRotation(Quat::euler(degrees)); }
  Vec3 localEulerAngles() const { return localRotation_.eulerAngles(); }
  void setLocalEulerAngles(Vec3 degrees) { localRotation_ = Quat::euler(degrees); }

  // Directions in world space.
  Vec3 forward() const { return rotation() * Vec3::forward(); }
  Vec3 right() const { return rotation() * Vec3::right(); }
  Vec3 up() const { return rotation() * Vec3::up(); }

  /// Point from local to world space.
  Vec3 transformPoint(Vec3 local) const;
  /// Point from world to local space.
  Vec3 inverseTransformPoint(Vec3 world) const;
  /// Direction from local to world space (rotation only).
  Vec3 transformDirection(Vec3 local) const { return rotation() * local; }

  /// Turns so that forward points at `target`.
  void lookAt(Vec3 target, Vec3 worldUp = Vec3::up());
  /// Rotates about a world-space point and axis by `degrees`.
  void rotateAround(Vec3 point, Vec3 axis, float degrees);
  /// Rotates by Euler degrees, in local space or world space.
  void rotate(Vec3 eulerDegrees, bool worldSpace = false);
  /// Moves by an offset in world space.
  void translate(Vec3 offset) { setPosition(position() + offset); }

  // Hierarchy.
  GameObject* parent() const { return parent_; }
  /// Re-parents (null = root). keepWorld keeps the world placement.
  void setParent(GameObject* parent, bool keepWorld = true);
  const std::vector<GameObject*>& children() const { return children_; }
  size_t childCount() const { return children_.size(); }
  GameObject* child(size_t i) const { return i < children_.size() ? children_[i] : nullptr; }
  /// Direct child by name, or a path of names separated by '/'.
  GameObject* find(std::string_view path) const;
  /// True if this is `other` or lies below it.
  bool isChildOf(const GameObject& other) const;

 private:
  friend class World;
  GameObject* owner_;
  GameObject* parent_ = nullptr;
  std::vector<GameObject*> children_;
  Vec3 localPosition_{};
  Quat localRotation_{};
  Vec3 localScale_ = Vec3::one();
};

}  // namespace engine
