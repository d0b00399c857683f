// The minimap hides nothing a player hunts for: in both level kinds it is a
// round, see-through disc that sits wholly above the horizon, where far
// people and targets come into view.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/components/main_camera.h"
#include "platform/components/render_model.h"
#include "platform/interface/minimap_view.h"
#include "support/played_level.h"

namespace {

constexpr float kHeight = 720;

/// Where the ground 100 m ahead lies on screen (about where the world's ground
/// meets its backdrop, and far people walk), in reference pixels from the top.
float horizonFromTop(engine::World& w) {
  engine::Camera* camera = engine::mainCamera(w);
  engine::Vec3 look = camera->transform().forward();
  float pitchDown = std::asin(-look.y);
  float height = camera->transform().position().y;
  float below = pitchDown - std::atan(height / 100.0f);  // the far ground, under the view's centre
  float half = std::tan(camera->fieldOfView * engine::kDegToRad / 2);
  return kHeight / 2 - std::tan(below) / half * (kHeight / 2);
}

TEST(MinimapPlace, ARoundSeeThroughMapClearOfTheHorizon) {
  for (LevelChoice c : {LevelChoice{LevelKind::FirstFlow, 1}, LevelChoice{LevelKind::FirstFlow, 3},
                        LevelChoice{LevelKind::Scripted, 0}, LevelChoice{LevelKind::Scripted, 3}}) {
    SCOPED_TRACE(levelName(c.kind, c.number));
    PlayedLevel level(c.kind, c.number);
    // Past the loading screen and any cut scene (a first-flow level's wolves
    // would have killed the idle animal by then).
    level.play(c.kind == LevelKind::Scripted ? 10 : 3);
    std::vector<engine::MinimapView> maps = engine::minimapViews(level.w, {1280, kHeight});
    ASSERT_EQ(maps.size(), 1u);
    const engine::MinimapView& map = maps[0];
    float bottomFromTop = kHeight - map.rect.y;  // the rectangle's origin is bottom-left
    EXPECT_LT(bottomFromTop, horizonFromTop(level.w) - 4) << "the map reaches down over the horizon";
    ASSERT_NE(map.host, nullptr);
    if (auto* box = map.host->getComponent<engine::Image>()) {
      EXPECT_LE(box->color.a, 0.25f) << "the frame behind the map hides the world";
      EXPECT_FALSE(box->sprite.empty()) << "a square box frames the round map";
    }
  }
}

}  // namespace
