// What the hunt lists and the sound switch show a player: a hunt won wears
// its stars in both lists (and only that hunt), a shut hunt its padlock, and
// the scripted menu's two sound buttons say which of them is in force.
#include <gtest/gtest.h>

#include "platform/audio.h"
#include "scripted/gameplay_script_handler.h"
#include "scripted_test_support.h"
#include "support/status_checks.h"

namespace {

const std::string kScripted = "MenuCanvas/LevelSelection/Levels/Level";
const std::string kSelection = "SelectionMenu/LevelSelection/Levels/Level";

class HuntBadgesTest : public scripted_test::Flow {
 protected:
  /// Wins hunt `level` through the level scene's complete panel.
  void win(int level) {
    EXPECT_TRUE(succeeded(w.prefs().setInt("SelectedLevel", level)));
    load("Level1");
    advance(2.5);
    ASSERT_NE(GamePlay_Script_Handler::gsh.get(), nullptr);
    GamePlay_Script_Handler::gsh->levelComplete_EventCall();
    advance(4.5);
    ASSERT_TRUE(shown("HUD/Complete"));
  }
};

}  // namespace

TEST_F(HuntBadgesTest, AWonHuntWearsItsStarsInBothListsAndAShutOneItsPadlock) {
  EXPECT_TRUE(succeeded(w.prefs().setInt("TotalLevel_Unlocked", 2)));
  win(2);  // the newest open hunt: it opens hunt 3
  load("ScriptedMenu");
  advance(2.1);
  ASSERT_TRUE(press("MenuCanvas/MainMenu/Play"));
  advance(0.1);
  struct Case {
    int hunt;
    bool stars, padlock;
  } cases[] = {{1, false, false}, {2, true, false}, {3, false, false}, {4, false, true}, {5, false, true}};
  for (const Case& c : cases) {
    std::string button = kScripted + std::to_string(c.hunt);
    EXPECT_EQ(shown(button + "/Stars"), c.stars) << "hunt " << c.hunt;
    EXPECT_EQ(shown(button + "/Lock"), c.padlock) << "hunt " << c.hunt;
  }

  load("MainMenu");
  advance(2.5);
  ASSERT_TRUE(press("SelectionMenu/Home/Hunts"));
  ASSERT_TRUE(press("SelectionMenu/SelectionPanel/Levels"));
  advance(0.1);
  for (int level = 0; level <= 5; ++level)
    EXPECT_EQ(shown(kSelection + std::to_string(level) + "/Stars"), level == 2) << "level " << level;
}

TEST_F(HuntBadgesTest, TheSoundButtonInForceIsLitAndChecked) {
  load("ScriptedMenu");
  advance(2.1);
  const std::string on = "MenuCanvas/MainMenu/SoundOn", off = "MenuCanvas/MainMenu/SoundOff";
  auto lit = [&](const std::string& b) { return shown(b + "/Check"); };
  EXPECT_TRUE(lit(on));
  EXPECT_FALSE(lit(off));
  ASSERT_TRUE(press(off));
  advance(0.05);
  EXPECT_FALSE(lit(on));
  EXPECT_TRUE(lit(off));
  EXPECT_NE(at(on)->getComponent<engine::Image>()->color, at(off)->getComponent<engine::Image>()->color);
  ASSERT_TRUE(press(on));
  advance(0.05);
  EXPECT_TRUE(lit(on));
  EXPECT_FALSE(lit(off));
}
