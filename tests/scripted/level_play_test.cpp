// Every scripted level played through its own scene logic: the player is put
// onto its targets, physics triggers drive the counters and gauge tasks, and
// the level is won; its timer, or the sea, fails it.
#include <cmath>

#include <gtest/gtest.h>

#include "audio/game_clips.h"
#include "platform/ad_services/ads.h"
#include "platform/audio.h"
#include "platform/input.h"
#include "platform/services/services.h"
#include "scripted/gameplay_script_handler.h"
#include "scripted/level_mode_handler.h"
#include "scripted/level_timer.h"
#include "scripted/simple_trigger_handler.h"
#include "scripted_test_support.h"
#include "support/status_checks.h"

using scripted_test::Flow;

namespace {

class LevelPlay : public Flow {
 protected:
  static std::string level(int i) { return "Levels/Level" + std::to_string(i); }
  void play(int i) {
    EXPECT_TRUE(succeeded(w.prefs().setInt("SelectedLevel", i)));
    load("Level1");
    w.runFrames(1);
    player = flow().returnLevelModelHandler()->Player;
    ASSERT_TRUE(player.alive());
  }
  GamePlay_Script_Handler& flow() { return *at("GamePlay")->getComponent<GamePlay_Script_Handler>(); }
  LevelMode_Handler& mode() { return *flow().returnLevelModelHandler(); }

  /// The first thing of the level still waiting for the player: an active
  /// trigger that is not the sea.
  engine::GameObject* nextTarget(int i) {
    for (auto* t : at(level(i))->getComponentsInChildren<SimpleTriggerHandler>())
      if (t->gameObject().name() != "SeaHazard") return &t->gameObject();
    return nullptr;
  }
  /// Puts the player on each target in turn, following moving ones, until
  /// the complete panel opens or `seconds` have passed.
  bool winByVisitingTargets(int i, double seconds) {
    for (int frame = 0; frame < seconds * 60; ++frame) {
      if (shown("HUD/Complete")) return true;
      if (engine::GameObject* target = nextTarget(i)) {
        engine::Vec3 p = target->transform().position();
        player->transform().setPosition({p.x, 0.05f, p.z});
      }
      w.runFrames(1);
    }
    return false;
  }

  engine::ObjectRef player;
};

}  // namespace

TEST_F(LevelPlay, EveryLevelIsWonThroughItsTriggers) {
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE("level " + std::to_string(i));
    w.services().setPrefs(nullptr);
    play(i);
    int total = mode().TotalEnemies;
    ASSERT_GT(total, 0);
    ASSERT_TRUE(winByVisitingTargets(i, 30));
    EXPECT_EQ(mode().EnemiesToBeKilled, total);
    EXPECT_EQ(textAt(level(i) + "/HUD/Goal").substr(textAt(level(i) + "/HUD/Goal").find(' ') + 1),
              std::to_string(total) + "/" + std::to_string(total));
    EXPECT_FALSE(shown("HUD/Fail"));
    EXPECT_EQ(nextTarget(i), nullptr);
  }
}

TEST_F(LevelPlay, GaugeTaskFillsWhileThePlayerStaysAndThenOpensTheNextStep) {
  play(2);
  engine::GameObject* den = at(level(2) + "/Den");
  engine::GameObject* gauge = at(level(2) + "/HUD/DenGauge");
  auto* fill = gauge->getComponent<engine::Image>();
  engine::Vec3 p = den->transform().position();
  player->transform().setPosition({p.x, 0.05f, p.z});
  advance(1.0);
  EXPECT_GT(fill->fillAmount(), 0.3f);
  EXPECT_LT(fill->fillAmount(), 0.7f);
  EXPECT_FALSE(shown(level(2) + "/Hiker"));
  // Stepping out disarms the task; the gauge keeps what it has.
  player->transform().setPosition({0, 0.05f, -20});
  advance(1.0);
  float kept = fill->fillAmount();
  player->transform().setPosition({p.x, 0.05f, p.z});
  advance(1.5);
  EXPECT_FALSE(den->activeSelf());
  EXPECT_FALSE(gauge->activeSelf());
  EXPECT_GT(kept, 0.3f);
  EXPECT_EQ(mode().EnemiesToBeKilled, 1);
  EXPECT_TRUE(shown(level(2) + "/Hiker"));
  EXPECT_TRUE(shown("HUD/Objective"));
  EXPECT_EQ(textAt("HUD/Objective/Text"), mode().levelSecondaryObjectives[0]);
}

TEST_F(LevelPlay, EveryLevelIsLostWhenItsTimeRunsOut) {
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE("level " + std::to_string(i));
    EXPECT_TRUE(succeeded(w.prefs().setInt("SelectedLevel", i)));
    load("Level1");
    // Shortened before the timer starts; the full limits are minutes long.
    auto* timer = at(level(i))->getComponent<LevelTimer>();
    ASSERT_NE(timer, nullptr);
    EXPECT_GE(timer->seconds, 90);
    timer->seconds = 3;
    // The clock waits for the objective: through the loading screen and any cut scene.
    GamePlay_Script_Handler& flow = *GamePlay_Script_Handler::gsh.get();
    for (int frame = 0; frame < 60 * 30 && !flow.objectiveShown(); ++frame) w.runFrame();
    ASSERT_TRUE(flow.objectiveShown());
    flow.okButton();
    EXPECT_EQ(textAt(level(i) + "/HUD/Timer"), "0:03");
    advance(2.9);
    EXPECT_EQ(textAt(level(i) + "/HUD/Timer"), "0:01");
    advance(0.2);
    EXPECT_EQ(textAt(level(i) + "/HUD/Timer"), "0:00");
    advance(4.1);
    EXPECT_TRUE(shown("HUD/Fail"));
    EXPECT_EQ(textAt("HUD/Fail/Reason"), "Time is up");
  }
}

TEST_F(LevelPlay, TheTimerStandsStillWhileAnAdvertIsOnScreen) {
  EXPECT_TRUE(succeeded(w.prefs().setInt("SelectedLevel", 0)));
  load("Level1");
  auto* timer = at(level(0))->getComponent<LevelTimer>();
  w.services().get<engine::AdServices>().videos().initialize("game", false);
  advance(2.5);
  GamePlay_Script_Handler::gsh->okButton();  // the clock runs once the objective is read
  ASSERT_TRUE(w.services().get<engine::AdServices>().videos().isReady());
  advance(0.1);
  const float left = timer->remaining();
  w.services().get<engine::AdServices>().videos().show(std::nullopt, {});
  ASSERT_TRUE(w.services().get<engine::AdServices>().showing());
  advance(2.5);  // the advert runs three real seconds
  EXPECT_EQ(timer->remaining(), left);
  advance(1);
  ASSERT_FALSE(w.services().get<engine::AdServices>().showing());
  advance(1);
  EXPECT_LT(timer->remaining(), left - 0.9f) << "and runs on once it closes";
}

TEST_F(LevelPlay, TheAnimalWaitsWhileTheClockDoes) {
  // Held forward from the start: the animal stands through the loading
  // screen, the first objective and a tip, and walks only while the clock runs.
  play(0);
  w.input().setAxis("Vertical", 1);
  auto moved = [&](double seconds) {
    const engine::Vec3 before = player->transform().position();
    advance(seconds);
    const engine::Vec3 after = player->transform().position();
    return std::hypot(after.x - before.x, after.z - before.z);
  };
  EXPECT_LT(moved(2.1), 0.01) << "loading screen";
  ASSERT_TRUE(shown("HUD/Objective"));
  EXPECT_LT(moved(1), 0.01) << "first objective up";
  flow().okButton();
  EXPECT_GT(moved(0.5), 2) << "walks once it is read";
  w.input().setAxis("Vertical", 0);
  engine::Vec3 ring = at(level(0) + "/Ring0")->transform().position();
  player->transform().setPosition({ring.x, 0.05f, ring.z});
  advance(0.2);
  ASSERT_TRUE(shown("HUD/Objective")) << "a tip";
  w.input().setAxis("Vertical", 1);
  EXPECT_LT(moved(1), 0.01) << "tip up";
  flow().okButton();
  EXPECT_GT(moved(0.5), 2) << "walks once the tip is read";
}

TEST_F(LevelPlay, WalkingIntoTheSeaFailsTheShoreLevels) {
  for (int i : {2, 3, 5}) {
    SCOPED_TRACE("level " + std::to_string(i));
    play(i);
    player->transform().setPosition({0, 0.05f, 100});
    advance(4.2);
    EXPECT_TRUE(shown("HUD/Fail"));
    EXPECT_EQ(textAt("HUD/Fail/Reason"), "You fell into the sea");
  }
}

TEST_F(LevelPlay, EveryCountIsHeardWithItsLevelsCue) {
  struct Case {
    int level;
    std::string_view clip;
  };
  for (const Case& c : {Case{0, game::audio::kStep}, Case{1, game::audio::kKill}, Case{3, game::audio::kWreck},
                        Case{4, game::audio::kCatch}}) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    w.services().setPrefs(nullptr);
    play(c.level);
    w.audio().clearOneShots();
    ASSERT_TRUE(winByVisitingTargets(c.level, 30));
    int heard = 0;
    for (const engine::OneShotRecord& r : w.audio().oneShots()) heard += r.clip == c.clip;
    EXPECT_EQ(heard, mode().TotalEnemies) << "one " << c.clip << " per count";
  }
}

TEST_F(LevelPlay, TipsFollowTheCounterAndClearAtTheOutcome) {
  play(0);
  advance(2.1);
  flow().okButton();
  // The rings in an order of the player's choosing: the tip always says
  // how many are left, and none shows once the last ring is taken.
  const char* rings[] = {"Ring2", "Ring0", "Ring1"};
  const char* tips[] = {"Good! Two more rings to go.", "One more ring to go!"};
  for (int n = 0; n < 3; ++n) {
    engine::Vec3 p = at(level(0) + "/" + rings[n])->transform().position();
    player->transform().setPosition({p.x, 0.05f, p.z});
    advance(0.2);
    if (n < 2) {
      EXPECT_TRUE(shown("HUD/Objective")) << rings[n];
      EXPECT_EQ(textAt("HUD/Objective/Text"), tips[n]);
      flow().okButton();
    }
  }
  EXPECT_FALSE(shown("HUD/Objective")) << "no tip at 3/3";
  advance(4.1);
  EXPECT_TRUE(shown("HUD/Complete"));
  EXPECT_FALSE(shown("HUD/Objective"));
}

TEST(LevelTimerText, ShowsMinutesAndSecondsRoundedUp) {
  struct Case {
    float seconds;
    const char* text;
  } cases[] = {{0, "0:00"}, {-3, "0:00"}, {0.2f, "0:01"}, {59.5f, "1:00"}, {61, "1:01"}, {180, "3:00"}};
  for (const Case& c : cases) EXPECT_EQ(LevelTimer::clockText(c.seconds), c.text) << c.seconds;
}
