// Moving a character controller: Bullet capsule sweeps against everything
// solid, in three passes (lift by the step height, slide sideways, settle
// down), keeping skinWidth between the capsule and what it touches.
#include <algorithm>
#include <cmath>
#include <tuple>
#include <utility>

#include "platform/physics/character_controller.h"
#include "platform/physics/physics_impl.h"

namespace engine {
namespace {

struct SweepHit {
  bool hit = false;
  float distance = 0;
  Vec3 normal{};
};

class SweepCallback : public btCollisionWorld::ClosestConvexResultCallback {
 public:
  SweepCallback(const btCollisionObject* self, const btVector3& from, const btVector3& to)
      : ClosestConvexResultCallback(from, to), self_(self), dir_((to - from).normalized()) {
    m_collisionFilterGroup = btBroadphaseProxy::CharacterFilter;
    m_collisionFilterMask = btBroadphaseProxy::AllFilter;
  }
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (o == self_ || (o->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE)) return false;
    return ClosestConvexResultCallback::needsCollision(proxy);
  }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
    btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                     : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    if (n.dot(dir_) > -1e-4f) return 1;  // touching while moving away: not in the way
    return ClosestConvexResultCallback::addSingleResult(r, normalInWorldSpace);
  }

 private:
  const btCollisionObject* self_;
  btVector3 dir_;
};

SweepHit sweep(btCollisionWorld& world, const btConvexShape& shape, const btCollisionObject* self, Vec3 from, Vec3 to) {
  float len = length(to - from);
  if (len < 1e-6f) return {};
  SweepCallback cb(self, toBt(from), toBt(to));
  btTransform a(btQuaternion::getIdentity(), toBt(from)), b(btQuaternion::getIdentity(), toBt(to));
  world.convexSweepTest(&shape, a, b, cb, 0);
  if (!cb.hasHit()) return {};
  return {true, float(cb.m_closestHitFraction) * len, normalize(toVec(cb.m_hitNormalWorld))};
}

// Deepest overlap of the capsule with solid scenery, kinematic bodies and other controllers.
struct Overlap : btCollisionWorld::ContactResultCallback {
  explicit Overlap(const btCollisionObject* self) : self(self) {
    m_collisionFilterGroup = btBroadphaseProxy::CharacterFilter;
    m_collisionFilterMask = btBroadphaseProxy::AllFilter;
  }
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (o == self || !o->isStaticOrKinematicObject() ||
        (o->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE))
      return false;
    return ContactResultCallback::needsCollision(proxy);
  }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                           const btCollisionObjectWrapper*, int, int) override {
    float d = float(cp.getDistance());
    if (d < depth) {
      depth = d;
      // The normal points from the second object to the first.
      push = toVec(cp.m_normalWorldOnB) * (w0->getCollisionObject() == self ? 1.0f : -1.0f);
    }
    return 0;
  }
  const btCollisionObject* self;
  float depth = 0;
  Vec3 push{};
};

}  // namespace

CollisionFlags Physics::moveCharacter(CharacterController& cc, Vec3 motion) {
  prepareQueries();
  Impl& m = *impl_;
  ColliderEntry* e = m.entryOf(cc);
  if (!e || !e->btObject) return CollisionFlags::None;
  btCollisionObject& self = *e->btObject;
  WorldShape s = cc.worldShape();
  const Vec3 offset = s.center - cc.transform().position();
  const float skin = std::clamp(cc.skinWidth, 0.001f, std::max(0.001f, s.radius * 0.5f));
  btCapsuleShape capsule(std::max(1e-3f, s.radius), 2 * s.halfSegment);
  auto place = [&](Vec3 p) { self.setWorldTransform(btTransform(btQuaternion::getIdentity(), toBt(p))); };
  Vec3 pos = s.center;

  // Out of anything the capsule was put into (spawned in a wall, a door closed on it).
  for (int i = 0; i < 4; ++i) {
    place(pos);
    Overlap overlap(&self);
    m.dynamics.contactTest(&self, overlap);
    if (overlap.depth >= -1e-4f) break;
    pos += overlap.push * (-overlap.depth + skin * 0.5f);
  }

  const float cosSlope = std::cos(std::clamp(cc.slopeLimit, 0.0f, 90.0f) * kDegToRad);
  auto attempt = [&](Vec3 pos, float stepOffset, bool& steepLanding) {
    CollisionFlags flags = CollisionFlags::None;
    const Vec3 horizontal{motion.x, 0, motion.z};
    const bool walking = length(horizontal) > 1e-6f;

    // 1 up: the rising part of the motion, plus the step height when walking.
    const float rise = std::max(0.0f, motion.y);
    const float up = rise + (walking ? std::max(0.0f, stepOffset) : 0.0f);
    float lifted = 0;
    if (up > 0) {
      SweepHit h = sweep(m.dynamics, capsule, &self, pos, pos + Vec3{0, up + skin, 0});
      float got = h.hit ? std::max(0.0f, h.distance - skin) : up;
      if (h.hit && got < rise) flags = flags | CollisionFlags::Above;
      pos.y += got;
      lifted = std::max(0.0f, got - rise);
    }

    // 2 sideways: slide along what is in the way.
    Vec3 rest = horizontal;
    for (int i = 0; i < 4 && length(rest) > 1e-6f; ++i) {
      float len = length(rest);
      Vec3 dir = rest / len;
      SweepHit h = sweep(m.dynamics, capsule, &self, pos, pos + dir * (len + skin));
      if (!h.hit) {
        pos += rest;
        break;
      }
      float go = std::clamp(h.distance - skin, 0.0f, len);
      pos += dir * go;
      rest = dir * (len - go);
      Vec3 n = h.normal;
      if (n.y >= cosSlope) {
        rest -= n * dot(rest, n);  // a walkable slope: ride up it
      } else if (n.y < -0.5f) {
        flags = flags | CollisionFlags::Above;
        rest -= n * dot(rest, n);
        rest.y = std::min(rest.y, 0.0f);
      } else {
        flags = flags | CollisionFlags::Sides;
        Vec3 nh = normalize(Vec3{n.x, 0, n.z});
        rest -= nh * dot(rest, nh);
        rest.y = 0;
      }
    }

    // 3 down: undo the step lift and fall by the sinking part, probing a
    // little further so that standing still on the ground still reports Below.
    const float down = lifted + std::max(0.0f, -motion.y);
    const float reach = down + 2 * skin;
    SweepHit h = sweep(m.dynamics, capsule, &self, pos, pos - Vec3{0, reach, 0});
    steepLanding = false;
    if (h.hit) {
      pos.y -= std::clamp(h.distance - skin, 0.0f, down);
      if (h.normal.y >= cosSlope) {
        flags = flags | CollisionFlags::Below;
      } else {
        flags = flags | CollisionFlags::Sides;
        steepLanding = lifted > 0;
      }
    } else {
      pos.y -= down;
    }
    return std::pair(pos, flags);
  };
  bool steep = false;
  auto [pos2, flags] = attempt(pos, cc.stepOffset, steep);
  // Lifted onto an edge too steep to stand on: that was no step, walk without one.
  if (steep) std::tie(pos2, flags) = attempt(pos, 0, steep);
  pos = pos2;

  place(pos);
  m.dynamics.updateSingleAabb(&self);
  cc.transform().setPosition(pos - offset);
  e->shape = cc.worldShape();
  e->aabb = boundsOf(e->shape);
  e->placed = true;
  e->sensorDirty = true;
  return flags;
}

}  // namespace engine
