/*
 * One pass serves both rules: a tagged camera returns at once, while `best` tracks the fallback,
 * strict `>` keeping the earlier on ties.
 */
#include "platform/main_camera.h"

#include "platform/render_model.h"
#include "platform/world.h"

namespace engine {

Camera* mainCamera(const World& world) {
  Camera* best = nullptr;
  for (Camera* c : world.findObjectsOfType<Camera>()) {
    if (!c->enabled()) continue;
    if (c->gameObject().compareTag("MainCamera")) return c;
    if (!best || c->depth > best->depth) best = c;
  }
  return best;
}

}  // namespace engine
