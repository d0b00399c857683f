// The first flow's buttons click: menus, store, level icons made at run
// time and the level's panels, each press one click.
#include "audio/button_click_sounds.h"

#include <gtest/gtest.h>

#include "support/shipped_game.h"
#include "support/status_checks.h"

namespace {

using FirstFlowClicks = ShippedGameTest;

int clicks(engine::World& w) {
  int n = 0;
  for (const engine::OneShotRecord& r : w.audio().oneShots()) n += r.clip == game::audio::kButtonClick;
  return n;
}

TEST_F(FirstFlowClicks, EveryPressOfAButtonClicksOnce) {
  struct Case {
    const char* scene;
    const char* button;
  };
  // The store clicks through its own touch sound.
  for (const Case& c :
       {Case{"MainMenu", "MainMenuCanvas/MainPanel/Rate"}, Case{"MainMenu", "MainMenuDialogs/Rate/Box/Later"},
        Case{"GamePlay", "Canvas/MobileInput/Pause"}, Case{"LevelSelection", "Canvas/Levels/First"}}) {
    SCOPED_TRACE(c.scene);
    ASSERT_TRUE(succeeded(w.loadSceneNow(c.scene)));
    w.runFrames(2);  // icons made at start are hooked on the next frame
    int before = clicks(w);
    engine::GameObject* o = w.findByPath(c.button);
    ASSERT_NE(o, nullptr) << c.button;
    // A button there, or the first one below it (level icons are made at start).
    auto buttons = o->getComponentsInChildren<engine::Button>(true);
    ASSERT_FALSE(buttons.empty()) << c.button;
    buttons.front()->onClick.invoke();
    EXPECT_EQ(clicks(w), before + 1);
  }
}

}  // namespace
