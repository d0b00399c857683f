/*
 * Builds one complete view per call by trying camera, player and origin in turn and returning at
 * the first that applies. The two fallbacks set just position and rotation, so they keep the
 * struct's default lens and clip planes.
 */
#include "platform/scene_view/view_point.h"

#include <algorithm>

#include "platform/components/render_model.h"
#include "platform/minimap/minimap_controller.h"
#include "platform/world.h"

namespace engine {

namespace {

constexpr Vec3 kBehindPlayer{0, 3.5f, -7};
constexpr Vec3 kOverview{0, 25, -35};

ViewPoint lookingAt(Vec3 from, Vec3 at) {
  ViewPoint v;
  v.position = from;
  v.rotation = Quat::lookRotation(normalize(at - from));
  return v;
}

}  // namespace

ViewPoint chooseViewPoint(const World& world) {
  const Camera* best = nullptr;
  for (Camera* c : world.findObjectsOfType<Camera>()) {
    if (!c->enabled() || c->getComponent<MinimapController>()) continue;
    if (!best || c->depth > best->depth) best = c;
  }
  if (best) {
    const Transform& t = best->transform();
    ViewPoint v;
    v.position = t.position();
    v.rotation = t.rotation();
    v.fieldOfView = std::clamp(best->fieldOfView, 5.0f, 170.0f);
    v.nearClip = std::max(best->nearClip, 0.01f);
    // Near is raised first, since far depends on it: 0 and 0 become 0.01 and 0.02.
    v.farClip = std::max(best->farClip, v.nearClip * 2);
    v.camera = best;
    return v;
  }
  if (GameObject* player = world.findWithTag("Player")) {
    const Transform& t = player->transform();
    Vec3 target = t.position() + Vec3{0, 1, 0};
    Vec3 flatForward = normalize(Vec3{t.forward().x, 0, t.forward().z});
    // A player facing straight up or down leaves no horizontal direction, so the world's forward
    // stands in.
    if (length(flatForward) < 0.5f) flatForward = Vec3::forward();
    Quat heading = Quat::lookRotation(flatForward);
    return lookingAt(t.position() + heading * kBehindPlayer, target);
  }
  return lookingAt(kOverview, {0, 0, 0});
}

}  // namespace engine
