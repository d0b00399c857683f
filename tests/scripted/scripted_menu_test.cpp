// The scripted menu as a player meets it: consent, loading, level buttons,
// links, the sound switch and the second network's interstitial.
#include <gtest/gtest.h>

#include "audio/game_clips.h"
#include "audio/sound_manager_handler.h"
#include "scripted/menu_script_handler.h"
#include "scripted_test_support.h"
#include "support/status_checks.h"

using scripted_test::Flow;

namespace {

// Loads the menu scene into a real world, presses buttons by their path under M or calls the
// handler directly, then reads back panels, preferences, sound and recorded requests. A press
// takes effect at once on panels and preferences, but a scene change waits for the next frame,
// hence the runFrames(1) after one. Preferences and the world last for a whole test, so loading
// the scene again stands for a later visit.
const std::string M = "MenuCanvas";

class ScriptedMenu : public Flow {
 protected:
  // Tests that watch the first frames call load() themselves instead. A failed ASSERT inside
  // load() leaves only load(), so the frames here still run after a bad scene.
  void openMenu() {
    load("ScriptedMenu");
    w.runFor(2.1);  // past the loading screen
  }
  // Goes through the static msh without a check, so call it only once the menu scene is loaded.
  MenuScript_Handler& menu() { return *MenuScript_Handler::msh; }
  // Reads the flag instead of pressing, since a press on an open level would start loading it.
  bool levelInteractable(int n) {
    return at(M + "/LevelSelection/Levels/Level" + std::to_string(n))->getComponent<engine::Button>()->interactable;
  }
};

}  // namespace

TEST_F(ScriptedMenu, FirstRunShowsConsentLoadingThenMenuAndOnlyLevelOneOpen) {
  load("ScriptedMenu");
  w.runFrames(1);
  EXPECT_TRUE(shown(M + "/Consent"));
  EXPECT_TRUE(shown(M + "/LoadingScreen"));
  EXPECT_FALSE(shown(M + "/MainMenu"));
  w.runFor(2.0);
  EXPECT_FALSE(shown(M + "/LoadingScreen"));
  EXPECT_TRUE(shown(M + "/MainMenu"));

  ASSERT_TRUE(press(M + "/MainMenu/Play"));
  EXPECT_TRUE(shown(M + "/LevelSelection"));
  EXPECT_FALSE(shown(M + "/MainMenu"));
  EXPECT_TRUE(levelInteractable(1));
  for (int n = 2; n <= 5; ++n) EXPECT_FALSE(levelInteractable(n)) << "level " << n;
  // press() records its own failure when the object or its Button is missing, so a plain false
  // means that click() refused.
  EXPECT_FALSE(press(M + "/LevelSelection/Levels/Level2"));  // a locked button does not answer
  EXPECT_TRUE(shown(M + "/LevelSelection/UnlockNext"));
}

TEST_F(ScriptedMenu, AcceptedConsentStaysAcceptedAcrossVisits) {
  openMenu();
  ASSERT_TRUE(press(M + "/Consent/Accept"));
  EXPECT_FALSE(shown(M + "/Consent"));
  EXPECT_EQ(pref("Consent", 0), 1);
  // Same world and same preferences: the panel can stay hidden only because the menu reads the
  // stored 1 at start.
  load("ScriptedMenu");
  w.runFrames(1);
  EXPECT_FALSE(shown(M + "/Consent"));
}

TEST_F(ScriptedMenu, LevelButtonsOpenUpToTheStoredUnlockCount) {
  struct Case {
    int stored;  // -1: nothing stored
    int open;
    bool rewardedButtonShown;
  } cases[] = {{-1, 1, true}, {3, 3, true}, {4, 4, true}, {5, 5, false}, {9, 5, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE("TotalLevel_Unlocked " + std::to_string(c.stored));
    // Drops the previous case's store, so that -1 really means nothing stored wherever it stands
    // in the table.
    w.services().setPrefs(nullptr);
    if (c.stored >= 0) {
      EXPECT_TRUE(succeeded(w.prefs().setInt("TotalLevel_Unlocked", c.stored)));
    }
    openMenu();
    menu().showLevelSelection();
    // The stored value is a count of open levels numbered from 1: with 3 stored, levels 1 to 3
    // answer and 4 and 5 do not.
    for (int n = 1; n <= 5; ++n) EXPECT_EQ(levelInteractable(n), n <= c.open) << "level " << n;
    EXPECT_EQ(shown(M + "/LevelSelection/UnlockNext"), c.rewardedButtonShown);
    // The count is kept as stored, not capped: 9 opens the five buttons there are, yet
    // totalLevelsUnlocked stays 9. Nothing stored counts as 1.
    EXPECT_EQ(menu().totalLevelsUnlocked, c.stored >= 0 ? c.stored : 1);
  }
}

TEST_F(ScriptedMenu, LevelButtonStoresItsNumberAndLoadsTheLevelScene) {
  EXPECT_TRUE(succeeded(w.prefs().setInt("TotalLevel_Unlocked", 3)));
  openMenu();
  menu().showLevelSelection();
  ASSERT_TRUE(press(M + "/LevelSelection/Levels/Level3"));
  EXPECT_TRUE(shown(M + "/LoadingScreen"));
  // The number travels to the level through this preference, because level 3 also loads the scene
  // named "Level1".
  EXPECT_EQ(pref("SelectedLevel", 0), 3);
  auto* sm = SoundManager_Handler::soundManagerInstance.get();
  ASSERT_NE(sm, nullptr);
  EXPECT_EQ(sm->buttonClickAudioSource->clip.name, game::audio::kButtonClick);
  w.runFrames(1);
  EXPECT_EQ(w.activeSceneName(), "Level1");
}

TEST_F(ScriptedMenu, LoadingGaugeFillsBy112FramesAndIsNeverReset) {
  load("ScriptedMenu");
  auto* gauge = at(M + "/LoadingScreen/Bar/Fill")->getComponent<engine::Image>();
  ASSERT_NE(gauge, nullptr);
  EXPECT_EQ(gauge->fillAmount(), 0.0f);
  // Load directly, as openMenu() would use up these frames. At 60 frames a second, 112 frames are
  // about 1.87 s, so the gauge is full before the 2 s that the first-run test allows the loading
  // screen.
  w.runFrames(111);
  EXPECT_LT(gauge->fillAmount(), 1.0f);
  w.runFrames(1);
  EXPECT_EQ(gauge->fillAmount(), 1.0f);
  menu().showLevelSelection();
  menu().levelNumber(1);
  // Checked before another frame runs: the pending load would then replace the scene this gauge
  // belongs to.
  EXPECT_EQ(gauge->fillAmount(), 1.0f);
}

TEST_F(ScriptedMenu, LinksComeFromTheSettingsFile) {
  openMenu();
  EXPECT_EQ(menu().RateUS, "https://play.google.com/store/apps/details?id=com.predator.game");
  EXPECT_EQ(menu().MoreApps, "https://play.google.com/store/apps/developer?id=Predator%20Games%20Studio");
  EXPECT_EQ(menu().PrivacyPolicy, "https://predator-game.example.org/privacy");
  ASSERT_TRUE(press(M + "/MainMenu/RateUs"));
  ASSERT_TRUE(press(M + "/MainMenu/MoreGames"));
  ASSERT_TRUE(press(M + "/MainMenu/Privacy"));
  const auto& asked = w.services().app().linkRequests();
  // Must stop the test on a wrong count, since the lines below index the list, in the order of the
  // presses.
  ASSERT_EQ(asked.size(), 3u);
  EXPECT_EQ(asked[0].url, menu().RateUS);
  EXPECT_EQ(asked[1].url, menu().MoreApps);
  EXPECT_EQ(asked[2].url, menu().PrivacyPolicy);
  for (const auto& r : asked) EXPECT_EQ(r.outcome, engine::LinkOutcome::Recorded);
}

TEST_F(ScriptedMenu, SoundSwitchLastsAcrossScenesUntilSwitchedBack) {
  openMenu();
  ASSERT_TRUE(press(M + "/MainMenu/SoundOff"));
  EXPECT_EQ(w.audio().listenerVolume(), 0.0f);
  menu().levelNumber(1);
  w.runFrames(1);
  // Makes sure the volume below is read in the new scene; the old one would give 0 even if loading
  // reset it.
  ASSERT_EQ(w.activeSceneName(), "Level1");
  EXPECT_EQ(w.audio().listenerVolume(), 0.0f);
  load("ScriptedMenu");
  w.runFor(2.1);
  ASSERT_TRUE(press(M + "/MainMenu/SoundOn"));
  EXPECT_EQ(w.audio().listenerVolume(), 1.0f);
}

TEST_F(ScriptedMenu, CachesAtStartAndShowsThenCachesTheMainMenuInterstitial) {
  using engine::AdKind;
  load("ScriptedMenu");
  w.runFrames(1);
  EXPECT_EQ(w.services().get<engine::AdServices>().countRequests(AdKind::NetworkInterstitial, "cache",
                                                                 engine::kMainMenuPlacement),
            1);
  // Starts after the scene's own start-up, so the single line counted at the end comes from the
  // show call.
  engine::LogCapture log;
  menu().ShowCachedInterstitial();
  EXPECT_EQ(w.services().get<engine::AdServices>().countRequests(AdKind::NetworkInterstitial, "show",
                                                                 engine::kMainMenuPlacement),
            1);
  // Counts add up over the test: one cache request at start plus one made after showing, to refill
  // the placement.
  EXPECT_EQ(w.services().get<engine::AdServices>().countRequests(AdKind::NetworkInterstitial, "cache",
                                                                 engine::kMainMenuPlacement),
            2);
  EXPECT_EQ(log.lines.size(), 1u);
}

TEST_F(ScriptedMenu, ReturningFromAFrozenLevelRestoresTimeAndRestartsMenuMusic) {
  openMenu();
  auto* sm = SoundManager_Handler::soundManagerInstance.get();
  ASSERT_NE(sm, nullptr);
  w.setTimeScale(0.0000001f);
  load("ScriptedMenu");
  // Counts frames, not seconds: runFor() waits for game time and would not end if the tiny time
  // scale stayed.
  w.runFrames(1);
  EXPECT_EQ(w.timeScale(), 1.0f);
  EXPECT_EQ(SoundManager_Handler::soundManagerInstance.get(), sm);  // the first manager goes on
  EXPECT_EQ(sm->musicAudioSource->clip.name, game::audio::kMenuMusic);
  EXPECT_TRUE(sm->musicAudioSource->isPlaying());
}

TEST_F(ScriptedMenu, CharacterPanelAsksTheSurvivingAdControllerForAnInterstitial) {
  load("MainMenu");  // the ad controller lives there and survives loads
  w.runFrames(1);
  load("ScriptedMenu");
  w.runFor(2.1);
  // Written after both loads, because the "MainMenu" scene sets the bank to 100 whenever it
  // starts. The panel must therefore read the coins when it opens.
  EXPECT_TRUE(succeeded(w.prefs().setInt("TotalCoinsEarned", 70)));
  // Counts "isLoaded" questions, not ads shown. The difference is what matters, as the scenes
  // loaded so far may have asked already.
  int interstitialShows =
      w.services().get<engine::AdServices>().countRequests(engine::AdKind::Interstitial, "isLoaded");
  ASSERT_TRUE(press(M + "/MainMenu/Characters"));
  EXPECT_TRUE(shown(M + "/SelectionPanel"));
  EXPECT_FALSE(shown(M + "/MainMenu"));
  EXPECT_EQ(textAt(M + "/SelectionPanel/Coins/Amount"), "70");
  EXPECT_EQ(w.services().get<engine::AdServices>().countRequests(engine::AdKind::Interstitial, "isLoaded"),
            interstitialShows + 1);
}
