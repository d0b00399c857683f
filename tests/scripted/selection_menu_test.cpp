// The selection menu of the "MainMenu" scene: coin bank seeding, panels,
// lock overlays, level start, control scheme and the loading bar.
#include <gtest/gtest.h>

#include "frontend/main_menu_script_handler.h"
#include "scripted_test_support.h"
#include "support/status_checks.h"

using scripted_test::Flow;

namespace {

// Opens the "MainMenu" scene, moves through its panels by button or handler call, and checks
// overlays, preferences and the pending scene load. Levels are numbered from 0 here, and the
// stored unlock is the last open index, not a count: 2 opens buttons 0, 1 and 2. It has its own
// key, TotalLevelsUnlocked, apart from the scripted menu's TotalLevel_Unlocked.
const std::string R = "SelectionMenu";

class SelectionMenu : public Flow {
 protected:
  // Gets past the start-up delay but not the loading bar, which needs 167 frames against the 126
  // or so in 2.1 s.
  void open() {
    load("MainMenu");
    w.runFor(2.1);
  }
  // Looks the component up on each call, so it follows the scene when a test opens it again.
  MainMenuScriptHandler& menu() { return *at(R)->getComponent<MainMenuScriptHandler>(); }
  // Asks whether the overlay is active in the hierarchy, so it means something only while the
  // level panel is open; under a hidden panel a locked level reads as unlocked.
  bool locked(int i) { return shown(R + "/LevelSelection/Levels/Level" + std::to_string(i) + "/Lock"); }
};

}  // namespace

TEST_F(SelectionMenu, EveryStartSetsTheCoinBankTo100) {
  for (int stored : {0, 7, 5000}) {
    // Stored before open(), since it is the scene's start that overwrites the bank, whether the
    // old value was lower or higher.
    EXPECT_TRUE(succeeded(w.prefs().setInt("TotalCoinsEarned", stored)));
    open();
    EXPECT_EQ(pref("TotalCoinsEarned", -1), 100) << "stored " << stored;
    for (const char* text : {"/Home/Coins/Amount", "/LevelSelection/Coins/Amount", "/SelectionPanel/Coins/Amount"})
      EXPECT_EQ(textAt(R + text), "100") << text;
  }
}

TEST_F(SelectionMenu, OnlyTheTrainingLevelIsOpenWithoutAStoredUnlock) {
  open();
  ASSERT_TRUE(press(R + "/Home/Hunts"));
  ASSERT_TRUE(press(R + "/SelectionPanel/Levels"));
  EXPECT_TRUE(shown(R + "/LevelSelection"));
  EXPECT_FALSE(shown(R + "/SelectionPanel"));
  EXPECT_FALSE(locked(0));
  for (int i = 1; i < 6; ++i) EXPECT_TRUE(locked(i)) << i;

  // The press itself succeeds: a locked button stays interactable here and the handler ignores the
  // choice, unlike in the scripted menu.
  ASSERT_TRUE(press(R + "/LevelSelection/Levels/Level3"));  // locked: nothing happens
  EXPECT_FALSE(w.sceneLoadPending());
  EXPECT_FALSE(shown(R + "/LoadingOverlay"));

  ASSERT_TRUE(press(R + "/LevelSelection/Levels/Level0"));
  EXPECT_TRUE(shown(R + "/LoadingOverlay"));
  // The default of -1 tells a stored level 0 from nothing stored.
  EXPECT_EQ(pref("SelectedLevel", -1), 0);
  w.runFrames(1);
  EXPECT_EQ(w.activeSceneIndex(), 1);
}

TEST_F(SelectionMenu, StoredUnlockOpensButtonsUpToItInclusive) {
  struct Case {
    int stored;
    int lastOpen;
  } cases[] = {{2, 2}, {5, 5}, {40, 5}, {-3, 0}};
  // 40 is capped at the last button, 5. For -3 the sign alone decides, so its lastOpen is not
  // consulted.
  for (const Case& c : cases) {
    w.services().setPrefs(nullptr);
    EXPECT_TRUE(succeeded(w.prefs().setInt("TotalLevelsUnlocked", c.stored)));
    open();
    menu().showLevelSelection();
    // A negative count stops the refresh: the scene's overlays stay, button 0's included.
    for (int i = 0; i < 6; ++i)
      EXPECT_EQ(locked(i), c.stored < 0 || i > c.lastOpen) << "stored " << c.stored << ", button " << i;
  }
}

TEST_F(SelectionMenu, IndexOutsideTheButtonsIsLoggedAndIgnored) {
  open();
  menu().showLevelSelection();
  engine::LogCapture log;
  for (int bad : {-1, 6, 1000}) menu().selectLevel(bad);
  EXPECT_TRUE(log.contains("selectLevel: no level button 6 (the menu has 6)"));
  EXPECT_EQ(log.lines.size(), 3u);
  EXPECT_FALSE(w.sceneLoadPending());
  EXPECT_EQ(pref("SelectedLevel", -1), -1);
}

TEST_F(SelectionMenu, BackStepsFromLevelsToSelectionToHome) {
  open();
  // Goes straight from home to the levels, yet Back still leads to the selection panel: the steps
  // follow the panels, not the way taken.
  menu().showLevelSelection();
  ASSERT_TRUE(press(R + "/LevelSelection/Back"));
  EXPECT_TRUE(shown(R + "/SelectionPanel"));
  EXPECT_FALSE(shown(R + "/LevelSelection"));
  ASSERT_TRUE(press(R + "/SelectionPanel/Back"));
  EXPECT_TRUE(shown(R + "/Home"));
  EXPECT_FALSE(shown(R + "/SelectionPanel"));
  menu().backFromLevelSelection();  // on the home panel: nothing
  EXPECT_TRUE(shown(R + "/Home"));
  EXPECT_FALSE(menu().inSelectionScene || menu().inLevelSelection);
}

TEST_F(SelectionMenu, ControlSchemeIsStoredTickedAndLogged) {
  open();
  struct Case {
    int scheme;
    bool tick1, tick2;
  } cases[] = {{1, false, true}, {2, false, true}, {0, true, false}};
  // Ends with 0 so that the ticks are also seen to switch back after 1 and 2.
  for (const Case& c : cases) {
    engine::LogCapture log;
    menu().ControllerSel(c.scheme);
    EXPECT_EQ(pref("Controller", -1), c.scheme);
    // Uses activeSelf() because the selection panel is never opened here, so shown() would be
    // false for both ticks.
    EXPECT_EQ(at(R + "/SelectionPanel/Stick/Tick1")->activeSelf(), c.tick1) << c.scheme;
    EXPECT_EQ(at(R + "/SelectionPanel/Buttons/Tick2")->activeSelf(), c.tick2) << c.scheme;
    EXPECT_TRUE(log.contains(std::to_string(c.scheme)));
  }
}

TEST_F(SelectionMenu, LoadingBarFillsIn167FramesThenHides) {
  load("MainMenu");
  // Counted from the load itself; open() would already have spent part of these frames.
  w.runFrames(166);
  EXPECT_TRUE(shown(R + "/Home/LoadingBar"));
  w.runFrames(1);
  EXPECT_FALSE(shown(R + "/Home/LoadingBar"));
  EXPECT_EQ(menu().Fillbar->fillAmount(), 1.0f);
}

TEST_F(SelectionMenu, ReturnMarkerIsClearedAfterTheStartUpDelay) {
  for (int stored : {1, 2}) {
    EXPECT_TRUE(succeeded(w.prefs().setInt("ComingFromGP", stored)));
    load("MainMenu");
    // 1.9 s and then 2.1 s bracket the delay. Only a marker of 1 is reset to 0; a 2 is left as it
    // was.
    w.runFor(1.9);
    EXPECT_EQ(pref("ComingFromGP", -1), stored);
    w.runFor(0.2);
    EXPECT_EQ(pref("ComingFromGP", -1), stored == 1 ? 0 : stored);
  }
}
