#include "platform/navigation/navigation.h"

#include <algorithm>
#include <cmath>

#include "platform/game_object.h"
#include "platform/physics/physics.h"

namespace engine {
namespace {
uint32_t nextNavigationId() {
  static uint32_t n = 0;
  return ++n;
}
}  // namespace

struct Navigation::Impl {
  std::vector<NavMeshAgent*> agents;
  int builds = 0;
};

Navigation::Navigation(Physics& physics) : physics_(physics), id_(nextNavigationId()), impl_(std::make_unique<Impl>()) {}
Navigation::~Navigation() = default;

float Navigation::groundHeight(Vec3 at, float fallback) const {
  RaycastHit hit;
  if (physics_.raycast(at + Vec3{0, 2, 0}, {0, -1, 0}, 100, &hit)) return hit.point.y;
  return fallback;
}

bool Navigation::walkable(Vec3, float) const { return true; }

PathStatus Navigation::findPath(Vec3 from, Vec3 to, float radius, std::vector<Vec3>& corners) {
  corners = {to};
  return PathStatus::Complete;
}

void Navigation::refresh() {}
int Navigation::buildCount() const { return impl_->builds; }

void Navigation::add(NavMeshAgent& a) {
  if (a.entry_ >= 0 && a.navigationId_ == id_) return;
  a.entry_ = int(impl_->agents.size());
  a.navigationId_ = id_;
  impl_->agents.push_back(&a);
}

void Navigation::remove(NavMeshAgent& a) {
  if (a.entry_ < 0 || a.navigationId_ != id_) return;
  auto& list = impl_->agents;
  list[size_t(a.entry_)] = list.back();
  list[size_t(a.entry_)]->entry_ = a.entry_;
  list.pop_back();
  a.entry_ = -1;
}

void Navigation::step(float dt) {
  for (NavMeshAgent* a : impl_->agents) {
    Transform& t = a->transform();
    Vec3 p = t.position();
    if (a->pending_) {
      a->pending_ = false;
      a->status_ = findPath(p, a->destination_, a->radius, a->corners_);
      a->nextCorner_ = 0;
      a->hasPath_ = true;
    }
    if (!a->hasPath_ || a->isStopped) {
      a->velocity_ = {};
      continue;
    }
    Vec3 target = a->corners_[a->nextCorner_];
    Vec3 to{target.x - p.x, 0, target.z - p.z};
    float d = length(to);
    float stepLen = a->speed * dt;
    if (d <= std::max(stepLen, a->stoppingDistance)) {
      Vec3 q = d <= stepLen ? Vec3{target.x, p.y, target.z} : p;
      if (a->nextCorner_ + 1 < a->corners_.size()) {
        ++a->nextCorner_;
      } else {
        a->hasPath_ = false;
        a->arrivedRemaining_ = length(Vec3{a->destination_.x - q.x, 0, a->destination_.z - q.z});
      }
      a->velocity_ = (q - p) / dt;
      p = q;
    } else {
      Vec3 v = to / d * a->speed;
      a->velocity_ = v;
      p += v * dt;
    }
    p.y = groundHeight(p, p.y - a->baseOffset) + a->baseOffset;
    if (a->updatePosition) t.setPosition(p);
  }
}

}  // namespace engine
