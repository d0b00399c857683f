#include "platform/cameras/camera_clearance.h"

#include <algorithm>

#include "platform/game_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"

namespace engine {

namespace {

bool partOf(const GameObject& o, const GameObject* followed) {
  for (const GameObject* p = &o; p; p = p->transform().parent())
    if (p == followed) return true;
  return false;
}

bool touchesScenery(Physics& physics, Vec3 at, const GameObject* followed) {
  for (Collider* c : physics.overlapSphere(at, kCameraClearance * 0.5f))
    if (!c->isTrigger && !partOf(c->gameObject(), followed)) return true;
  return false;
}

}  // namespace

Vec3 clearCameraPosition(World& world, Vec3 look, Vec3 wanted, const GameObject* followed) {
  Physics* physics = physicsOf(world);
  Vec3 way = wanted - look;
  float length = engine::length(way);
  if (!physics || length < 1e-4f) return wanted;
  Vec3 dir = way / length;
  float at = length;
  float travelled = 0;
  // A few hops past the followed object's own colliders.
  for (int hop = 0; hop < 4 && travelled < length; ++hop) {
    RaycastHit hit;
    if (!physics->raycast(look + dir * travelled, dir, length - travelled, &hit)) break;
    if (!hit.collider || !partOf(hit.collider->gameObject(), followed)) {
      at = std::max(0.0f, travelled + hit.distance - kCameraClearance);
      break;
    }
    travelled += hit.distance + 0.05f;
  }
  // Grazing a wall (or just beside one), the camera can still touch it: step
  // closer until it stands clear.
  while (at > 0 && touchesScenery(*physics, look + dir * at, followed)) at = std::max(0.0f, at - kCameraClearance);
  return at >= length ? wanted : look + dir * at;
}

}  // namespace engine
