#pragma once
// Scene object: a name, a tag, an active flag, a transform and an ordered
// list of components. Objects are created and destroyed by their World.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/component.h"
#include "platform/component_cast.h"
#include "platform/tag_id.h"
#include "platform/transform.h"

namespace engine {

class GameObject {
 public:
  GameObject(World& world, std::string name);
  ~GameObject();
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  World& world() const { return *world_; }
  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void setTag(std::string tag) {
    tagId_ = TagId(tag);
    tag_ = std::move(tag);
  }
  bool compareTag(std::string_view tag) const { return tagId_ == TagId(tag); }
  /// Compares numbers only (tag_id.h).
  bool compareTag(TagId tag) const { return tagId_ == tag; }
  TagId tagId() const { return tagId_; }
  /// Path of names from the root, separated by '/'.
  std::string path() const;

  /// The object's own active flag.
  bool activeSelf() const { return activeSelf_; }
  /// True when this object and all its parents are active.
  bool activeInHierarchy() const;
  /// Sets the own active flag; hooks of every object whose hierarchy state changes follow.
  void setActive(bool active);

  /// True once destruction was carried out (the object is about to be freed).
  bool destroyed() const { return destroyed_; }
  /// True when marked to survive scene loads.
  bool survivesLoads() const { return survivesLoads_; }

  /// Adds a component of type T; its creation hooks run at once when the object is active.
  template <class T, class... Args>
  T* addComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    attach(std::move(c), hookBitsOf<T>(), detail::TypeSlot<T>::info);
    return raw;
  }
  /// Adds a component created from its reflection record.
  Component* addComponent(const TypeInfo& type);

  /// First component of type T (enabled or not), or null; no dynamic_cast
  /// once each class has met T (component_cast.h).
  template <class T>
  T* getComponent() const {
    for (auto& c : components_)
      if (auto* t = detail::componentAs<T>(c.get(), c->classNumber_); t && !c->destroyed_) return t;
    return nullptr;
  }
  /// Every component of type T.
  template <class T>
  std::vector<T*> getComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (auto* t = detail::componentAs<T>(c.get(), c->classNumber_); t && !c->destroyed_) out.push_back(t);
    return out;
  }
  /// First T on this object or below it (depth first); inactive objects only if asked.
  template <class T>
  T* getComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (T* t = getComponent<T>()) return t;
    for (GameObject* child : transform_.children())
      if (T* t = child->getComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  /// Every T on this object and below it.
  template <class T>
  std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    collectInChildren(out, includeInactive);
    return out;
  }
  /// First T on this object or above it.
  template <class T>
  T* getComponentInParent() const {
    for (const GameObject* o = this; o; o = o->transform_.parent())
      if (T* t = o->getComponent<T>()) return t;
    return nullptr;
  }
  /// First component whose registered type name is `typeName`.
  Component* getComponent(std::string_view typeName) const;

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  ObjectRef ref() const { return ObjectRef(const_cast<GameObject*>(this)); }
  detail::SlotId slot() const { return slot_; }

 private:
  friend class World;
  friend class SceneBuilder;
  friend class Component;
  void attach(std::unique_ptr<Component> c, uint32_t hooks, const TypeInfo* type);
  template <class T>
  void collectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return;
    for (T* t : getComponents<T>()) out.push_back(t);
    for (GameObject* child : transform_.children()) child->collectInChildren(out, includeInactive);
  }

  World* world_;
  std::string name_;
  std::string tag_ = "Untagged";
  TagId tagId_{"Untagged"};
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
  detail::SlotId slot_;
  bool activeSelf_ = true;
  bool destroyed_ = false;
  bool survivesLoads_ = false;
  bool staged_ = false;    // built by a loader, hooks not yet run
  size_t worldIndex_ = 0;  // where the world lists it (kept by World::compact)
};

template <class T>
Ref<T>::Ref(T* target) {
  if (target) id_ = target->slot();
}

/// Shows or hides the object behind a handle; an empty or dead handle is left
/// alone (scene fields the scene does not fill are empty).
inline void setActive(const ObjectRef& object, bool active) {
  if (GameObject* o = object.get()) o->setActive(active);
}

template <class T>
T* Component::getComponent() const {
  return object_->getComponent<T>();
}

}  // namespace engine
