// Trigger events: which overlapping pairs exist this step, compared with the
// last step, delivered in a fixed order (see physics.h).
#include <algorithm>

#include "platform/physics/physics_impl.h"
#include "platform/world_internal.h"

namespace engine {
namespace {

struct Current {
  uint64_t lo, hi;
  ColliderEntry* a;  // serial lo
  ColliderEntry* b;  // serial hi
};

struct Event {
  TriggerPhase phase;
  Ref<Collider> a, b;  // serial order
  size_t pair;         // index in the new pair list, or SIZE_MAX for exits
};

// The object of a collider, then its body's object when that is another one.
void sendToSide(World& world, TriggerPhase phase, Collider& self, Collider& other) {
  GameObject& own = self.gameObject();
  WorldInternals::sendTrigger(world, phase, own, other);
  if (Rigidbody* rb = self.attachedRigidbody())
    if (&rb->gameObject() != &own) WorldInternals::sendTrigger(world, phase, rb->gameObject(), other);
}

void sendPair(World& world, TriggerPhase phase, Collider& a, Collider& b) {
  // The trigger side first; with two triggers, the earlier collider.
  Collider& first = a.isTrigger || !b.isTrigger ? a : b;
  Collider& second = &first == &a ? b : a;
  sendToSide(world, phase, first, second);
  sendToSide(world, phase, second, first);
}

}  // namespace

void Physics::Impl::deliverTriggers() {
  static thread_local std::vector<Current> current;
  current.clear();
  btBroadphasePairArray& cache = sensorPairs.getOverlappingPairArray();
  for (int i = 0; i < cache.size(); ++i) {
    auto* a = static_cast<ColliderEntry*>(cache[i].m_pProxy0->m_clientObject);
    auto* b = static_cast<ColliderEntry*>(cache[i].m_pProxy1->m_clientObject);
    if (!a->trigger && !b->trigger) continue;
    if (a->object == b->object || (a->body >= 0 && a->body == b->body)) continue;
    if (!a->aabb.overlaps(b->aabb) || !shapesOverlap(a->shape, b->shape)) continue;
    if (a->serial > b->serial) std::swap(a, b);
    current.push_back({a->serial, b->serial, a, b});
  }
  std::sort(current.begin(), current.end(),
            [](const Current& x, const Current& y) { return x.lo != y.lo ? x.lo < y.lo : x.hi < y.hi; });
  times.pairs = int(current.size());

  // Merge with the last step's pairs, in key order.
  std::vector<TrackedPair> next;
  next.reserve(current.size());
  std::vector<Event> events;
  events.reserve(current.size() + 8);
  size_t i = 0, j = 0;
  auto before = [](uint64_t alo, uint64_t ahi, uint64_t blo, uint64_t bhi) {
    return alo != blo ? alo < blo : ahi < bhi;
  };
  while (i < pairs.size() || j < current.size()) {
    bool takeOld =
        j == current.size() || (i < pairs.size() && before(pairs[i].lo, pairs[i].hi, current[j].lo, current[j].hi));
    bool same = i < pairs.size() && j < current.size() && pairs[i].lo == current[j].lo && pairs[i].hi == current[j].hi;
    if (same) {
      bool entered = pairs[i].entered;
      next.push_back({current[j].lo, current[j].hi, Ref<Collider>(current[j].a->collider),
                      Ref<Collider>(current[j].b->collider), entered});
      events.push_back(
          {entered ? TriggerPhase::Stay : TriggerPhase::Enter, next.back().a, next.back().b, next.size() - 1});
      ++i, ++j;
    } else if (takeOld) {
      if (pairs[i].entered) events.push_back({TriggerPhase::Exit, pairs[i].a, pairs[i].b, SIZE_MAX});
      ++i;
    } else {
      next.push_back({current[j].lo, current[j].hi, Ref<Collider>(current[j].a->collider),
                      Ref<Collider>(current[j].b->collider), false});
      events.push_back({TriggerPhase::Enter, next.back().a, next.back().b, next.size() - 1});
      ++j;
    }
  }
  pairs = std::move(next);

  // Hooks may enable, disable, create or destroy anything: re-check each event.
  delivering = true;
  for (const Event& ev : events) {
    Collider* a = ev.a.get();
    Collider* b = ev.b.get();
    if (!a || !b) continue;
    if (ev.phase != TriggerPhase::Exit) {
      if (!entryOf(*a) || !entryOf(*b)) continue;  // switched off by an earlier hook
      // Find the pair again: an earlier hook may have reshaped the list.
      auto it = std::lower_bound(pairs.begin(), pairs.end(), std::pair(a->serial_, b->serial_),
                                 [](const TrackedPair& p, const std::pair<uint64_t, uint64_t>& k) {
                                   return p.lo != k.first ? p.lo < k.first : p.hi < k.second;
                                 });
      if (it == pairs.end() || it->lo != a->serial_ || it->hi != b->serial_) continue;
      it->entered = true;
    }
    sendPair(world, ev.phase, *a, *b);
  }
  delivering = false;
}

void Physics::Impl::exitPairsOf(Collider& c) {
  if (c.serial_ == 0) return;
  // Collect first: the hooks may destroy further colliders.
  std::vector<TrackedPair> leaving;
  std::erase_if(pairs, [&](const TrackedPair& p) {
    if (p.lo != c.serial_ && p.hi != c.serial_) return false;
    if (p.entered) leaving.push_back(p);
    return true;
  });
  for (const TrackedPair& p : leaving) {
    Collider* a = p.a.get();
    Collider* b = p.b.get();
    if (a && b) sendPair(world, TriggerPhase::Exit, *a, *b);
  }
}

}  // namespace engine
