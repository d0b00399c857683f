// A bite on the animal shows where it came from, wherever the wolf stands:
// a marker at the screen edge toward it, and its minimap icon standing out.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "facts/game_tags.h"
#include "level_world.h"
#include "platform/minimap/minimap_controller.h"
#include "platform/minimap/minimap_marker.h"
#include "platform/npc/npc_controller.h"
#include "platform/components/render_model.h"
#include "platform/components/main_camera.h"
#include "platform/components/ui.h"
#include "support/found.h"

namespace {

using engine::Vec3;

class HitMarkers : public ::testing::Test, public LevelWorld {
 protected:
  /// Level 3 with one wolf left, the camera settled behind the animal.
  engine::GameObject& levelWithOneWolf() {
    open(3);
    for (int i = 0; i < 60; ++i) w.runFrame();
    engine::GameObject* wolf = nullptr;
    for (engine::GameObject* o : w.findGameObjectsWithTag(game::tags::Wolf)) {
      if (!o->activeInHierarchy()) continue;
      if (!wolf)
        wolf = o;
      else
        o->setActive(false);
    }
    return found(wolf, "active wolf");
  }
  float cameraHeading() {
    Vec3 look = engine::mainCamera(w)->transform().forward();
    return std::atan2(look.x, look.z) * engine::kRadToDeg;
  }
  /// Runs frames until the animal loses health (at most 3 s); true when it did.
  bool untilBitten() {
    float before = health().currentHealth;
    for (int i = 0; i < 180; ++i) {
      w.runFrame();
      if (health().currentHealth < before - 1) return true;
    }
    return false;
  }
  float iconSize(const engine::GameObject& who) {
    for (const engine::MinimapBlip& b : w.findObjectOfType<engine::MinimapController>()->blips())
      if (b.marker && &b.marker->gameObject() == &who) return b.size;
    return 0;
  }
};

TEST_F(HitMarkers, ABiteFromAnySideMarksThatEdgeAndTheMinimap) {
  struct Case {
    float bearing;        // where the wolf stands, degrees from the camera's view (90 = right)
    const char* edge;     // the screen edge the marker must sit on...
    engine::UiRect band;  // ...this strip along it (reference pixels, origin bottom-left)
  };
  const Case cases[] = {{180, "bottom", {0, 0, 1280, 120}},
                        {90, "right", {1160, 0, 120, 720}},
                        {-90, "left", {0, 0, 120, 720}},
                        {0, "top", {0, 600, 1280, 120}}};
  for (const Case& c : cases) {
    engine::GameObject& wolf = levelWithOneWolf();
    const float normalIcon = iconSize(wolf);
    Vec3 at = predator().transform().position() +
              engine::Quat::angleAxis(cameraHeading() + c.bearing, Vec3::up()) * Vec3{0, 0, 1.6f};
    placeAt(wolf, at);
    ASSERT_TRUE(untilBitten()) << c.edge << ": the wolf never bit";
    w.runFrame();

    engine::GameObject* shown = w.findByPath("Canvas/HitMarker/Edge");
    ASSERT_TRUE(shown && shown->activeInHierarchy()) << c.edge << ": no marker after the bite";
    engine::GameObject& marker = *shown;
    engine::UiRect r = engine::screenRect(marker);  // reference pixels, origin bottom-left
    float x = r.x + r.w / 2, y = r.y + r.h / 2;
    std::string where =
        std::string(c.edge) + " (marker at " + std::to_string(int(x)) + ", " + std::to_string(int(y)) + ")";
    EXPECT_TRUE(c.band.contains(x, y)) << where;
    EXPECT_GT(iconSize(wolf), normalIcon * 1.5f) << where << ": the biter stands out on the minimap";

    // Once the wolf is gone the marker fades and the icon is plain again.
    wolf.getComponent<engine::NpcController>()->clearTarget();
    placeAt(wolf, at + Vec3{40, 0, 40});
    wolf.setActive(false);
    for (int i = 0; i < 150; ++i) w.runFrame();
    EXPECT_FALSE(marker.activeInHierarchy()) << c.edge << ": the marker stays";
    EXPECT_EQ(wolf.getComponent<engine::MinimapMarker>()->size, normalIcon) << c.edge << ": the icon stays big";
  }
}

}  // namespace
