/*
 * Projects markers onto a flat map around the target and hangs the camera over it. blips and
 * lateUpdate derive the heading alike, so icons and camera picture turn together.
 */
#include "platform/minimap/minimap_controller.h"

#include <cmath>

#include "platform/cameras/camera_math.h"
#include "platform/components/render_model.h"
#include "platform/reflection.h"

namespace engine {

void MinimapController::reflect(TypeBuilder<MinimapController>& t) {
  t.field("target", &MinimapController::target)
      .field("zoom", &MinimapController::zoom)
      .field("rotateWithTarget", &MinimapController::rotateWithTarget)
      .field("height", &MinimapController::height)
      .operation("setZoom", &MinimapController::setZoom);
}

std::vector<MinimapBlip> MinimapController::blips() const {
  std::vector<MinimapBlip> out;
  GameObject* centre = target.get();
  if (!centre) return out;
  Vec3 origin = centre->transform().position();
  float heading = rotateWithTarget ? headingOf(centre->transform()) : 0;
  // Undoes the target's heading: at heading 90 and zoom 60, a marker 30 units along +X lands at
  // (0, 0.5), straight up the map.
  Quat toMap = Quat::angleAxis(-heading, Vec3::up());
  // zoom is a public field that can be set without setZoom, so the minimum is applied again before
  // dividing.
  float range = zoom < 1 ? 1 : zoom;
  for (MinimapMarker* m : world().findObjectsOfType<MinimapMarker>()) {
    if (!m->visibleOnMap()) continue;
    Vec3 local = toMap * (m->transform().position() - origin);
    Vec2 p{local.x / range, local.z / range};
    float r = std::sqrt(p.x * p.x + p.y * p.y);
    bool rim = r > 1;
    if (rim) p = {p.x / r, p.y / r};
    out.push_back(MinimapBlip{Ref<MinimapMarker>(m), p, rim, m->icon, m->color, m->size, m->opacity()});
  }
  return out;
}

void MinimapController::lateUpdate() {
  // Must precede the use of centre, which is dereferenced without a check.
  if (missingTarget_.check(!target, *this, "no follow target")) return;
  GameObject* centre = target.get();
  if (!getComponent<Camera>()) return;
  Vec3 above = centre->transform().position() + Vec3::up() * height;
  float heading = rotateWithTarget ? headingOf(centre->transform()) : 0;
  transform().setPosition(above);
  // Pitch 90 looks straight down, and the yaw puts the heading at the top of the picture.
  transform().setRotation(Quat::euler({90, heading, 0}));
}

}  // namespace engine
