// A scripted level's cut scene shows the world alone: the goal counter, the
// clock and the minimap wait until the objective shows.
#include <gtest/gtest.h>

#include "platform/interface/minimap_view.h"
#include "support/played_level.h"

namespace {

TEST(CutSceneHud, TheCounterClockAndMinimapWaitForTheObjective) {
  struct Case {
    int level;
    bool cutScene;
  };
  for (Case c : {Case{1, true}, Case{3, true}, Case{0, false}}) {
    SCOPED_TRACE(levelName(LevelKind::Scripted, c.level));
    PlayedLevel level(LevelKind::Scripted, c.level, false);
    const std::string hud = "Levels/Level" + std::to_string(c.level) + "/HUD";
    auto shown = [&](const std::string& path) {
      engine::GameObject* o = level.w.findByPath(path);
      return o && o->activeInHierarchy();
    };
    level.play(3);  // past the loading screen: the cut scene plays, or the objective is up
    EXPECT_EQ(shown(hud), !c.cutScene) << "the counter and the clock";
    EXPECT_EQ(engine::minimapViews(level.w, {1280, 720}).empty(), c.cutScene) << "the minimap";
    level.play(7);  // the shot is over, the objective up
    EXPECT_TRUE(shown(hud));
    EXPECT_FALSE(engine::minimapViews(level.w, {1280, 720}).empty());
  }
}

}  // namespace
