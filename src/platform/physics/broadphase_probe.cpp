/*
 * Wraps each box in a Bullet proxy, addressed by its position in the proxy list. move() only
 * changes bounds; the pair count is brought up to date by update().
 */
#include "platform/physics/broadphase_probe.h"

#include <btBulletCollisionCommon.h>

#include "platform/physics/physics_impl.h"

namespace engine {

struct BroadphaseProbe::Impl {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btHashedOverlappingPairCache pairs;
  btDbvtBroadphase broadphase{&pairs};
  std::vector<btBroadphaseProxy*> proxies;
  // Runs before the members are destroyed, so the broadphase and dispatcher still exist here.
  ~Impl() {
    for (btBroadphaseProxy* p : proxies) broadphase.destroyProxy(p, &dispatcher);
  }
};

BroadphaseProbe::BroadphaseProbe() : impl_(std::make_unique<Impl>()) {}

BroadphaseProbe::~BroadphaseProbe() = default;

int BroadphaseProbe::add(const Aabb& box, bool trigger) {
  // Groups: triggers 1, solids 2; a solid only accepts triggers.
  int group = trigger ? 1 : 2, mask = trigger ? 3 : 1;
  // Bullet needs each group in the other's mask: trigger and solid give 1 & 1 and 2 & 3, two
  // solids 2 & 1 = 0.
  impl_->proxies.push_back(
      impl_->broadphase.createProxy(toBt(box.min), toBt(box.max), 0, nullptr, group, mask, &impl_->dispatcher));
  return int(impl_->proxies.size()) - 1;
}

void BroadphaseProbe::move(int index, const Aabb& box) {
  impl_->broadphase.setAabb(impl_->proxies[size_t(index)], toBt(box.min), toBt(box.max), &impl_->dispatcher);
}

int BroadphaseProbe::update() {
  impl_->broadphase.calculateOverlappingPairs(&impl_->dispatcher);
  return impl_->pairs.getNumOverlappingPairs();
}

}  // namespace engine
