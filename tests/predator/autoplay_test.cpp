// The autoplay plays levels of "GamePlay" to their success panel headless,
// telling the goal counter as it falls.
#include <gtest/gtest.h>

#include <string>

#include "facts/level_table.h"
#include "level_world.h"
#include "support/status_checks.h"

namespace {

class AutoplayWins : public ::testing::TestWithParam<int>, public LevelWorld {};

TEST_P(AutoplayWins, LevelToItsSuccessPanel) {
  const int level = GetParam();
  open(level, /*autoplay=*/true);
  const int goal = gp->countEnemies;
  double end = w.time().time + 120;
  while (!active("Canvas/WinLevelUp") && w.time().time < end) w.runFrame();
  w.runFrame();  // the panel opens after the frame's updates; the report follows

  ASSERT_TRUE(active("Canvas/WinLevelUp")) << "level " << level << " not won; counter at " << gp->countEnemies;
  EXPECT_FALSE(health().isDead);
  EXPECT_FALSE(active("Canvas/WinFailed"));
  EXPECT_TRUE(log.contains("autoplay: level " + std::to_string(level) + " goal " + std::to_string(goal)));
  for (int left = goal - 1; left >= 0; --left)
    EXPECT_TRUE(log.contains("autoplay: goal " + std::to_string(left))) << left;
  EXPECT_TRUE(log.contains("autoplay: level " + std::to_string(level) + " won"));
}

// Every level of the first flow.
INSTANTIATE_TEST_SUITE_P(Levels, AutoplayWins, ::testing::Range(1, game::level_table::kLevelCount + 1));

// Started outside the level scene, the autoplay opens the stored level itself.
TEST(Autoplay, OpensTheLevelWhenStartedElsewhere) {
  LevelWorld lw;
  EXPECT_TRUE(succeeded(lw.w.prefs().setInt("CurrentLevel", 0)));
  game::predator::installAutoplay(lw.w);
  ASSERT_TRUE(succeeded(lw.w.loadSceneNow("Loading")));
  lw.w.runFrames(3);
  EXPECT_EQ(lw.w.activeSceneName(), "GamePlay");
  EXPECT_EQ(lw.w.prefs().getInt("CurrentLevel", 0), 1);
}

}  // namespace
