// The scripted level scene as a player meets it: loading, cut scenes and
// objectives, pause, outcomes with their delay and freeze, the unlock rule,
// next/home, and a stored level number that names no level.
#include <gtest/gtest.h>

#include "audio/game_clips.h"
#include "audio/sound_manager_handler.h"
#include "platform/cameras/follow_camera.h"
#include "platform/controls/input_mapper.h"
#include "platform/input.h"
#include "platform/interface/ui_layout.h"
#include "platform/motors/stick_motor.h"
#include "platform/services/services.h"
#include "scripted/gameplay_script_handler.h"
#include "scripted/level_mode_handler.h"
#include "scripted/level_timer.h"
#include "scripted_test_support.h"
#include "support/status_checks.h"

using scripted_test::Flow;

namespace {

const std::string H = "HUD";

class LevelScene : public Flow {
 protected:
  // The level number is stored before the load because the scene reads it while loading: a bad
  // number is already logged when this returns. The clock then stands at the start of the loading
  // screen, so tests first advance just over two seconds.
  void play(int level) {
    EXPECT_TRUE(succeeded(w.prefs().setInt("SelectedLevel", level)));
    load("Level1");
  }
  // Looked up afresh on each call, since a restart or next reloads the scene and a handler kept
  // from before the reload would be stale. Level1 must be loaded.
  GamePlay_Script_Handler& flow() { return *at("GamePlay")->getComponent<GamePlay_Script_Handler>(); }
  // Needs a selected level that exists, because the result is dereferenced unchecked; the test of
  // bad level numbers therefore never calls it.
  LevelMode_Handler& mode() { return *flow().returnLevelModelHandler(); }
  bool controlsShown() { return shown(H + "/PauseGroup") && shown(H + "/ObjectiveGroup") && shown(H + "/HintGroup"); }
  // Not the negation of controlsShown: if just one of the three groups is up, both return false,
  // so a half-hidden HUD fails either check.
  bool controlsHidden() {
    return !shown(H + "/PauseGroup") && !shown(H + "/ObjectiveGroup") && !shown(H + "/HintGroup");
  }
  engine::AudioSource& music() { return *SoundManager_Handler::soundManagerInstance->musicAudioSource; }
};

}  // namespace

TEST_F(LevelScene, WithoutCutSceneTheObjectiveShowsTwoSecondsAfterTheStart) {
  // The even levels have no cut scene; the odd ones are covered by the next test.
  for (int level : {0, 2, 4}) {
    SCOPED_TRACE("level " + std::to_string(level));
    play(level);
    EXPECT_TRUE(shown("Levels/Level" + std::to_string(level)));
    // 1.95 s and then 0.1 s more bracket the two-second mark: the panel must be absent at 1.95 and
    // up at 2.05.
    advance(1.95);
    EXPECT_TRUE(shown(H + "/Loading"));
    EXPECT_FALSE(shown(H + "/Objective"));
    advance(0.1);
    EXPECT_FALSE(shown(H + "/Loading"));
    EXPECT_TRUE(shown(H + "/Objective"));
    EXPECT_EQ(textAt(H + "/Objective/Text"), mode().levelPrimaryObjectives);
    EXPECT_FALSE(shown(H + "/Skip"));
    ASSERT_TRUE(press(H + "/Objective/Ok"));
    EXPECT_FALSE(shown(H + "/Objective"));
  }
}

TEST_F(LevelScene, CutSceneShowsSkipAtHalfItsTimeAndTheObjectiveAtItsEnd) {
  for (int level : {1, 3, 5}) {
    SCOPED_TRACE("level " + std::to_string(level));
    play(level);
    float t = mode().cutSceneTime;
    // With a time of zero the half-way and end checks below would fall on the same moment and
    // prove nothing.
    ASSERT_GT(t, 0);
    std::string cut = "Levels/Level" + std::to_string(level) + "/CutScene";
    // Leaves the cut scene 0.05 s old, as it starts when the two-second loading screen ends. That
    // margin carries through the steps below: with t = 4, they look at 3.95 s (before the half at
    // 4), 4.05 s (after it) and 6.05 s (after the end at 6).
    advance(2.05);
    EXPECT_TRUE(shown(cut));
    advance(t * 0.5 - 0.1);
    EXPECT_FALSE(shown(H + "/Skip"));
    advance(0.1);
    EXPECT_TRUE(shown(H + "/Skip"));
    EXPECT_FALSE(shown(H + "/Objective"));
    advance(t * 0.5);
    EXPECT_TRUE(shown(H + "/Objective"));
    EXPECT_FALSE(shown(cut));  // the shot hands the view back to the level camera
  }
}

TEST_F(LevelScene, SkipShowsTheObjectiveAtOnceAndTheCutSceneEndAddsNothing) {
  play(1);
  advance(2.5);
  // Called directly instead of through the button, so the skip comes before half time and the
  // check at the end can tell whether the button still turns up later.
  flow().skipCutScene();
  EXPECT_TRUE(mode().skipCutScene);
  EXPECT_TRUE(shown(H + "/Objective"));
  EXPECT_EQ(textAt(H + "/Objective/Text"), mode().levelPrimaryObjectives);
  // Closes the panel so that a second opening at the cut scene's own end would be noticed.
  flow().okButton();
  advance(6.0);  // past the cut scene's end
  EXPECT_FALSE(shown(H + "/Objective"));
  EXPECT_FALSE(shown(H + "/Skip")) << "a skipped cut scene gets no skip button later";
}

TEST_F(LevelScene, TheSkipButtonLeavesWithTheCutSceneItSkips) {
  play(1);
  float t = mode().cutSceneTime;
  // Two seconds of loading plus half the cut scene, with 0.05 s to spare, is when the button has
  // just appeared.
  advance(2.05 + t * 0.5);
  ASSERT_TRUE(shown(H + "/Skip"));
  ASSERT_TRUE(press(H + "/Skip"));
  EXPECT_FALSE(shown(H + "/Skip")) << "pressed once, gone";
  ASSERT_TRUE(press(H + "/Objective/Ok"));

  play(1);
  // This time nobody skips: the button came up at half time and has to leave by itself, checked
  // 0.15 s after the cut scene's end.
  advance(2.05 + t + 0.1);
  EXPECT_TRUE(shown(H + "/Objective"));
  EXPECT_FALSE(shown(H + "/Skip")) << "nothing left to skip once the cut scene ended";
}

TEST_F(LevelScene, WinningTheNewestUnlockedLevelUnlocksTheNext) {
  struct Case {
    int played, unlocked, after;
  } cases[] = {{3, 3, 4}, {2, 3, 3}, {1, 1, 2}, {0, 1, 1}, {5, 5, 6}};
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.played) + " with " + std::to_string(c.unlocked) + " unlocked");
    w.services().setPrefs(nullptr);
    EXPECT_TRUE(succeeded(w.prefs().setInt("TotalLevel_Unlocked", c.unlocked)));
    play(c.played);
    advance(2.1);
    flow().callingDelayLevelComplete();
    EXPECT_TRUE(controlsHidden());
    // 3.9 s and then 0.2 s more bracket the four-second delay between the outcome call and its
    // panel.
    advance(3.9);
    EXPECT_FALSE(shown(H + "/Complete"));
    advance(0.2);
    EXPECT_TRUE(shown(H + "/Complete"));
    // The default of -1 matches no expected count, so a missing key fails instead of passing by
    // chance.
    EXPECT_EQ(pref("TotalLevel_Unlocked", -1), c.after);
    // The outcome stops the gameplay music but leaves its clip in place; the jingle plays from a
    // source of its own.
    EXPECT_EQ(music().clip.name, game::audio::kGameplayMusic);
    EXPECT_FALSE(music().isPlaying());
    EXPECT_EQ(SoundManager_Handler::soundManagerInstance->levelComplete_FailAudioSource->clip.name,
              game::audio::kLevelComplete);
    EXPECT_FLOAT_EQ(w.timeScale(), 0.0000001f);  // frozen a moment after the panel
  }
}

TEST_F(LevelScene, ACompleteAfterAFailDoesNothingButHideTheControls) {
  EXPECT_TRUE(succeeded(w.prefs().setInt("TotalLevel_Unlocked", 2)));
  play(2);
  advance(2.1);
  flow().callingDelayLevelFail();
  advance(4.1);
  ASSERT_TRUE(shown(H + "/Fail"));
  // The fail hid the controls, so they are brought back first; otherwise the hiding checked below
  // could not be told from the earlier one.
  flow().showAll_gpButtons();
  // Undoes the freeze behind the fail panel. At the tiny scale a four-second delay would not run
  // out, and the missing complete panel would prove nothing.
  w.setTimeScale(1);
  flow().callingDelayLevelComplete();
  EXPECT_TRUE(controlsHidden());
  advance(4.5);
  EXPECT_FALSE(shown(H + "/Complete"));
  // Level 2 with 2 unlocked is a case where a counted win would store 3, so 2 shows that the win
  // was ignored.
  EXPECT_EQ(pref("TotalLevel_Unlocked", -1), 2);
  EXPECT_EQ(SoundManager_Handler::soundManagerInstance->levelComplete_FailAudioSource->clip.name,
            game::audio::kLevelFail);
}

TEST_F(LevelScene, PausingDuringTheOutcomeDelayHoldsThePanelUntilResume) {
  play(0);
  advance(2.1);
  flow().callingDelayLevelComplete();
  // Spends one of the delay's four seconds before the pause.
  advance(1.0);
  EXPECT_FALSE(shown(H + "/PauseGroup"));  // the controls are gone: back is the way to pause
  w.input().pressKey("Escape");
  w.runFrames(1);
  w.input().releaseKey("Escape");
  EXPECT_TRUE(shown(H + "/Pause"));
  // The freeze follows the pause by 0.01 s, so it needs this further frame to take hold.
  w.runFrames(1);
  EXPECT_FLOAT_EQ(w.timeScale(), 0.0000001f);
  // 1800 frames at a scale of 0.0000001 add about 0.000003 s of game time, so the outcome delay
  // practically stands still.
  w.runFrames(60 * 30);  // half a minute of real time
  EXPECT_FALSE(shown(H + "/Complete"));
  ASSERT_TRUE(press(H + "/Pause/Resume"));
  EXPECT_EQ(w.timeScale(), 1.0f);
  EXPECT_FALSE(shown(H + "/Pause"));
  // With the second spent before the pause this makes about 3.9 of the four seconds; the next 0.2
  // s crosses the mark. A delay that started over on resume would fail there.
  advance(2.9);
  EXPECT_FALSE(shown(H + "/Complete"));
  advance(0.2);
  EXPECT_TRUE(shown(H + "/Complete"));
}

TEST_F(LevelScene, PauseFreezesAtATinyScaleAndResumeRestartsTheMusic) {
  play(0);
  advance(2.1);
  ASSERT_TRUE(music().isPlaying());
  ASSERT_TRUE(press(H + "/PauseGroup/Pause"));
  EXPECT_TRUE(controlsHidden());
  EXPECT_FALSE(music().isPlaying());
  EXPECT_EQ(w.timeScale(), 1.0f);  // the freeze comes 0.01 s later
  // One frame lasts 1/60 s, longer than the 0.01 s wait, so the freeze is in force after it.
  w.runFrames(1);
  EXPECT_EQ(w.timeScale(), 0.0000001f);
  EXPECT_NE(w.timeScale(), 0.0f);
  ASSERT_TRUE(press(H + "/Pause/Resume"));
  EXPECT_EQ(w.timeScale(), 1.0f);
  EXPECT_TRUE(music().isPlaying());
  EXPECT_TRUE(controlsShown());
}

TEST_F(LevelScene, AnOutcomePanelIsFinalEscapeOpensNoPauseOverIt) {
  play(0);
  advance(2.1);
  flow().callingDelayLevelFail();
  advance(4.1);
  ASSERT_TRUE(shown(H + "/Fail"));
  w.input().pressKey("Escape");
  w.runFrames(1);
  w.input().releaseKey("Escape");
  EXPECT_FALSE(shown(H + "/Pause"));
  EXPECT_TRUE(shown(H + "/Fail"));
  flow().resumeButton();  // nothing to resume: the level stays frozen behind its panel
  EXPECT_FLOAT_EQ(w.timeScale(), 0.0000001f);
  EXPECT_FALSE(music().isPlaying()) << "no gameplay music over the outcome";
  EXPECT_TRUE(controlsHidden());
}

TEST_F(LevelScene, PauseEscapeAndResumeInAnyOrderEndAtFullSpeedWithThePanelUpWhilePaused) {
  // P the pause button, E the Escape key (it pauses, and on the pause panel
  // resumes), R resume.
  for (std::string presses : {"ER", "EER", "PER", "EERER", "RER", "ERR", "PEEREPR"}) {
    SCOPED_TRACE(presses);
    play(0);
    advance(2.1);
    ASSERT_TRUE(press(H + "/Objective/Ok"));
    // The test's own model of the state, compared after each key with the panel, the handler, the
    // controls and the time scale.
    bool paused = false;
    for (char key : presses) {
      if (key == 'E') {
        w.input().pressKey("Escape");
        w.runFrames(1);
        w.input().releaseKey("Escape");
      } else if (key == 'P' && !paused) {
        ASSERT_TRUE(press(H + "/PauseGroup/Pause"));
      } else if (key == 'P') {
        flow().pauseButton();  // the button is hidden while paused; the call may still come
      } else if (shown(H + "/Pause")) {
        ASSERT_TRUE(press(H + "/Pause/Resume"));
      } else {
        // A resume while nothing is paused, as at the start of "RER" or the end of "ERR", has no
        // button to press, and must change nothing.
        flow().resumeButton();
      }
      // Escape toggles, P always ends paused and R always ends running. "PEEREPR" goes paused,
      // running, paused, running, paused, still paused, running. Each sequence ends in R, so the
      // check after the loop expects full speed.
      paused = key == 'E' ? !paused : key == 'P';
      // Long enough in real time for a pause's delayed freeze to land before the next key.
      advance(0.5);
      EXPECT_EQ(shown(H + "/Pause"), paused);
      EXPECT_EQ(flow().isPaused(), paused);
      EXPECT_EQ(controlsShown(), !paused);
      EXPECT_FLOAT_EQ(w.timeScale(), paused ? 0.0000001f : 1.0f);
    }
    advance(1);
    EXPECT_FLOAT_EQ(w.timeScale(), 1) << "no freeze left over from an earlier pause";
  }
}

// Every objective panel, the first and a tip, closes by whatever a player
// has to hand: Enter, Space, the pad's A, a tap anywhere on it or its OK.
// The level's clock waits while it is up, and a pause takes its place.
struct Closer {
  const char* how;
  // Key and pad closers act through the mapper, which the test then applies to the input; the tap
  // and OK closers click a button in the world and leave the mapper unused.
  void (*close)(engine::World&, engine::InputMapper&);
};

TEST_F(LevelScene, AnObjectivePanelClosesByKeyPadOrTapAnywhereAndTheClockWaitsWhileItIsUp) {
  const Closer closers[] = {
      {"Enter", [](engine::World&, engine::InputMapper& m) { m.keyDown("Return"), m.keyUp("Return"); }},
      {"Space", [](engine::World&, engine::InputMapper& m) { m.keyDown("Space"), m.keyUp("Space"); }},
      {"pad A", [](engine::World&, engine::InputMapper& m) { m.setPadButton(engine::PadButton::South, true); }},
      {"a tap on its text",
       [](engine::World& w, engine::InputMapper&) {
         engine::UiScaler screen = engine::UiScaler::forWindow(1280, 720);
         engine::GameObject* text = w.findByPath("HUD/Objective/Text");
         engine::UiRect r = engine::layoutRect(*text, screen.canvasSize);
         // Looks for whatever button would catch a tap 10 units inside the text's left edge at
         // mid-height, so the text area itself must be covered by one, not just OK.
         engine::Button* b = engine::buttonAt(engine::collectUi(w, screen.canvasSize), {r.x + 10, r.y + r.h / 2});
         // A failure here leaves just this lambda; the test goes on and also reports the panel as
         // still open.
         ASSERT_NE(b, nullptr);
         b->click();
       }},
      {"OK", [](engine::World& w,
                engine::InputMapper&) { w.findByPath("HUD/Objective/Ok")->getComponent<engine::Button>()->click(); }},
  };
  for (const Closer& c : closers) {
    for (bool tip : {false, true}) {
      SCOPED_TRACE(std::string(c.how) + (tip ? ", a tip" : ", the objective"));
      play(0);
      advance(2.1);
      ASSERT_TRUE(shown(H + "/Objective"));
      // Fetched after play, because each round loads the scene again.
      auto* timer = at("Levels/Level0")->getComponent<LevelTimer>();
      if (tip) {
        // The first objective has to be closed before a tip can be told apart from it.
        ASSERT_TRUE(press(H + "/Objective/Ok"));
        advance(1);
        flow().initSecondaryObjectives(0);
        ASSERT_TRUE(shown(H + "/Objective"));
      }
      const float left = timer->remaining();
      advance(1.5);
      EXPECT_FLOAT_EQ(timer->remaining(), left) << "the clock waits while the panel is up";
      engine::InputMapper mapper;
      c.close(w, mapper);
      // The key closers press and release before the first apply, so a tap shorter than a frame
      // must still count. The second frame lets the panel react.
      for (int i = 0; i < 2; ++i) mapper.apply(w.input()), w.runFrame();
      // The pad closer never lets go of its button; this keeps it from being held into the next
      // round.
      mapper.releaseAll(w.input());
      EXPECT_FALSE(shown(H + "/Objective"));
      advance(1);
      EXPECT_LT(timer->remaining(), left - 0.9f) << "and runs once it is closed";
    }
  }
  // A pause never lies under an objective panel: the panel goes, the Goal button brings it back.
  play(0);
  advance(2.1);
  ASSERT_TRUE(shown(H + "/Objective"));
  ASSERT_TRUE(press(H + "/PauseGroup/Pause"));
  EXPECT_TRUE(shown(H + "/Pause"));
  EXPECT_FALSE(shown(H + "/Objective"));
}

TEST_F(LevelScene, AResumeDuringTheOutcomeDelayBringsNoControlsBack) {
  play(0);
  advance(2.1);
  flow().callingDelayLevelComplete();
  advance(1);
  flow().pauseButton();
  advance(0.5);
  ASSERT_TRUE(press(H + "/Pause/Resume"));
  EXPECT_TRUE(controlsHidden()) << "the outcome is on its way";
  // One second before the pause plus 3.1 after it passes the four-second mark; the half second
  // spent paused adds nothing.
  advance(3.1);
  EXPECT_TRUE(shown(H + "/Complete"));
}

TEST_F(LevelScene, NextGoesToTheFollowingLevelOrHomeAfterTheLast) {
  play(4);
  advance(2.1);
  ASSERT_TRUE(press(H + "/PauseGroup/Pause"));
  flow().nextButton();
  // Next is called from the pause panel, so it has to leave the time scale at full speed for the
  // level it loads.
  EXPECT_EQ(w.timeScale(), 1.0f);
  EXPECT_TRUE(shown(H + "/Loading"));
  EXPECT_EQ(pref("SelectedLevel", -1), 5);
  // The load takes effect on the next frame. The same scene comes back, now showing the level
  // object named by the number just stored.
  w.runFrames(1);
  EXPECT_EQ(w.activeSceneName(), "Level1");
  EXPECT_TRUE(shown("Levels/Level5"));
  EXPECT_FALSE(shown("Levels/Level4"));

  // The level objects run from 0 to 5, so nothing follows: the stored number stays 5 and scene 0
  // is loaded instead.
  flow().nextButton();  // the last level object
  EXPECT_EQ(pref("SelectedLevel", -1), 5);
  w.runFrames(1);
  EXPECT_EQ(w.activeSceneIndex(), 0);
}

TEST_F(LevelScene, TheCutSceneHidesTheHudAndTheObjectiveBringsItBack) {
  play(3);
  // Without a cut scene the hidden controls below would mean something else.
  ASSERT_TRUE(mode().hasCutScene);
  advance(2.1);
  EXPECT_TRUE(controlsHidden());
  flow().skipCutScene();
  EXPECT_TRUE(controlsShown());
}

TEST_F(LevelScene, RestartReloadsAndHomeLoadsBuildIndexZero) {
  play(3);
  advance(2.1);
  flow().skipCutScene();  // the cut scene plays without the HUD
  ASSERT_TRUE(press(H + "/PauseGroup/Pause"));
  ASSERT_TRUE(press(H + "/Pause/Restart"));
  w.runFrames(1);
  EXPECT_EQ(w.activeSceneName(), "Level1");
  EXPECT_TRUE(shown(H + "/Loading"));  // a fresh start
  EXPECT_EQ(pref("showAds_backMM", 0), 1);
  advance(2.1);
  // The restarted level plays its cut scene again, so the HUD and its pause button have to be
  // brought back once more.
  flow().skipCutScene();
  ASSERT_TRUE(press(H + "/PauseGroup/Pause"));
  ASSERT_TRUE(press(H + "/Pause/Home"));
  w.runFrames(1);
  EXPECT_EQ(w.activeSceneName(), "MainMenu");
}

TEST_F(LevelScene, AStoredLevelThatNamesNoLevelLeavesAMessageAndTheWayHome) {
  // 6 is the first number past the last level, -2 lies below the range and 40 far above it.
  for (int bad : {6, -2, 40}) {
    SCOPED_TRACE("SelectedLevel " + std::to_string(bad));
    // Set up before play, since the message is logged during the load.
    engine::LogCapture log;
    play(bad);
    EXPECT_TRUE(log.contains("SelectedLevel " + std::to_string(bad) + " names no level object (the scene has 6)"));
    for (int i = 0; i < 6; ++i) EXPECT_FALSE(shown("Levels/Level" + std::to_string(i)));
    advance(2.1);
    EXPECT_TRUE(shown(H + "/MissingLevel"));
    EXPECT_EQ(textAt(H + "/MissingLevel/Text"),
              "Level " + std::to_string(bad) + " is not part of this game. Go home and pick another level.");
    EXPECT_TRUE(controlsHidden());
    EXPECT_FALSE(shown(H + "/Objective"));
    ASSERT_TRUE(press(H + "/MissingLevel/Home"));
    w.runFrames(1);
    EXPECT_EQ(w.activeSceneName(), "MainMenu");
  }
}

TEST_F(LevelScene, TheFirstCharacterIsPlacedAtTheSpawnAndFollowed) {
  EXPECT_TRUE(succeeded(w.prefs().setInt("currentSelectedPlayer", 1)));  // the carousel's key is not the one read here
  play(4);
  // The character is placed when the level mode starts, on the first frame, not during the load.
  w.runFrames(1);
  engine::GameObject* player = mode().Player.get();
  ASSERT_NE(player, nullptr);
  EXPECT_TRUE(player->compareTag("Player"));
  // The character stands at the top of the scene, not under its level or the spawn point.
  EXPECT_EQ(player->transform().parent(), nullptr);
  EXPECT_EQ(player->name(), "Predator");
  engine::Vec3 spawn = at("Levels/Level4/SpawnPoint")->transform().position();
  EXPECT_LT(engine::distance(player->transform().position(), spawn), 0.5f);
  EXPECT_EQ(at("Main Camera")->getComponent<engine::FollowCamera>()->target.get(), player);
  EXPECT_EQ(player->getComponent<engine::StickMotor>()->cameraTransform.get(), at("Main Camera"));
  EXPECT_EQ(flow().MMCam->followTarget(), player);
  EXPECT_EQ(w.findGameObjectsWithTag("Player").size(), 1u);  // only the selected level places one
}
