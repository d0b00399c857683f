/*
 * Keeps a Bullet world in step with the scene's colliders and rigid bodies, and answers queries
 * against it. Registering a component only files an entry and marks it; flush() later finds each
 * marked collider's body and builds the compounds. step() carries transforms into Bullet,
 * simulates, writes the poses back and then runs the trigger pass, and each stage relies on the
 * one before. Solid shapes live in the main Bullet world, while a second broadphase of sensor
 * boxes finds trigger pairs. Entries sit in index tables whose slots are reused, so a component's
 * index counts only after entryOf() has checked it.
 */
#include "platform/physics/physics.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "platform/base/log.h"
#include "platform/game_object.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/mover.h"
#include "platform/physics/physics_impl.h"

namespace engine {
namespace {

// The first id is 1, so a collider whose physicsId_ is still 0 matches no instance.
uint32_t nextPhysicsId() {
  static uint32_t n = 0;
  return ++n;
}

double seconds() { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); }

// Bullet pairs two objects only when each one's mask contains the other's group. Scenery leaves
// out its own group, so static shapes are not tested against each other.
const int kSceneryGroup = btBroadphaseProxy::StaticFilter;
const int kSceneryMask = btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter;
const int kControllerGroup = btBroadphaseProxy::CharacterFilter;
// Without the static and kinematic bits, the step makes no contacts between a controller and
// scenery or kinematic bodies. The sweeps in moveCharacter() still meet them, because their
// callback brings its own mask of all groups.
const int kControllerMask = btBroadphaseProxy::DefaultFilter | btBroadphaseProxy::CharacterFilter;
const int kKinematicGroup = btBroadphaseProxy::KinematicFilter;
const int kKinematicMask = btBroadphaseProxy::DefaultFilter | btBroadphaseProxy::CharacterFilter;

bool samePose(Vec3 p, Quat r, Vec3 q, Quat s) {
  // A quaternion and its negative are the same rotation, so the dot product is compared by
  // magnitude.
  return nearlyEqual(p, q, 1e-5f) && std::fabs(r.x * s.x + r.y * s.y + r.z * s.z + r.w * s.w) > 1 - 1e-7f;
}

bool sameShape(const WorldShape& a, const WorldShape& b) {
  return a.kind == b.kind && nearlyEqual(a.center, b.center, 1e-5f) && nearlyEqual(a.rotation, b.rotation, 1e-6f) &&
         nearlyEqual(a.halfExtents, b.halfExtents, 1e-6f) && std::fabs(a.radius - b.radius) < 1e-6f &&
         std::fabs(a.halfSegment - b.halfSegment) < 1e-6f;
}

// Drag as the scene files give it (the share of speed lost per second, as a rate)
// to the physics library's damping: the fraction of speed lost per second.
float damping(float drag) { return drag > 0 ? std::min(0.999f, 1.0f - std::exp(-drag)) : 0.0f; }

}  // namespace

std::unique_ptr<btCollisionShape> makeBulletShape(const WorldShape& s) {
  // Lower bound for radii and half extents, so that a zero size still gives Bullet a shape with
  // some volume.
  const float tiny = 1e-3f;
  switch (s.kind) {
    case ShapeKind::Sphere:
      return std::make_unique<btSphereShape>(std::max(tiny, s.radius));
    case ShapeKind::Capsule:
      // Bullet's capsule height runs between the cap centres, without the caps: radius 0.5 and
      // full height 2 have a halfSegment of 0.5 and pass 1 here.
      return std::make_unique<btCapsuleShape>(std::max(tiny, s.radius), std::max(0.0f, 2 * s.halfSegment));
    case ShapeKind::Box:
    default: {
      Vec3 h = s.halfExtents;
      auto box = std::make_unique<btBoxShape>(btVector3(std::max(tiny, h.x), std::max(tiny, h.y), std::max(tiny, h.z)));
      // Thin boxes (walls, floors) keep their full size: the margin must fit inside them.
      float smallest = std::max(tiny, std::min({h.x, h.y, h.z}));
      // A floor 0.02 thick has a half extent of 0.01 and so gets a margin of 0.005 instead of
      // 0.04.
      box->setMargin(std::min(0.04f, smallest * 0.5f));
      return box;
    }
  }
}

// ---- Impl -------------------------------------------------------------------

Physics::Impl::Impl(Physics& s) : self(s), world(s.world()) {
  dynamics.setGravity(btVector3(0, -9.81f, 0));
  // Bullet then refreshes bounds in a step for active objects only. Scenery is kept asleep, so
  // moveInMainWorld() has to update its bounds by hand.
  dynamics.setForceUpdateAllAabbs(false);
  sensorPairs.setOverlapFilterCallback(&sensorFilter);
}

Physics::Impl::~Impl() {
  // The Bullet world and the sensor broadphase hold bare pointers, so everything is taken out
  // while its entry still exists. Colliders go first because detaching one looks into the body
  // table.
  for (auto& e : colliders)
    if (e) detachRepresentation(*e);
  for (auto& b : bodies)
    if (b) removeBodyFromWorld(*b);
}

bool Physics::Impl::SensorFilter::needBroadphaseCollision(btBroadphaseProxy* pa, btBroadphaseProxy* pb) const {
  auto* a = static_cast<const ColliderEntry*>(pa->m_clientObject);
  auto* b = static_cast<const ColliderEntry*>(pb->m_clientObject);
  if (!a->trigger && !b->trigger) return false;
  if (a->object == b->object) return false;
  // Parts of one body do not trigger each other. An index of -1 means no body, so two bodiless
  // colliders still pair although their indices are equal.
  return a->body < 0 || a->body != b->body;
}

ColliderEntry* Physics::Impl::entryOf(const Collider& c) const {
  if (c.physicsId_ != self.id_ || c.entry_ < 0 || size_t(c.entry_) >= colliders.size()) return nullptr;
  ColliderEntry* e = colliders[size_t(c.entry_)].get();
  // The slot may have been given to another collider since, so the entry must point back at this
  // one.
  return e && e->collider == &c ? e : nullptr;
}

BodyEntry* Physics::Impl::entryOf(const Rigidbody& b) const {
  if (b.physicsId_ != self.id_ || b.entry_ < 0 || size_t(b.entry_) >= bodies.size()) return nullptr;
  BodyEntry* e = bodies[size_t(b.entry_)].get();
  return e && e->rb == &b ? e : nullptr;
}

void Physics::Impl::markSubtreeForLookup(GameObject& root) {
  // Only marks the entries. The work waits for flush(), so several changes before it cost one
  // lookup per collider.
  for (Collider* c : root.getComponentsInChildren<Collider>(true))
    if (ColliderEntry* e = entryOf(*c)) {
      e->needsLookup = true;
      lookupsPending = true;
    }
}

void Physics::Impl::flush() {
  // Lookups come first because they move colliders between bodies and so mark further bodies for
  // rebuilding. The flag is cleared before the loop, and entries that were not marked are skipped.
  if (lookupsPending) {
    lookupsPending = false;
    for (auto& e : colliders)
      if (e && e->needsLookup) lookup(*e);
  }
  if (bodiesPending) {
    bodiesPending = false;
    for (auto& b : bodies)
      if (b && b->needsRebuild) buildBody(*b);
  }
}

void Physics::Impl::lookup(ColliderEntry& e) {
  e.needsLookup = false;
  e.parentSeen = e.object->transform().parent();
  int body = -1;
  bool onMover = false;
  for (GameObject* o = e.object; o; o = o->transform().parent()) {
    // The walk goes upward and stops looking once a body is found, so the nearest registered one
    // wins. A Rigidbody that has no entry here is passed over and the search goes on to its
    // ancestors.
    if (body < 0)
      if (Rigidbody* rb = o->getComponent<Rigidbody>())
        if (BodyEntry* be = entryOf(*rb)) body = be->index;
    // A controller does not count as riding on itself, but another collider on the same object
    // does ride on it, as does anything below it.
    if (!onMover &&
        (o->getComponent<Mover>() || ((o != e.object || !e.controller) && o->getComponent<CharacterController>())))
      onMover = true;
  }
  // Taken before detaching, which drops btObject. Together with the test at the end, the version
  // rises both when a collider leaves the ground and when it joins it.
  bool wasBaked = e.btObject && e.baked();
  // Must run before e.body changes, since it removes the collider from the part list of the old
  // body.
  detachRepresentation(e);
  e.body = body;
  followsBody[size_t(e.index)] = body >= 0;
  e.onMover = onMover;
  e.trigger = e.collider->isTrigger;
  attachRepresentation(e);
  if (wasBaked || e.baked()) ++sceneryVersion;
}

void Physics::Impl::detachRepresentation(ColliderEntry& e) {
  if (e.sensor) {
    sensors.destroyProxy(e.sensor, &dispatcher);
    e.sensor = nullptr;
  }
  if (e.btObject) {
    // Bodies asleep on this shape would otherwise stay hanging in the air once it is gone.
    wakeBodiesNear(e.looseMain);
    dynamics.removeCollisionObject(e.btObject.get());
    // The collision object points at the shape, so it is released first, after it has left the
    // world.
    e.btObject.reset();
    e.btShape.reset();
  }
  if (e.body >= 0) {
    if (BodyEntry* b = bodies[size_t(e.body)].get()) {
      // Only solid parts are listed in a body, so detaching a trigger finds nothing to erase and
      // causes no rebuild.
      if (std::erase(b->colliders, e.index)) {
        b->needsRebuild = true;
        bodiesPending = true;
      }
    }
  }
}

void Physics::Impl::attachRepresentation(ColliderEntry& e) {
  e.shape = e.collider->worldShape();
  e.aabb = boundsOf(e.shape);
  e.placed = true;
  e.sensorDirty = false;
  if (!e.trigger) {
    if (e.body >= 0) {
      BodyEntry& b = *bodies[size_t(e.body)];
      b.colliders.push_back(e.index);
      // buildBody() adds children in list order. Sorting by table index makes the compound
      // independent of the order in which its colliders were attached.
      std::sort(b.colliders.begin(), b.colliders.end());
      b.needsRebuild = true;
      bodiesPending = true;
    } else {
      e.btShape = makeBulletShape(e.shape);
      e.btObject = std::make_unique<btCollisionObject>();
      e.btObject->setCollisionShape(e.btShape.get());
      e.btObject->setWorldTransform(poseOf(e.shape));
      e.btObject->setUserIndex(e.index);
      // The tag tells colliderOf() which table the user index refers to, since colliders and
      // bodies are numbered separately.
      e.btObject->setUserIndex2(kTagCollider);
      if (e.controller) {
        e.btObject->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT);
        // Keeps Bullet from putting the controller to sleep, so it stays an active object while
        // code moves it.
        e.btObject->setActivationState(DISABLE_DEACTIVATION);
        dynamics.addCollisionObject(e.btObject.get(), kControllerGroup, kControllerMask);
      } else {
        e.btObject->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
        dynamics.addCollisionObject(e.btObject.get(), kSceneryGroup, kSceneryMask);
        // Scenery never moves by itself: keep Bullet from refreshing its bounds every step.
        e.btObject->setActivationState(ISLAND_SLEEPING);
        // A body asleep where this shape appears would not notice it, so it is woken to react.
        wakeBodiesNear(e.aabb.grown(kLooseMargin));
      }
    }
  }
  // The proxy carries the entry's address, which SensorFilter reads back. Each entry is allocated
  // on its own, so the address holds when the table grows.
  e.sensor = sensors.createProxy(toBt(e.aabb.min), toBt(e.aabb.max), 0, &e, 1, -1, &dispatcher);
  // The bounds start tight. The first move that leaves them grows them by kLooseMargin, so scenery
  // that stays put keeps an exact box.
  e.looseSensor = e.looseMain = e.aabb;
}

void Physics::Impl::removeBodyFromWorld(BodyEntry& b) {
  if (b.inWorld) dynamics.removeRigidBody(b.body.get());
  b.inWorld = false;
}

void Physics::Impl::addBodyToWorld(BodyEntry& b) {
  if (b.kinematic)
    dynamics.addRigidBody(b.body.get(), kKinematicGroup, kKinematicMask);
  else
    dynamics.addRigidBody(b.body.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
  b.inWorld = true;
}

// Shape of an attached collider in its body's frame.
static WorldShape shapeInBody(const Collider& c, const GameObject& bodyObject, Vec3 bodyPos, Quat bodyRot) {
  // On the body's own object the local shape serves directly, which avoids the rounding error of a
  // trip through world space.
  if (&c.gameObject() == &bodyObject) return c.localShape(c.transform().lossyScale());
  WorldShape w = c.worldShape();
  // The conjugate inverts a unit rotation. For an unturned body at x = 10, a collider at x = 12
  // gets its centre at x = 2.
  Quat inv = bodyRot.conjugate();
  w.center = inv * (w.center - bodyPos);
  w.rotation = normalize(inv * w.rotation);
  return w;
}

void Physics::Impl::buildBody(BodyEntry& b) {
  b.needsRebuild = false;
  Rigidbody& rb = *b.rb;
  Vec3 pos = b.object->transform().position();
  Quat rot = b.object->transform().rotation();
  // Shape, mass and flags change below, so the body leaves the world first and is added again at
  // the end. That way Bullet files it under the right group with fresh bounds.
  removeBodyFromWorld(b);
  auto compound = std::make_unique<btCompoundShape>();
  std::vector<std::unique_ptr<btCollisionShape>> parts;
  b.childShapes.clear();
  for (int ci : b.colliders) {
    ColliderEntry& ce = *colliders[size_t(ci)];
    WorldShape local = shapeInBody(*ce.collider, *b.object, pos, rot);
    // Kept in the order of b.colliders, because syncBodies() compares the two lists position by
    // position to detect a changed part.
    b.childShapes.push_back(local);
    parts.push_back(makeBulletShape(local));
    compound->addChildShape(poseOf(local), parts.back().get());
  }
  // Must be worked out before b.kinematic is overwritten. On the first build there is no body yet,
  // so a starting velocity is kept.
  const bool released = b.body && b.kinematic && !rb.isKinematic;
  b.kinematic = rb.isKinematic;
  b.mass = rb.effectiveMass();
  if (released) rb.velocity_ = rb.angularVelocity_ = {};  // a released body starts at rest
  btVector3 inertia(0, 0, 0);
  // A body without parts keeps zero inertia, which Bullet treats as unable to turn.
  if (!b.kinematic && !b.colliders.empty()) compound->calculateLocalInertia(b.mass, inertia);
  btTransform pose(toBt(rot), toBt(pos));
  if (!b.body) {
    // Bullet takes mass 0 as a body that forces do not move, which suits a kinematic one.
    btRigidBody::btRigidBodyConstructionInfo info(b.kinematic ? 0 : b.mass, nullptr, compound.get(), inertia);
    info.m_startWorldTransform = pose;
    b.body = std::make_unique<btRigidBody>(info);
    b.body->setUserIndex(b.index);
    b.body->setUserIndex2(kTagBody);
    b.body->setLinearVelocity(toBt(rb.velocity_));
    b.body->setAngularVelocity(toBt(rb.angularVelocity_));
  } else {
    b.body->setCollisionShape(compound.get());
    b.body->setMassProps(b.kinematic ? 0 : b.mass, inertia);
    b.body->setWorldTransform(pose);
    b.body->setInterpolationWorldTransform(pose);
    if (released) {
      b.body->setLinearVelocity(btVector3(0, 0, 0));
      b.body->setAngularVelocity(btVector3(0, 0, 0));
    }
  }
  // The old compound and its children are freed only here, when the body already points at the new
  // compound.
  b.compound = std::move(compound);
  b.childBt = std::move(parts);
  int flags =
      b.body->getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
  if (b.kinematic) {
    flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    b.body->setActivationState(DISABLE_DEACTIVATION);
    b.body->setLinearVelocity(btVector3(0, 0, 0));
    b.body->setAngularVelocity(btVector3(0, 0, 0));
  } else {
    // A plain setActivationState() cannot leave DISABLE_DEACTIVATION, which the body has if it was
    // kinematic before; the forced call can.
    b.body->forceActivationState(ACTIVE_TAG);
    b.body->setDeactivationTime(0);
  }
  b.body->setCollisionFlags(flags);
  b.body->updateInertiaTensor();
  b.gravity = !rb.useGravity;  // force the parameter pass below
  b.drag = b.angularDrag = -1;
  b.freeze = !rb.freezeRotation;
  // Records this pose as already known, so that syncBodies() does not take it for a move by code.
  b.writtenPos = pos;
  b.writtenRot = rot;
  b.written = true;
  addBodyToWorld(b);
}

// ---- per step ---------------------------------------------------------------

void Physics::Impl::syncScenery() {
  for (auto& ep : colliders) {
    if (!ep) continue;
    ColliderEntry& e = *ep;
    // A trigger switch or a new parent (maybe under another body) re-files the collider.
    if (e.collider->isTrigger != e.trigger || e.object->transform().parent() != e.parentSeen) {
      e.needsLookup = true;
      // Done on the spot rather than left to flush(), so the rest of this pass sees the new body
      // index. If the collider joined a body, that body's rebuild stays pending until the next
      // flush().
      lookup(e);
      if (e.body >= 0) continue;
    }
    if (e.body >= 0) continue;  // follows its body after the step
    WorldShape s = e.collider->worldShape();
    if (e.placed && sameShape(s, e.shape)) {
      if (e.sensorDirty) refreshSensorBounds(e);  // moved by its character controller
      continue;
    }
    // A shape that only moved or turned keeps its Bullet shape; a new one is made only when the
    // kind or a size differs.
    bool resized = e.shape.kind != s.kind || !nearlyEqual(e.shape.halfExtents, s.halfExtents, 1e-6f) ||
                   e.shape.radius != s.radius || e.shape.halfSegment != s.halfSegment;
    e.shape = s;
    e.aabb = boundsOf(s);
    // The sensor bounds now, while the entry is at hand: nothing moves it
    // again before the trigger pass.
    refreshSensorBounds(e);
    if (e.btObject) {
      if (resized) {
        e.btShape = makeBulletShape(s);
        e.btObject->setCollisionShape(e.btShape.get());
      }
      e.btObject->setWorldTransform(poseOf(s));
      moveInMainWorld(e);
    }
    if (!e.trigger && !e.controller && !e.onMover) {
      // The first two changes of place or size only raise the version; the third also marks the
      // collider as moving.
      if (!e.moving && ++e.moves >= 3) e.moving = true;  // keeps moving: not ground
      ++sceneryVersion;
    }
  }
}

void Physics::Impl::refreshSensorBounds(ColliderEntry& e) {
  if (!e.sensor) return;
  // The broadphase is touched only when the true box leaves the enlarged one, so small motions
  // cost nothing there. In return, a pair found from these boxes may be just a near miss.
  if (!e.looseSensor.encloses(e.aabb)) {
    e.looseSensor = e.aabb.grown(kLooseMargin);
    sensors.setAabb(e.sensor, toBt(e.looseSensor.min), toBt(e.looseSensor.max), &dispatcher);
  }
  e.sensorDirty = false;
}

namespace {
// Sleeping bodies do not notice scenery moving into them or away from under them.
struct WakeBodies : btBroadphaseAabbCallback {
  bool process(const btBroadphaseProxy* proxy) override {
    auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
    if (o->getUserIndex2() == kTagBody && !o->isStaticOrKinematicObject() && o->getActivationState() == ISLAND_SLEEPING)
      o->activate(true);
    // Returning true lets the search go on to the remaining objects in the box.
    return true;
  }
};
}  // namespace

void Physics::Impl::wakeBodiesNear(const Aabb& box) {
  WakeBodies wake;
  broadphase.aabbTest(toBt(box.min), toBt(box.max), wake);
}

void Physics::Impl::moveInMainWorld(ColliderEntry& e) {
  if (e.controller) {
    // A controller gets exact bounds after each change, without the loose margin used for scenery.
    dynamics.updateSingleAabb(e.btObject.get());
    return;
  }
  if (e.looseMain.encloses(e.aabb)) return;
  Aabb old = e.looseMain;
  e.looseMain = e.aabb.grown(kLooseMargin);
  // The box spans the old and the new bounds, so it wakes bodies that lost their support as well
  // as those now in the way. Leaving out the margin, a block going from x 0..1 to 5..6 wakes
  // sleepers from 0 to 6.
  wakeBodiesNear({{std::min(old.min.x, e.looseMain.min.x), std::min(old.min.y, e.looseMain.min.y),
                   std::min(old.min.z, e.looseMain.min.z)},
                  {std::max(old.max.x, e.looseMain.max.x), std::max(old.max.y, e.looseMain.max.y),
                   std::max(old.max.z, e.looseMain.max.z)}});
  dynamics.getBroadphase()->setAabb(e.btObject->getBroadphaseHandle(), toBt(e.looseMain.min), toBt(e.looseMain.max),
                                    &dispatcher);
}

void Physics::Impl::syncBodies(float dt) {
  for (auto& bp : bodies) {
    if (!bp) continue;
    BodyEntry& b = *bp;
    Rigidbody& rb = *b.rb;
    // Written as a negated test so that NaN is caught too. The message is logged once per entry.
    if (!(rb.mass > 0) && !b.badMassReported) {
      b.badMassReported = true;
      log("Rigidbody on " + b.object->path() + ": mass " + std::to_string(rb.mass) + " is not positive; using 1");
    }
    Vec3 pos = b.object->transform().position();
    Quat rot = b.object->transform().rotation();
    // Shapes of the parts (sizes, scale, child placement).
    bool shapesChanged = false;
    for (size_t i = 0; i < b.colliders.size() && !shapesChanged; ++i) {
      const Collider& c = *colliders[size_t(b.colliders[i])]->collider;
      if (!sameShape(shapeInBody(c, *b.object, pos, rot), b.childShapes[i])) shapesChanged = true;
    }
    // Comes before the parameter checks because buildBody() resets the remembered gravity, drag
    // and freeze values, and the checks below then write them to the new setup.
    if (shapesChanged || rb.isKinematic != b.kinematic || rb.effectiveMass() != b.mass) buildBody(b);
    btRigidBody& body = *b.body;
    if (rb.useGravity != b.gravity) {
      b.gravity = rb.useGravity;
      if (b.gravity) {
        // The flag has to match, because Bullet gives a body the world's gravity again whenever it
        // is added to the world without it.
        body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(dynamics.getGravity());
      } else {
        body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(btVector3(0, 0, 0));
      }
      // A sleeping body would not start to fall, or to float, until something else woke it.
      body.activate(true);
    }
    if (rb.drag != b.drag || rb.angularDrag != b.angularDrag) {
      b.drag = rb.drag;
      b.angularDrag = rb.angularDrag;
      body.setDamping(damping(rb.drag), damping(rb.angularDrag));
    }
    if (rb.freezeRotation != b.freeze) {
      b.freeze = rb.freezeRotation;
      body.setAngularFactor(b.freeze ? 0.0f : 1.0f);
      if (b.freeze) body.setAngularVelocity(btVector3(0, 0, 0));
    }
    if (b.kinematic) {
      // The transform leads; the velocity lets contacts feel the motion.
      Vec3 from = toVec(body.getWorldTransform().getOrigin());
      btTransform pose(toBt(rot), toBt(pos));
      body.setWorldTransform(pose);
      body.setInterpolationWorldTransform(pose);
      // A platform that moved 0.1 m in a step of 0.02 s reports 5 m/s, which lets it carry or push
      // what it touches. dt must not be zero here.
      body.setLinearVelocity(toBt((pos - from) / dt));
      rb.velocity_ = (pos - from) / dt;
      // Pushes asked for while kinematic are discarded, so they do not all take effect when the
      // body is released.
      rb.pendingDv_ = rb.pendingImpulse_ = rb.pendingTorqueImpulse_ = rb.pendingDw_ = {};
      rb.velocitySet_ = rb.angularSet_ = false;
      b.writtenPos = pos;
      b.writtenRot = rot;
      continue;
    }
    // A pose that differs from the one last written back means that code moved the object. The
    // body jumps there and keeps its velocity.
    if (!samePose(pos, rot, b.writtenPos, b.writtenRot)) {
      btTransform pose(toBt(rot), toBt(pos));
      body.setWorldTransform(pose);
      body.setInterpolationWorldTransform(pose);
      body.activate(true);
      b.writtenPos = pos;
      b.writtenRot = rot;
    }
    bool push = rb.velocitySet_ || rb.angularSet_ || rb.wakeRequested_ || rb.pendingDv_ != Vec3{} ||
                rb.pendingImpulse_ != Vec3{} || rb.pendingTorqueImpulse_ != Vec3{} || rb.pendingDw_ != Vec3{};
    if (push) {
      // A velocity set by code replaces the simulated one, and the collected pushes are added on
      // top. With mass 2, velocity 3 and impulse 4 along one axis, the result is 3 + 4 / 2 = 5.
      Vec3 v = rb.velocitySet_ ? rb.velocity_ : toVec(body.getLinearVelocity());
      v += rb.pendingImpulse_ / b.mass + rb.pendingDv_;
      body.setLinearVelocity(toBt(v));
      btVector3 w = rb.angularSet_ ? toBt(rb.angularVelocity_) : body.getAngularVelocity();
      w += body.getInvInertiaTensorWorld() * toBt(rb.pendingTorqueImpulse_) + toBt(rb.pendingDw_);
      // The angular factor is 0 while rotation is frozen, so torques and spins asked for then have
      // no effect.
      body.setAngularVelocity(w * body.getAngularFactor());
      body.activate(true);
      rb.pendingDv_ = rb.pendingImpulse_ = rb.pendingTorqueImpulse_ = rb.pendingDw_ = {};
      rb.velocitySet_ = rb.angularSet_ = rb.wakeRequested_ = false;
    }
  }
}

void Physics::Impl::writeBack() {
  for (auto& bp : bodies) {
    // Kinematic bodies are skipped because their transform leads and syncBodies() has already
    // copied it.
    if (!bp || bp->kinematic) continue;
    BodyEntry& b = *bp;
    btRigidBody& body = *b.body;
    b.rb->velocity_ = toVec(body.getLinearVelocity());
    b.rb->angularVelocity_ = toVec(body.getAngularVelocity());
    b.rb->sleeping_ = body.getActivationState() == ISLAND_SLEEPING;
    const btTransform& t = body.getWorldTransform();
    Vec3 pos = toVec(t.getOrigin());
    Quat rot = normalize(toQuat(t.getRotation()));
    // A body that did not move leaves its transform untouched. The comparison is exact, so even a
    // tiny drift is written.
    if (b.written && pos == b.writtenPos && rot == b.writtenRot) continue;
    b.object->transform().setPositionAndRotation(pos, rot);
    // Remember what the transform reads back, so the next step can tell our
    // write from a move by code.
    b.writtenPos = b.object->transform().position();
    b.writtenRot = b.object->transform().rotation();
    b.written = true;
  }
}

void Physics::Impl::refreshSensors() {
  // Colliders on bodies were moved by the step; the others are up to date
  // since syncScenery.
  for (size_t i = 0; i < followsBody.size(); ++i) {
    // An empty slot has 0 here as well, because remove() clears it, so the entry read below
    // exists.
    if (!followsBody[i]) continue;
    ColliderEntry& e = *colliders[i];
    if (e.body < 0) continue;  // its body is gone; it looks for another at the next flush
    WorldShape s = e.collider->worldShape();
    if (!sameShape(s, e.shape)) {
      e.shape = s;
      e.aabb = boundsOf(s);
      e.sensorDirty = true;
    }
    if (e.sensorDirty) refreshSensorBounds(e);
  }
  // Runs once all boxes are current, so that the pair list matches the poses after the step.
  sensors.calculateOverlappingPairs(&dispatcher);
}

Collider* Physics::Impl::colliderOf(const btCollisionObject* o, int childIndex) const {
  if (!o) return nullptr;
  int index = o->getUserIndex();
  if (o->getUserIndex2() == kTagCollider) {
    if (index >= 0 && size_t(index) < colliders.size() && colliders[size_t(index)])
      return colliders[size_t(index)]->collider;
  } else if (o->getUserIndex2() == kTagBody) {
    if (index >= 0 && size_t(index) < bodies.size() && bodies[size_t(index)]) {
      const BodyEntry& b = *bodies[size_t(index)];
      // buildBody() adds the children in the order of b.colliders, so Bullet's child number is an
      // index into that list. Without a usable number the first part stands for the whole body.
      if (childIndex >= 0 && size_t(childIndex) < b.colliders.size())
        return colliders[size_t(b.colliders[size_t(childIndex)])]->collider;
      if (!b.colliders.empty()) return colliders[size_t(b.colliders.front())]->collider;
    }
  }
  return nullptr;
}

// ---- Physics ------------------------------------------------------------------

Physics::Physics(World& world) : world_(world), id_(nextPhysicsId()), impl_(std::make_unique<Impl>(*this)) {}

Physics::~Physics() = default;

void Physics::setGravity(Vec3 g) {
  impl_->dynamics.setGravity(toBt(g));
  // Bodies with gravity switched off keep their zero. The others are woken, since a sleeping body
  // would not react to the new pull.
  for (auto& b : impl_->bodies)
    if (b && b->body && b->gravity) {
      b->body->setGravity(toBt(g));
      b->body->activate(true);
    }
}

Vec3 Physics::gravity() const { return toVec(impl_->dynamics.getGravity()); }

const Physics::StepTimes& Physics::lastStepTimes() const { return impl_->times; }

uint64_t Physics::sceneryVersion() const { return impl_->sceneryVersion; }

void Physics::scenery(std::vector<WorldShape>& out) const {
  out.clear();
  // An entry that has not been through its first lookup has no shape yet, so placed must be set as
  // well.
  for (auto& e : impl_->colliders)
    if (e && e->baked() && e->placed) out.push_back(e->shape);
}

void Physics::prepareQueries() {
  Impl& m = *impl_;
  m.flush();
  uint64_t frame = world_.time().frameCount;
  // Scenery is compared with its transforms once per frame. A wall moved by code after the first
  // query of a frame reaches the Bullet world at the next step() or at a query in a later frame.
  if (m.scenerySyncedFrame != frame) {
    m.scenerySyncedFrame = frame;
    m.syncScenery();
    // syncScenery() may have moved a collider onto a body, which then needs its compound rebuilt
    // before it is queried.
    m.flush();
  }
}

void Physics::step(float dt) {
  Impl& m = *impl_;
  StepTimes& t = m.times;
  double t1 = seconds();
  m.flush();
  m.syncScenery();
  m.flush();
  // Tells prepareQueries() that this frame's scenery is done, so queries after the step do not
  // repeat it.
  m.scenerySyncedFrame = world_.time().frameCount;
  m.syncBodies(dt);
  double t2 = seconds();
  // With zero substeps Bullet advances by exactly dt in a single step, without its own time
  // accumulator or interpolation.
  m.dynamics.stepSimulation(dt, 0, dt);
  double t3 = seconds();
  // Must come before refreshSensors(), which reads the shapes of attached colliders from the
  // transforms written here.
  m.writeBack();
  double t4 = seconds();
  m.refreshSensors();
  m.deliverTriggers();
  double t5 = seconds();
  t.sync = t2 - t1;
  t.bullet = t3 - t2;
  t.writeBack = t4 - t3;
  t.triggers = t5 - t4;
}

void Physics::objectDestroyed(GameObject& object) {
  for (auto& c : object.components()) {
    if (auto* col = dynamic_cast<Collider*>(c.get())) {
      // Leaves the tables first and then ends the collider's pairs. For a collider that was
      // already disabled, remove() finds no entry and does nothing.
      remove(*col);
      destroyed(*col);
    } else if (auto* rb = dynamic_cast<Rigidbody*>(c.get())) {
      remove(*rb);
    }
  }
}

namespace {
bool finite(const WorldShape& s) {
  const float v[] = {s.center.x,   s.center.y,      s.center.z,      s.rotation.x,    s.rotation.y, s.rotation.z,
                     s.rotation.w, s.halfExtents.x, s.halfExtents.y, s.halfExtents.z, s.radius,     s.halfSegment};
  for (float f : v)
    if (!std::isfinite(f)) return false;
  return true;
}
}  // namespace

void Physics::add(Collider& c) {
  Impl& m = *impl_;
  if (m.entryOf(c)) return;
  // Bad values do not stop the registration, as the shapes use magnitudes. They are logged once
  // per collider, even if it is enabled again later.
  if (Status values = c.checkValues(); !values && !c.badValuesReported_) {
    c.badValuesReported_ = true;
    log(std::string(c.typeName()) + " on " + c.gameObject().path() + ": " + values.error());
  }
  // A single NaN or infinity would spread through Bullet's bounds and solver, so such a collider
  // is not registered at all.
  if (c.badPlacement_.check(!finite(c.worldShape()), c, "its size or placement is not a finite number")) return;
  int index;
  if (!m.freeColliders.empty()) {
    index = m.freeColliders.back();
    m.freeColliders.pop_back();
  } else {
    index = int(m.colliders.size());
    m.colliders.emplace_back();
    // followsBody runs parallel to colliders, so the two must grow together.
    m.followsBody.push_back(0);
  }
  auto e = std::make_unique<ColliderEntry>();
  e->collider = &c;
  e->object = &c.gameObject();
  e->index = index;
  // The serial is given at the first registration and survives disabling, whereas the slot index
  // may differ each time.
  if (c.serial_ == 0) c.serial_ = m.nextSerial++;
  e->serial = c.serial_;
  e->trigger = c.isTrigger;
  e->controller = dynamic_cast<CharacterController*>(&c) != nullptr;
  // No Bullet object exists yet; the next flush() finds the body and creates the shapes. This lets
  // a whole object be set up before its colliders look for their body.
  e->needsLookup = true;
  const bool controller = e->controller;
  m.colliders[size_t(index)] = std::move(e);
  c.entry_ = index;
  c.physicsId_ = id_;
  m.lookupsPending = true;
  // Colliders riding on a controller are not ground.
  if (controller) m.markSubtreeForLookup(c.gameObject());
}

void Physics::moversChanged(GameObject& root) { impl_->markSubtreeForLookup(root); }

void Physics::flushRegistrations() { impl_->flush(); }

void Physics::remove(Collider& c) {
  Impl& m = *impl_;
  ColliderEntry* e = m.entryOf(c);
  if (!e) return;
  // A collider removed before its first flush was never placed, so the ground has not changed.
  if (e->baked() && e->placed) ++m.sceneryVersion;
  m.detachRepresentation(*e);
  int index = e->index;
  m.colliders[size_t(index)].reset();
  // Keeps refreshSensors() from reading the slot that was just emptied.
  m.followsBody[size_t(index)] = 0;
  m.freeColliders.push_back(index);
  // physicsId_ is left as it is: onDestroy() compares it after onDisable() has come through here,
  // and still has to reach destroyed().
  c.entry_ = -1;
}

void Physics::destroyed(Collider& c) { impl_->exitPairsOf(c); }

void Physics::add(Rigidbody& b) {
  Impl& m = *impl_;
  if (m.entryOf(b)) return;
  int index;
  if (!m.freeBodies.empty()) {
    index = m.freeBodies.back();
    m.freeBodies.pop_back();
  } else {
    index = int(m.bodies.size());
    m.bodies.emplace_back();
  }
  auto e = std::make_unique<BodyEntry>();
  e->rb = &b;
  e->object = &b.gameObject();
  e->index = index;
  m.bodies[size_t(index)] = std::move(e);
  b.entry_ = index;
  b.physicsId_ = id_;
  m.bodiesPending = true;
  // Colliders on this object or below it may now have a nearer body than the one they follow.
  m.markSubtreeForLookup(b.gameObject());
}

void Physics::remove(Rigidbody& b) {
  Impl& m = *impl_;
  BodyEntry* e = m.entryOf(b);
  if (!e) return;
  for (int ci : e->colliders)
    if (ColliderEntry* ce = m.colliders[size_t(ci)].get()) {
      ce->body = -1;  // already out of the compound
      ce->needsLookup = true;
      m.lookupsPending = true;
    }
  // Emptied because these colliders already have body = -1 and will be filed under another body,
  // or as scenery, at the next flush.
  e->colliders.clear();
  m.removeBodyFromWorld(*e);
  int index = e->index;
  // Triggers riding on the body look for a new one too.
  for (auto& ce : m.colliders)
    if (ce && ce->body == index) {
      // Triggers are missing from the body's part list, so the whole collider table has to be
      // searched for them.
      ce->needsLookup = true;
      m.lookupsPending = true;
    }
  m.bodies[size_t(index)].reset();
  m.freeBodies.push_back(index);
  b.entry_ = -1;
}

Rigidbody* Physics::attachedBody(const Collider& c) {
  Impl& m = *impl_;
  ColliderEntry* e = m.entryOf(c);
  if (!e) return nullptr;
  // The stored index may be out of date until the pending lookup has run, so it is settled before
  // answering.
  if (e->needsLookup) m.flush();
  return e->body >= 0 && m.bodies[size_t(e->body)] ? m.bodies[size_t(e->body)]->rb : nullptr;
}

bool Physics::isRegistered(const Collider& c) const { return impl_->entryOf(c) != nullptr; }

namespace {
struct SolidRay : btCollisionWorld::ClosestRayResultCallback {
  SolidRay(const btVector3& from, const btVector3& to) : ClosestRayResultCallback(from, to) {}
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    // Returning 1 leaves the closest hit as it was, so the ray passes through objects that do not
    // block.
    if (r.m_collisionObject->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) return 1;
    // For a compound Bullet passes the child number in the triangle index; a plain shape has no
    // such info and gives -1.
    child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    return ClosestRayResultCallback::addSingleResult(r, normalInWorldSpace);
  }
  int child = -1;
};
}  // namespace

bool Physics::raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit* hit) {
  prepareQueries();
  Vec3 dir = normalize(direction);
  // A direction of zero length hits nothing. The negated test also turns away a NaN distance.
  if (dir == Vec3{} || !(maxDistance > 0)) return false;
  btVector3 from = toBt(origin), to = toBt(origin + dir * maxDistance);
  SolidRay cb(from, to);
  impl_->dynamics.rayTest(from, to, cb);
  if (!cb.hasHit()) return false;
  if (hit) {
    hit->collider = impl_->colliderOf(cb.m_collisionObject, cb.child);
    hit->point = toVec(cb.m_hitPointWorld);
    hit->normal = normalize(toVec(cb.m_hitNormalWorld));
    // The fraction runs along a ray of length maxDistance: 0.25 of a 40 m ray is 10 m.
    hit->distance = float(cb.m_closestHitFraction) * maxDistance;
  }
  return true;
}

std::vector<Collider*> Physics::overlapSphere(Vec3 center, float radius) {
  prepareQueries();
  WorldShape probe;
  probe.kind = ShapeKind::Sphere;
  probe.center = center;
  // A negative radius is taken as 0, which makes the probe a single point.
  probe.radius = std::max(0.0f, radius);
  std::vector<Collider*> out;
  // Tests each registered collider against its current transform, triggers included, so the cost
  // grows with the number of colliders. Results come in table order, not by distance.
  for (auto& e : impl_->colliders)
    if (e && shapesOverlap(probe, e->collider->worldShape())) out.push_back(e->collider);
  return out;
}

// The cast gives null both when the world has no physics and when it runs a different kind.
Physics* physicsOf(World& world) { return dynamic_cast<Physics*>(WorldInternals::physics(world)); }

Physics* installPhysics(World& world) {
  // Created when first needed; a system that is already there is not replaced, whatever its type.
  if (!WorldInternals::physics(world)) WorldInternals::setPhysics(world, std::make_unique<Physics>(world));
  Physics* p = physicsOf(world);
  if (!p) {
    // Static, so the message appears once per run of the program, not once per world or component.
    static bool reported = false;
    if (!reported) log("physics: the world runs another physics system; physics components are ignored");
    reported = true;
  }
  return p;
}

}  // namespace engine
