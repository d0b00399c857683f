#include "platform/scene_view/blob_shadows.h"

#include <algorithm>
#include <cmath>

#include "platform/components/render_model.h"
#include "platform/scene_view/model_library.h"
#include "platform/world.h"

namespace engine {

namespace {

struct GroundTile {
  const Transform* transform;
  float halfExtent;  // in the tile's local units
  float top;
};

}  // namespace

void collectBlobShadows(const World& world, std::vector<BlobShadow>& out) {
  std::vector<MeshRenderer*> renderers = world.findObjectsOfType<MeshRenderer>();
  std::vector<GroundTile> tiles;
  for (MeshRenderer* r : renderers) {
    if (!r->enabled()) continue;
    const Model& m = builtInModel(r->mesh);
    if (m.rig != ModelRig::Ground) continue;
    tiles.push_back({&r->transform(), std::max(m.boundsMax.x, m.boundsMax.z), r->transform().position().y});
  }
  for (MeshRenderer* r : renderers) {
    if (!r->enabled() || !r->castShadows) continue;
    const Model& m = builtInModel(r->mesh);
    if (m.shadowRadius <= 0 || m.rig == ModelRig::Ground || m.rig == ModelRig::Water || m.rig == ModelRig::Sky)
      continue;
    const Transform& t = r->transform();
    Vec3 scale = t.lossyScale();
    Vec3 at = t.position();
    float bottom = at.y + m.boundsMin.y * std::fabs(scale.y);
    float ground = bottom;
    bool found = false;
    for (const GroundTile& tile : tiles) {
      if (tile.top > bottom + 0.25f) continue;  // a tile above us is a roof or a ledge, not our floor
      Vec3 local = tile.transform->inverseTransformPoint(at);
      if (std::fabs(local.x) > tile.halfExtent || std::fabs(local.z) > tile.halfExtent) continue;
      if (!found || tile.top > ground) ground = tile.top, found = true;
    }
    float radius = m.shadowRadius * std::max(std::fabs(scale.x), std::fabs(scale.z));
    float height = std::max(0.0f, bottom - ground);
    // Big things (walls, scaled boxes) get fainter discs: a dark lake under
    // a building reads as a hole, not a shadow.
    float strength = std::clamp(1 - height / (3 * radius + 2), 0.0f, 1.0f) * 0.55f * std::min(1.0f, 2.5f / radius);
    if (strength <= 0.01f) continue;
    float spread = 1 + 0.3f * height / (radius + 1);
    Vec3 forward = t.forward();
    forward.y = 0;
    forward = length(forward) > 1e-4f ? normalize(forward) : Vec3::forward();
    Vec3 across{forward.z, 0, -forward.x};
    float halfAcross = radius, halfAlong = radius;
    bool moving = m.rig == ModelRig::Biped || m.rig == ModelRig::Quadruped || m.rig == ModelRig::Vehicle ||
                  m.rig == ModelRig::Wheeled;
    if (moving) {
      // The footprint's shape, a little wider than the body, never thinner than half the disc.
      halfAcross = std::max(0.5f * radius, 0.65f * (m.boundsMax.x - m.boundsMin.x) * std::fabs(scale.x));
      halfAlong = std::max(0.5f * radius, 0.5f * (m.boundsMax.z - m.boundsMin.z) * std::fabs(scale.z));
    }
    Vec3 centre{at.x, ground + 0.02f, at.z};
    // Under the middle of a long body (a person's feet are its middle).
    if (moving && m.rig != ModelRig::Biped)
      centre = centre + forward * (0.5f * (m.boundsMax.z + m.boundsMin.z) * std::fabs(scale.z));
    out.push_back({centre, std::max(halfAcross, halfAlong) * spread, across * (halfAcross * spread),
                   forward * (halfAlong * spread), strength});
  }
}

}  // namespace engine
