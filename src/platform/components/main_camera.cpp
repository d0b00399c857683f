/*
 * Searches the enabled cameras once: a tagged one ends the search, otherwise the highest depth
 * wins.
 */
#include "platform/components/main_camera.h"

#include "platform/components/render_model.h"
#include "platform/world.h"

namespace engine {

Camera* mainCamera(const World& world) {
  static const TagId kMainCamera{"MainCamera"};
  Camera* best = nullptr;
  for (Camera* c : world.findObjectsOfType<Camera>()) {
    if (!c->enabled()) continue;
    if (c->gameObject().compareTag(kMainCamera)) return c;
    // Strictly greater, so the first found keeps a tie.
    if (!best || c->depth > best->depth) best = c;
  }
  return best;
}

}  // namespace engine
