// Losing the window's focus pauses a running level through its own pause.
#include <gtest/gtest.h>

#include "game_module.h"
#include "platform/ad_services/ads.h"
#include "platform/controls/focus_pause.h"
#include "platform/runtime/runtime.h"
#include "platform/services/services.h"
#include "platform/world.h"
#include "support/status_checks.h"
#include "support/temp_dir.h"

namespace {

// Boots the game module into a named scene and calls pauseLevelOnFocusLoss() on its live world,
// then checks the returned flag, the pause panel and the time scale. Booted declares data before
// runtime, so the directory exists before boot() gets its path and is destroyed only after the
// runtime.
struct Booted {
  TempDir data;
  engine::GameRuntime runtime{game::gameModule()};
  explicit Booted(const char* scene) { EXPECT_TRUE(succeeded(runtime.boot({data.path().string(), "", scene}))); }
  engine::World& world() { return runtime.world(); }
  bool active(const char* path) {
    // A path that finds nothing also counts as not active, so the false checks before a pause gain
    // their meaning from the true ones after it.
    engine::GameObject* o = world().findByPath(path);
    return o && o->activeInHierarchy();
  }
};

TEST(FocusPause, TheFirstFlowsLevelOpensItsPausePanelOnceWithoutAnAdvert) {
  Booted game("MainMenu");  // the menu brings the ad controller
  game.world().loadScene("GamePlay");
  game.world().runFrames(10);
  ASSERT_FALSE(game.active("Canvas/WinPause"));
  auto advertAsks = [&] {
    return game.world().services().get<engine::AdServices>().countRequests(engine::AdKind::Video, "isReady") +
           game.world().services().get<engine::AdServices>().countRequests(engine::AdKind::Interstitial, "isLoaded");
  };
  // Loading and running the level may already have asked for adverts, so only a rise above this
  // count would fail.
  const int asked = advertAsks();
  EXPECT_TRUE(engine::pauseLevelOnFocusLoss(game.world()));
  EXPECT_TRUE(game.active("Canvas/WinPause"));
  EXPECT_LT(game.world().timeScale(), 0.01f);
  EXPECT_EQ(advertAsks(), asked) << "the player turned away: no video";
  EXPECT_FALSE(engine::pauseLevelOnFocusLoss(game.world())) << "already paused: nothing more";
}

TEST(FocusPause, TheScriptedLevelPausesAndFreezes) {
  Booted game("Level1");
  game.world().runFor(2.5);
  ASSERT_FALSE(game.active("HUD/Pause"));
  EXPECT_TRUE(engine::pauseLevelOnFocusLoss(game.world()));
  // This level's panel is checked only after two more frames, unlike the first flow's, which must
  // be open as soon as the call returns.
  game.world().runFrames(2);
  EXPECT_TRUE(game.active("HUD/Pause"));
  EXPECT_LT(game.world().timeScale(), 0.01f);
}

TEST(FocusPause, MenusAreLeftAlone) {
  Booted game("MainMenu");
  game.world().runFrames(10);
  EXPECT_FALSE(engine::pauseLevelOnFocusLoss(game.world()));
  EXPECT_EQ(game.world().timeScale(), 1);
}

}  // namespace
