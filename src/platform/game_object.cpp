/*
 * Builds and tears down scene objects and answers for their place in the hierarchy. Active changes
 * and new components are reported to WorldInternals once the fields they concern are set.
 */
#include "platform/game_object.h"

#include "platform/reflection.h"
#include "platform/world.h"
#include "platform/world_internal.h"

namespace engine {

GameObject::GameObject(World& world, std::string name) : world_(&world), name_(std::move(name)), transform_(*this) {
  slot_ = detail::acquireSlot(this);
}

GameObject::~GameObject() {
  // Components go while the object's slot is still held and its other members are alive.
  components_.clear();
  detail::releaseSlot(slot_);
}

std::string GameObject::path() const {
  std::string p = name_;
  // Puts each parent's name in front: Gun under Hand under Player gives Player/Hand/Gun.
  for (const GameObject* o = transform_.parent(); o; o = o->transform_.parent()) p = o->name_ + "/" + p;
  return p;
}

bool GameObject::activeInHierarchy() const {
  for (const GameObject* o = this; o; o = o->transform_.parent())
    if (!o->activeSelf_) return false;
  return true;
}

void GameObject::setActive(bool active) {
  if (activeSelf_ == active || destroyed_) return;
  // Must be read before the flag flips, as the world is told the state before the change.
  bool was = activeInHierarchy();
  activeSelf_ = active;
  WorldInternals::objectActiveChanged(*world_, *this, was);
}

Component* GameObject::addComponent(const TypeInfo& type) {
  if (!type.create) return nullptr;
  auto c = type.create();
  Component* raw = c.get();
  attach(std::move(c), type.hooks, &type);
  return raw;
}

void GameObject::attach(std::unique_ptr<Component> c, uint32_t hooks, const TypeInfo* type) {
  Component* raw = c.get();
  // The owner, hooks and slot are filled in before componentAttached(), since creation hooks can
  // run at once and use them.
  raw->object_ = this;
  raw->hooks_ = hooks;
  raw->type_ = type;
  raw->classNumber_ = detail::componentClassNumber(typeid(*raw));
  raw->slot_ = detail::acquireSlot(static_cast<Component*>(raw));
  components_.push_back(std::move(c));
  WorldInternals::componentAttached(*world_, *raw);
}

Component* GameObject::getComponent(std::string_view typeName) const {
  for (auto& c : components_)
    if (!c->destroyed_ && c->typeName() == typeName) return c.get();
  return nullptr;
}

}  // namespace engine
