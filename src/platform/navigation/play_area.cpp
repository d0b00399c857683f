/*
 * Fences in a rectangle of ground. awake() builds the wall colliders once from the fields, so a
 * later change to the corners leaves the walls where they are, though the bounds that
 * fixedUpdate() checks do move. Each physics step then returns tagged players that got past the
 * walls or fell too deep.
 */
#include "platform/navigation/play_area.h"

#include <algorithm>

#include "platform/navigation/nav_agent.h"
#include "platform/physics/collider.h"
#include "platform/reflection.h"
#include "platform/world.h"

namespace engine {

void PlayArea::reflect(TypeBuilder<PlayArea>& t) {
  t.field("min", &PlayArea::min)
      .field("max", &PlayArea::max)
      .field("wallHeight", &PlayArea::wallHeight)
      .field("wallThickness", &PlayArea::wallThickness)
      .field("fallDepth", &PlayArea::fallDepth);
}

// std::clamp needs its lower bound first, so corners given in swapped order are sorted here.
Vec3 PlayArea::clamp(Vec3 p) const {
  return {std::clamp(p.x, std::min(min.x, max.x), std::max(min.x, max.x)), p.y,
          std::clamp(p.z, std::min(min.z, max.z), std::max(min.z, max.z))};
}

void PlayArea::awake() {
  // The walls sit on this object in world axes: it stays at the origin.
  transform().setPosition({});
  transform().setRotation(Quat::identity());
  const float w = wallThickness, h = wallHeight;
  const float midX = (min.x + max.x) / 2, midZ = (min.z + max.z) / 2;
  // Widened by both wall thicknesses to close the corners: 100 across with walls of 4 gives 108.
  const float spanX = max.x - min.x + 2 * w, spanZ = max.z - min.z + 2 * w;
  // The foot lies 1 below the ground: height 40 on ground 0 spans -1 to 39.
  const float y = min.y + h / 2 - 1;
  const struct {
    Vec3 center, size;
  } walls[] = {
      {{midX, y, max.z + w / 2}, {spanX, h, w}},  // far side in +z
      {{midX, y, min.z - w / 2}, {spanX, h, w}},
      {{max.x + w / 2, y, midZ}, {w, h, spanZ}},
      {{min.x - w / 2, y, midZ}, {w, h, spanZ}},
  };
  for (const auto& wall : walls) {
    auto* box = gameObject().addComponent<BoxCollider>();
    box->center = wall.center;
    box->size = wall.size;
  }
}

void PlayArea::fixedUpdate() {
  for (GameObject* player : world().findGameObjectsWithTag("Player")) {
    Vec3 p = player->transform().position();
    if (contains(p) && p.y >= min.y - fallDepth) continue;
    // A step inside the edge, clear of the walls.
    constexpr float kMargin = 1.5f;
    Vec3 back{std::clamp(p.x, min.x + kMargin, max.x - kMargin), p.y,
              std::clamp(p.z, min.z + kMargin, max.z - kMargin)};
    // Only a fallen player changes height; one that left sideways keeps its own.
    if (back.y < min.y - fallDepth) back.y = min.y + 0.5f;
    if (auto* agent = player->getComponent<NavMeshAgent>()) agent->warp(back);
    player->transform().setPosition(back);
  }
}

}  // namespace engine
