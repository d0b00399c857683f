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

}  // namespace

Vec3 clearCameraPosition(World& world, Vec3 look, Vec3 wanted, const GameObject* followed) {
  Physics* physics = physicsOf(world);
  Vec3 way = wanted - look;
  float length = engine::length(way);
  if (!physics || length < 1e-4f) return wanted;
  Vec3 dir = way / length;
  float travelled = 0;
  // A few hops past the followed object's own colliders.
  for (int hop = 0; hop < 4 && travelled < length; ++hop) {
    RaycastHit hit;
    if (!physics->raycast(look + dir * travelled, dir, length - travelled, &hit)) return wanted;
    if (!hit.collider || !partOf(hit.collider->gameObject(), followed)) {
      float at = std::max(0.0f, travelled + hit.distance - kCameraClearance);
      return look + dir * at;
    }
    travelled += hit.distance + 0.05f;
  }
  return wanted;
}

}  // namespace engine
