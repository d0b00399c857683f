#pragma once
// Inside of Physics: the Bullet worlds and the tables that tie components to
// Bullet objects. Private to src/platform/physics/*.cpp.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/handle.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"

namespace engine {

inline btVector3 toBt(Vec3 v) { return {v.x, v.y, v.z}; }
inline Vec3 toVec(const btVector3& v) { return {float(v.x()), float(v.y()), float(v.z())}; }
inline btQuaternion toBt(Quat q) { return {q.x, q.y, q.z, q.w}; }
inline Quat toQuat(const btQuaternion& q) { return {float(q.x()), float(q.y()), float(q.z()), float(q.w())}; }
inline btTransform poseOf(const WorldShape& s) { return btTransform(toBt(s.rotation), toBt(s.center)); }

/// A Bullet shape for a placed shape (size only; placement goes in the transform).
std::unique_ptr<btCollisionShape> makeBulletShape(const WorldShape& s);

// Tags in btCollisionObject::getUserIndex2() telling what getUserIndex() indexes.
enum ObjectTag { kTagCollider = 1, kTagBody = 2 };

/// How far beyond a moving collider its broadphase bounds reach.
constexpr float kLooseMargin = 0.75f;

struct ColliderEntry {
  Collider* collider = nullptr;
  GameObject* object = nullptr;
  int index = -1;
  uint64_t serial = 0;
  bool trigger = false;
  bool controller = false;
  int body = -1;                     // attached body entry, -1 for scenery
  bool needsLookup = true;           // attachment must be (re)computed
  GameObject* parentSeen = nullptr;  // the object's parent at the last lookup
  bool onMover = false;              // under an agent or controller: never baked into the ground grid
  int moves = 0;                     // times scenery was seen moving
  bool moving = false;               // scenery that keeps moving: not baked either
  WorldShape shape;                  // world shape as last synced
  Aabb aabb;
  bool placed = false;      // shape holds a real value
  bool sensorDirty = true;  // sensor proxy bounds need refreshing (a collider on a body, or moved by its controller)
  // Loose bounds handed to the broadphases: moving things only update them
  // when they leave them, instead of every step.
  Aabb looseMain, looseSensor;
  std::unique_ptr<btCollisionShape> btShape;    // scenery and controllers
  std::unique_ptr<btCollisionObject> btObject;  // scenery and controllers
  btBroadphaseProxy* sensor = nullptr;
  bool baked() const { return !trigger && !controller && body < 0 && !onMover && !moving; }
};

struct BodyEntry {
  Rigidbody* rb = nullptr;
  GameObject* object = nullptr;
  int index = -1;
  std::vector<int> colliders;           // solid colliders in the compound, child order
  std::vector<WorldShape> childShapes;  // their shapes in the body's frame
  std::vector<std::unique_ptr<btCollisionShape>> childBt;
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btRigidBody> body;
  bool needsRebuild = true;
  bool inWorld = false;
  bool kinematic = false;
  float mass = 1, drag = -1, angularDrag = -1;
  bool gravity = true, freeze = false;
  Vec3 writtenPos{};
  Quat writtenRot{};
  bool written = false;
  bool badMassReported = false;
};

/// A pair that overlapped at the last step.
struct TrackedPair {
  uint64_t lo = 0, hi = 0;  // serials, lo < hi
  Ref<Collider> a, b;       // the colliders with serial lo and hi
  bool entered = false;     // Enter (or a Stay) was delivered
};

struct Physics::Impl {
  explicit Impl(Physics& self);
  ~Impl();

  Physics& self;
  World& world;
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld dynamics{&dispatcher, &broadphase, &solver, &config};

  // Every enabled collider has a proxy here; pairs with a trigger are kept.
  struct SensorFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;
  } sensorFilter;
  btHashedOverlappingPairCache sensorPairs;
  btDbvtBroadphase sensors{&sensorPairs};

  std::vector<std::unique_ptr<ColliderEntry>> colliders;
  std::vector<int> freeColliders;
  // Per collider slot: 1 when it follows a body (its bounds change in the
  // step, so the trigger pass refreshes them); a byte each, so that pass
  // reads no other entry.
  std::vector<uint8_t> followsBody;
  std::vector<std::unique_ptr<BodyEntry>> bodies;
  std::vector<int> freeBodies;
  uint64_t nextSerial = 1;
  bool lookupsPending = false;
  bool bodiesPending = false;
  uint64_t sceneryVersion = 1;
  uint64_t scenerySyncedFrame = ~0ull;

  std::vector<TrackedPair> pairs;  // sorted by (lo, hi)
  bool delivering = false;

  StepTimes times;

  // registration
  ColliderEntry* entryOf(const Collider& c) const;
  BodyEntry* entryOf(const Rigidbody& b) const;
  void markSubtreeForLookup(GameObject& root);
  void flush();
  void lookup(ColliderEntry& e);
  void detachRepresentation(ColliderEntry& e);
  void attachRepresentation(ColliderEntry& e);
  void buildBody(BodyEntry& b);
  void removeBodyFromWorld(BodyEntry& b);
  void addBodyToWorld(BodyEntry& b);
  // per step
  void syncScenery();
  void syncBodies(float dt);
  void writeBack();
  void refreshSensors();
  void refreshSensorBounds(ColliderEntry& e);
  void deliverTriggers();
  void exitPairsOf(Collider& c);
  void moveInMainWorld(ColliderEntry& e);
  void wakeBodiesNear(const Aabb& box);
  // queries
  Collider* colliderOf(const btCollisionObject* o, int childIndex) const;
};

}  // namespace engine
