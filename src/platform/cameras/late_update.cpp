/*
 * Enabling a behaviour adds it to its world's member list and disabling blanks its entry. The
 * frame pass drops blank entries first, then calls the members in the order they were enabled.
 */
#include "platform/cameras/late_update.h"

#include <algorithm>

namespace engine {

void LateUpdateBehaviour::onEnable() { LateUpdateSystem::of(world()).add(*this); }
void LateUpdateBehaviour::onDisable() { LateUpdateSystem::of(world()).remove(*this); }

LateUpdateSystem& LateUpdateSystem::of(World& world) {
  if (auto* s = WorldInternals::system<LateUpdateSystem>(world)) return *s;
  return WorldInternals::addSystem(world, std::make_unique<LateUpdateSystem>());
}

void LateUpdateSystem::add(LateUpdateBehaviour& c) { members_.push_back(c.ref()); }

void LateUpdateSystem::remove(LateUpdateBehaviour& c) {
  // Entries are only reset here: erasing would shift the indexes of a pass in progress when a
  // lateUpdate() disables a component.
  for (auto& m : members_)
    if (m.get() == &c) m.reset();
  dirty_ = true;
}

void LateUpdateSystem::update(float) {
  if (dirty_) {
    std::erase_if(members_, [](const Ref<Component>& m) { return !m; });
    dirty_ = false;
  }
  // Members enabled during this pass wait for the next frame.
  const size_t n = members_.size();
  // Indexed, since an add() during the pass may reallocate the vector.
  for (size_t i = 0; i < n; ++i)
    if (auto* c = static_cast<LateUpdateBehaviour*>(members_[i].get()); c && c->isActiveAndEnabled()) c->lateUpdate();
}

}  // namespace engine
