// Level controller in the shipped "GamePlay" scene: set-up from the stored
// choices, the goal counted down to success, death, revives, pause, and the
// ways out of the level, with and without the progress component.
#include "level/game_playz.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>

#include "ad_control/ad_controller.h"
#include "facts/level_table.h"
#include "support/found.h"
#include "support/shipped_world.h"
#include "level/level_data_file.h"
#include "level/level_manger.h"
#include "platform/ad_services/ads.h"
#include "platform/components/animator.h"
#include "platform/audio.h"
#include "platform/input.h"
#include "platform/npc/npc_controller.h"
#include "predator/player_attack.h"
#include "predator/player_health.h"
#include "support/status_checks.h"

using namespace engine;

namespace {

// Loads the real level scene into a simulated world, drives its controller by direct calls and
// button clicks, and reads the results from panels, time scale, log and the number of advert
// requests. Most tests begin with open(), which stores the choices, loads the scene, runs one
// frame and sets gp, the pointer the other helpers go through. Each open() loads the scene anew,
// so looping tests take a fresh controller reference per pass. The world outlives those loads
// within a test, which is why videos are counted against a number taken shortly before the step
// under test.
const std::string kAdControllerScene = std::string(PREDATOR_ASSET_DIR "/scenes/ad_controller.json");

// ShippedWorld is a base class, so tests use its world and log without a prefix. GoogleTest builds
// a new fixture object for each test, so one test's stored choices do not reach another through
// it.
class Level : public ::testing::Test, public ShippedWorld {
 protected:
  // A fatal failure here makes GoogleTest skip the test body, so no test runs on a world that did
  // not load.
  void SetUp() override { ASSERT_TRUE(succeeded(loaded)); }

  // Starts the game as the menus leave it (the ad controller alive) and opens
  // the level scene with the given stored choices; runs its first frame.
  GamePlayz& open(std::optional<int> level, std::optional<int> animal = std::nullopt) {
    // An absent value writes nothing, so a choice stored earlier in the same test stays in force.
    if (level) {
      EXPECT_TRUE(succeeded(w.prefs().setInt("CurrentLevel", *level)));
    }
    if (animal) {
      EXPECT_TRUE(succeeded(w.prefs().setInt("currentSelectedPlayer", *animal)));
    }
    w.setTimeScale(1);  // the level icons set it before a level is picked
    // Looked up first, so a second open() in the same test does not load another controller beside
    // a living one.
    if (!w.findObjectOfType<ADController>()) {
      EXPECT_TRUE(succeeded(w.loadSceneFileNow(kAdControllerScene)));
    }
    EXPECT_TRUE(succeeded(w.loadSceneNow("GamePlay")));
    w.runFrame();
    // Replaces the pointer left from the scene before. Helpers that use gp, such as die() and
    // catchOne(), must not be called ahead of the first open().
    gp = GamePlayz::ins.get();
    return found(gp, "level controller (GamePlayz) in GamePlay");
  }
  GameObject& object(const std::string& path) { return found(w.findByPath(path), "object " + path); }
  bool active(const std::string& path) { return object(path).activeSelf(); }
  std::string text(const std::string& path) { return object(path).getComponent<Text>()->text; }
  // A failed ASSERT leaves only this helper; the calling test goes on with the click not done.
  void click(const std::string& path) { ASSERT_TRUE(object(path).getComponent<Button>()->click()) << path; }
  GameObject& predator() { return *gp->players[0]; }
  PlayerHealth& health() { return *playerHealthOf(*gp); }

  // A counted catch, as the capture code reports it.
  void catchOne() {
    // The count goes down before the check, as the check judges the new value. Catches after the
    // goal are allowed: tests expect the controller to bring the counter back to 0.
    gp->countEnemies -= 1;
    gp->CheckLevelSuccess();
  }
  // Catches one at a time until the count is 0, so a level whose count is already 0 gets no
  // success check from here. The success panel is not up on return; tests run a further 2.1
  // seconds for it.
  void winLevel() {
    while (gp->countEnemies > 0) catchOne();
  }
  // The animal's death, as its health component reports it.
  void die() {
    // The health and the flag are set before the failure is reported, so the controller finds a
    // dead animal. Calling LevelFailed here starts the failure at once instead of leaving it to a
    // later frame's health check.
    health().currentHealth = 0;
    health().isDead = true;
    gp->TagPlayer();
    gp->LevelFailed();
  }
  // Counts how often the game asked whether a video is ready, not how many were shown, so tests
  // compare differences in this number.
  int videoRequests() { return w.services().get<engine::AdServices>().countRequests(AdKind::Video, "isReady"); }
  // Runs until a failure's slow-down has set in (at most 3 game seconds,
  // plus an advert on screen, which holds game time).
  void runUntilSlowed() {
    // Counts frames because an advert holds game time still. At sixty frames a second the limit is
    // ten real seconds. The loop stops at any scale other than 1, and the assertion then tells the
    // slow-down from some other value.
    for (int i = 0; i < 600 && w.timeScale() == 1.0f; ++i) w.runFrame();
    ASSERT_FLOAT_EQ(w.timeScale(), GamePlayz::kPausedTimeScale);
  }
  void leaveWonLevelFromTheLevelList(const char* button, const char* arrives);

  GamePlayz* gp = nullptr;
};

// ---- set-up ---------------------------------------------------------------------

TEST_F(Level, EveryLevelSetsItselfUpFromItsTables) {
  // Opens the scene once per row, so each level is set up from a new controller and not from what
  // the level before it left.
  for (const game::level_table::Level& row : game::level_table::kLevels) {
    const int n = row.number;
    SCOPED_TRACE("level " + std::to_string(n));
    GamePlayz& c = open(n);
    // One entry per row of the level table in each of the controller's level lists.
    for (size_t entries : {c.Level.size(), c.pos.size(), c.targets.size(), c.LevelInstruction.size()})
      ASSERT_EQ(entries, std::size(game::level_table::kLevels));
    // Exactly one level group may be active; a second one would put two levels' objects in play
    // together.
    for (int other = 1; other <= game::level_table::kLevelCount; ++other)
      EXPECT_EQ(active("Level" + std::to_string(other)), other == n) << "group of level " << other;
    EXPECT_TRUE(nearlyEqual(predator().transform().position(),
                            object("Level" + std::to_string(n) + "/Spawn").transform().position()));
    EXPECT_EQ(c.CurrentPlayer.get(), &predator());
    EXPECT_EQ(c.Camera->target.get(), &predator());
    EXPECT_EQ(c.Camera->targetBody.get(), &predator());
    EXPECT_EQ(c.mmap->followTarget(), &predator());
    // The position is compared with the scene's spawn object above and with the table here, so
    // moving only one of the two fails. The height must be 0.
    EXPECT_TRUE(nearlyEqual(predator().transform().position(), Vec3{row.spawnX, 0, row.spawnZ}));
    EXPECT_EQ(c.AttackBtn->activeSelf(), row.attackButton == game::level_table::AttackButton::shown);
    // The scene's goal lists carry the table's goal and goal text.
    EXPECT_EQ(c.targets[size_t(n - 1)], row.goal);
    EXPECT_EQ(c.LevelInstruction[size_t(n - 1)], row.goalText);
    EXPECT_EQ(c.countEnemies, row.goal);
    EXPECT_EQ(c.countenemiesText->text, std::to_string(row.goal));
    EXPECT_EQ(c.LevelInstructionText->text, row.goalText);
    EXPECT_FALSE(row.goalText.empty());
    EXPECT_FALSE(c.WinLevelUp->activeSelf());
    EXPECT_FALSE(c.WinFailed->activeSelf());
    EXPECT_FALSE(c.WinPause->activeSelf());
  }
}

// The game clock reaches about 4.3 s, the pause adds 120 / 60 x 0.0003 = 0.0006 s, and the last
// 0.3 s carries it to about 4.6, past the 4.5 limit. A timer on real time would have hidden the
// text during the pause, at over 6 seconds.
TEST_F(Level, TheGoalTextHidesFourAndAHalfGameSecondsInAndAPauseDelaysIt) {
  GamePlayz& c = open(2);
  GameObject& goalText = c.LevelInstructionText->gameObject();
  w.runFor(4.3);
  EXPECT_TRUE(goalText.activeSelf());
  c.OnPause();
  w.runFrames(120);  // two real seconds at 0.0003 are less than a game millisecond
  EXPECT_TRUE(goalText.activeSelf());
  c.OnResume();
  w.runFor(0.3);
  EXPECT_FALSE(goalText.activeSelf());
  EXPECT_EQ(c.LevelInstructionText->text, "");
}

// The two runs end at about 0.9 and 1.1 s, one on each side of the one-second mark. The five
// seconds after that show that the request is not repeated.
TEST_F(Level, OneInterstitialIsAskedForOneGameSecondAfterTheFirstFrame) {
  open(1);
  auto interstitialAsks = [&] {
    return w.services().get<engine::AdServices>().countRequests(AdKind::Interstitial, "isLoaded");
  };
  w.runFor(0.9);
  EXPECT_EQ(interstitialAsks(), 0);
  w.runFor(0.2);
  EXPECT_EQ(interstitialAsks(), 1);
  w.runFor(5);
  EXPECT_EQ(interstitialAsks(), 1);
}

// With no stored index the first animal is played without a report; 7 and -1 lie outside the
// textures and also give animal 0, but with a report. The absent case must come first, because
// later passes leave an index in the preferences.
TEST_F(Level, TheChosenAnimalIsPlacedWithItsTextureAndABadIndexPlaysAnimalZero) {
  struct Case {
    std::optional<int> stored;
    size_t texture;
    bool reported;
  };
  for (const Case& k :
       {Case{std::nullopt, 0, false}, Case{1, 1, false}, Case{2, 2, false}, Case{7, 0, true}, Case{-1, 0, true}}) {
    SCOPED_TRACE(k.stored ? std::to_string(*k.stored) : "absent");
    // Reports from the pass before would otherwise be counted again.
    log.clear();
    GamePlayz& c = open(5, k.stored);
    ASSERT_GE(c.MarrowjawTextures.size(), 3u) << "at least three animals";
    EXPECT_EQ(c.MarrowjawMesh->material().mainTexture, c.MarrowjawTextures[k.texture]);
    EXPECT_TRUE(c.CurrentPlayer->activeSelf());
    EXPECT_TRUE(nearlyEqual(c.CurrentPlayer->transform().position(), object("Level5/Spawn").transform().position()));
    int reports = 0;
    // Counts the matching lines, since a plain search of the log could not tell one report from
    // several.
    for (const std::string& line : log.lines) reports += line.find("animal 0 is played") != std::string::npos;
    EXPECT_EQ(reports, k.reported ? 1 : 0) << "said once, not at every read";
    EXPECT_TRUE(log.contains(std::to_string(k.stored.value_or(0)))) << "the stored index is logged bare";
  }
  // The looks differ: no two animals share a texture.
  GamePlayz& c = open(1);
  // Works on a copy of the names, so the controller's list keeps its order. std::unique drops only
  // neighbouring duplicates, hence the sort; it returns the end when no name occurs twice.
  std::vector<std::string> names;
  for (const TextureRef& t : c.MarrowjawTextures) names.push_back(t.name);
  std::sort(names.begin(), names.end());
  EXPECT_EQ(std::unique(names.begin(), names.end()), names.end());
}

TEST_F(Level, AStoredLevelOutsideTheTablePlaysLevelOneAndSaysSoOnce) {
  // 0 and kLevelCount + 1 are the nearest values outside the valid range on either side, where a
  // wrong comparison would show first.
  for (std::optional<int> stored : {std::optional<int>{}, std::optional<int>{0},
                                    std::optional<int>{game::level_table::kLevelCount + 1}, std::optional<int>{-4}}) {
    SCOPED_TRACE(stored ? std::to_string(*stored) : "absent");
    log.clear();
    if (!stored) std::ignore = w.prefs().setInt("CurrentLevel", 0);  // absent reads 0 too
    GamePlayz& c = open(stored);
    EXPECT_EQ(c.indexLevel, 1);
    EXPECT_TRUE(active("Level1"));
    EXPECT_FALSE(c.AttackBtn->activeSelf());
    // Entry 0 belongs to level 1, so the goal has to come from the level played and not from the
    // number stored.
    EXPECT_EQ(c.countEnemies, c.targets[0]);
    int reports = 0;
    for (const std::string& line : log.lines) reports += line.find("level 1 is played") != std::string::npos;
    EXPECT_EQ(reports, 1);
  }
}

// Loads a small scene of its own in place of open(). The level is stored before the load, because
// the controller picks its level during set-up. Level 3 shows the attack button and sets the flag;
// level 2 does neither.
TEST_F(Level, AttackLevelsLockMovementWhileAttackingOthersLeaveTheFlagAlone) {
  const std::string fixture = std::string(PREDATOR_TEST_FIXTURES "/level_controller/three_levels.json");
  for (int level : {2, 3}) {
    SCOPED_TRACE(level);
    EXPECT_TRUE(succeeded(w.prefs().setInt("CurrentLevel", level)));
    ASSERT_TRUE(w.loadSceneFileNow(fixture));
    w.runFrame();
    ASSERT_NE(GamePlayz::ins.get(), nullptr);
    GamePlayz& c = *GamePlayz::ins;
    EXPECT_EQ(PlayerAttack::ins->isStopToAttack, level == 3);
    EXPECT_EQ(c.AttackBtn->activeSelf(), level == 3);
    EXPECT_EQ(c.SuccessReward, 500) << "the scene's 7 is replaced";
    EXPECT_EQ(c.FailReward, 200) << "the scene's 9 is replaced";
    EXPECT_TRUE(nearlyEqual(c.CurrentPlayer->transform().eulerAngles(),
                            w.findByPath("Level" + std::to_string(level) + "/Spawn")->transform().eulerAngles()));
  }
}

// The controller is added to an empty object, so none of its scene references are filled in. The
// test then calls its operations one after another; getting through them without a crash is the
// main check, along with the two log lines that name what is missing.
TEST_F(Level, AControllerWithNothingSetRunsEveryOperationAndSaysWhatIsMissing) {
  GameObject& holder = w.createObject("Bare");
  GamePlayz& c = *holder.addComponent<GamePlayz>();
  w.runFrame();
  EXPECT_TRUE(log.contains("GamePlayz on Bare: WinFailed is not set; the steps that need it are skipped"));
  EXPECT_TRUE(
      log.contains("GamePlayz on Bare: pos has no spawn point for level 1; the steps that need it are skipped"));
  c.CheckLevelSuccess();
  c.TagPlayer();
  c.LevelFailed();
  c.OnPause();
  c.OnResume();
  c.RevivePlayer(false);
  c.RevivePlayer(true);
  c.videoWatched();
  c.nextLevel();
  c.HomeButtonSuccess();
  c.OnReplay();
  c.HomeButton();
  EXPECT_EQ(c.countEnemies, 0);
  // The loads asked for above replace the scene, and the controller with it.
  w.runFor(3);
}

// ---- outcome --------------------------------------------------------------------

TEST_F(Level, SuccessTwoSecondsAfterTheLastCountedCatchOnceWithTheCounterStoppedAtZero) {
  GamePlayz& c = open(1);
  w.runFor(1.5);  // past the level's interstitial
  ASSERT_GE(c.countEnemies, 2);
  // Uses an agent of the scene if there is one and makes one otherwise. Without an agent that has
  // a target, the later check that agents let go of the animal would pass without testing
  // anything.
  GameObject* agent = w.findObjectOfType<NpcController>() ? &w.findObjectOfType<NpcController>()->gameObject()
                                                          : &w.createObject("Agent");
  if (!agent->getComponent<NpcController>()) agent->addComponent<NpcController>();
  agent->getComponent<NpcController>()->setTarget(&predator());

  winLevel();
  EXPECT_EQ(c.countenemiesText->text, "0") << "the counter shows the goal reached";
  EXPECT_FALSE(c.count);
  int videos = videoRequests();
  w.runFor(1.0);
  // Comes 1.0 s into the two-second wait. The panel must still be down at 1.9 s and up at 2.1 s; a
  // late catch that restarted the wait would push it to 3 s.
  catchOne();  // a late catch while the success sequence waits
  EXPECT_EQ(c.countEnemies, 0);
  w.runFor(0.9);
  EXPECT_FALSE(c.WinLevelUp->activeSelf());
  w.runFor(0.2);
  EXPECT_TRUE(c.WinLevelUp->activeSelf());
  EXPECT_EQ(c.txt_LvlUp->text, "500");
  EXPECT_EQ(predator().tag(), "Untagged");
  for (NpcController* npc : w.findObjectsOfType<NpcController>()) EXPECT_EQ(npc->currentTarget(), nullptr);
  EXPECT_FALSE(c.mobileInput->activeSelf());
  EXPECT_FALSE(c.map->enabled());
  EXPECT_FALSE(c.getComponent<AudioSource>()->enabled());
  EXPECT_FLOAT_EQ(w.timeScale(), 1) << "the scene runs on behind the panel";
  EXPECT_EQ(videoRequests(), videos);
  // The panel came up about 2 s after the win, so this run ends at about 3.1 s, just past the
  // video's one second.
  w.runFor(1.0);
  EXPECT_EQ(videoRequests(), videos + 1) << "a video one second after the panel";

  // Vehicles reaching the resting animal, late kills: nothing more.
  for (int i = 0; i < 5; ++i) catchOne();
  EXPECT_EQ(c.countEnemies, 0);
  EXPECT_EQ(c.countenemiesText->text, "0");
  w.runFor(4);
  EXPECT_EQ(videoRequests(), videos + 1) << "one success panel, one video per level run";
  EXPECT_TRUE(c.WinLevelUp->activeSelf());
  EXPECT_FALSE(c.WinFailed->activeSelf());
}

// Each death falls halfway through the two-second wait for the success panel. The bite goes
// through the damage call, while the drain only sets the health to 0 and needs the following frame
// to be noticed.
TEST_F(Level, ADeathBetweenTheGoalAndTheSuccessPanelNeitherFailsNorShowsTheFailurePanel) {
  struct Case {
    const char* how;
    void (*kill)(PlayerHealth&);
  };
  const Case cases[] = {
      {"an agent's bite", [](PlayerHealth& h) { h.DamagePlayer(1000); }},
      {"the drain", [](PlayerHealth& h) { h.currentHealth = 0; }},  // found by the per-frame check
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.how);
    GamePlayz& c = open(1);
    w.runFor(1.5);
    winLevel();
    w.runFor(1.0);
    int videos = videoRequests();
    k.kill(health());
    w.runFrame();
    EXPECT_TRUE(health().isDead);
    EXPECT_FALSE(c.WinFailed->activeSelf());
    w.runFor(1.1);
    EXPECT_TRUE(c.WinLevelUp->activeSelf()) << "the level is won";
    EXPECT_FALSE(c.WinFailed->activeSelf()) << "and no failure covers Next";
    // Longer than the two seconds a failure takes to slow the scene, so a failure that had been
    // started without a panel would show in the time scale or as a second video.
    w.runFor(3);
    EXPECT_FLOAT_EQ(w.timeScale(), 1) << "no failure slow-down";
    EXPECT_EQ(videoRequests(), videos + 1) << "only the success video";
  }
}

TEST_F(Level, AGoalMetWhileTheAnimalLiesDeadWinsOnlyOnceItIsRevived) {
  // A jet-ski counts three seconds after the catch; the animal died meanwhile.
  // A dead animal wins nothing: the failure panel stays until the revive,
  // and then the goal already met wins the level.
  GamePlayz& c = open(3);
  w.runFor(1.5);
  // Leaves one catch to the goal, so the single catch after the death meets it.
  c.countEnemies = 1;
  die();
  w.runFor(1.0);
  catchOne();
  EXPECT_TRUE(c.WinFailed->activeSelf()) << "the failure panel stays over the dead animal";
  // Frames instead of game seconds: the failure's slow-down sets in during this stretch, and game
  // time then almost stops.
  w.runFrames(300);
  EXPECT_FALSE(c.WinLevelUp->activeSelf()) << "no success while the animal is dead";
  EXPECT_TRUE(c.WinFailed->activeSelf());
  int videos = videoRequests();
  click("Canvas/WinFailed/ReviveVideo");
  EXPECT_FALSE(c.WinFailed->activeSelf());
  EXPECT_FALSE(health().isDead);
  // The two-second wait for the panel starts at the revive, not at the catch made while the animal
  // was dead.
  w.runFor(2.1);
  EXPECT_TRUE(c.WinLevelUp->activeSelf()) << "the revived animal has met the goal";
  w.runFor(2);
  EXPECT_FLOAT_EQ(w.timeScale(), 1) << "the failure's slow-down was called off";
  EXPECT_EQ(videoRequests(), videos + 1) << "the success video only";
}

// Unlike the deaths during the wait, this one comes with the success panel already up. Three
// seconds are enough for a failure's slow-down to appear if one had started.
TEST_F(Level, DeathByDamageAfterSuccessShowsNoFailurePanel) {
  GamePlayz& c = open(3);
  winLevel();
  w.runFor(2.1);
  ASSERT_TRUE(c.WinLevelUp->activeSelf());
  health().DamagePlayer(1000);
  w.runFor(3);
  EXPECT_TRUE(health().isDead);
  EXPECT_FALSE(c.WinFailed->activeSelf());
  EXPECT_FLOAT_EQ(w.timeScale(), 1);
}

// The steps come in order: the panel and the hidden controls at once, the video after one second,
// the slow-down after two. The check at 1.1 + 0.8 = 1.9 s still finds full speed.
TEST_F(Level, FailureShowsThePanelAsksForAVideoAndSlowsTheSceneAfterTwoSeconds) {
  GamePlayz& c = open(3);
  w.runFor(1.5);
  int videos = videoRequests();
  die();
  EXPECT_TRUE(c.WinFailed->activeSelf());
  EXPECT_EQ(c.txt_LvlFail->text, "200");
  EXPECT_FALSE(c.mobileInput->activeSelf());
  EXPECT_FALSE(c.map->enabled());
  w.runFor(1.1);
  EXPECT_EQ(videoRequests(), videos + 1);
  w.runFor(0.8);
  EXPECT_FLOAT_EQ(w.timeScale(), 1);
  runUntilSlowed();
}

TEST_F(Level, RevivesGiveFortyOrSeventyOfAHundredAndAPaidOneNeedsTheWholeThousand) {
  struct Case {
    const char* what;
    bool useCash;
    int budget;
    bool revived;
    float health;
    int budgetAfter;
  };
  // A paid revive takes 1000 from the score, so 1000 leaves 0. With 999, one short, nothing is
  // taken and the animal stays dead with health 0.
  for (const Case& k : {Case{"free", false, 1000, true, 40, 1000}, Case{"paid", true, 1000, true, 70, 0},
                        Case{"paid without budget", true, 999, false, 0, 999}}) {
    SCOPED_TRACE(k.what);
    GamePlayz& c = open(3);
    w.runFor(1.5);
    // The expected 40 and 70 are shares of the starting health, so they hold only while that is
    // 100.
    ASSERT_FLOAT_EQ(health().startingHealth, 100);
    c.currentScore = k.budget;
    die();
    // Waits for the slow-down first, so that the return to full speed after a revive is a real
    // change.
    runUntilSlowed();
    int videos = videoRequests();
    c.WinFailed->setActive(false);  // as the panel's buttons hide it first

    c.RevivePlayer(k.useCash);
    EXPECT_EQ(c.currentScore, k.budgetAfter);
    EXPECT_EQ(health().isDead, !k.revived);
    EXPECT_FLOAT_EQ(health().currentHealth, k.health);
    EXPECT_EQ(predator().tag(), k.revived ? "Player" : "Untagged");
    EXPECT_EQ(c.mobileInput->activeSelf(), k.revived);
    EXPECT_EQ(c.map->enabled(), k.revived);
    // The panel was hidden just before the call, so a refused revive has to show it again and not
    // merely leave it alone.
    EXPECT_EQ(c.WinFailed->activeSelf(), !k.revived) << "a refused revive keeps the panel up";
    Animator* animator = predator().getComponent<Animator>();
    EXPECT_EQ(animator->getBool("Revive"), k.revived);
    if (k.revived) {
      EXPECT_FLOAT_EQ(w.timeScale(), 1) << "a revive plays on at full speed";
      EXPECT_EQ(c.txt_FailReason->text, "Out of health") << "the panel said why before the revive";
    } else {
      EXPECT_EQ(c.txt_FailReason->text, "Level score too low to revive: 1000 needed");
      EXPECT_FLOAT_EQ(w.timeScale(), GamePlayz::kPausedTimeScale) << "the failure stands as it was";
      // Full speed is forced because runFor counts game time: 1.1 s at 0.0003 would take about an
      // hour of frames. A failure started again by the refusal would ask for its video within this
      // second.
      w.setTimeScale(1);
      w.runFor(1.1);
      EXPECT_EQ(videoRequests(), videos) << "the failure is not repeated, so no further video";
    }
  }
}

TEST_F(Level, TheFailurePanelsReviveButtonsResumeTheLevel) {
  GamePlayz& c = open(3);
  die();
  runUntilSlowed();
  click("Canvas/WinFailed/ReviveVideo");
  EXPECT_FALSE(c.WinFailed->activeSelf());
  EXPECT_FLOAT_EQ(health().currentHealth, 40);
  EXPECT_FLOAT_EQ(w.timeScale(), 1);
  EXPECT_TRUE(c.mobileInput->activeSelf());

  // The second death happens in the same level, after a free revive. With no score to pay from,
  // the button must end with the failure panel up and the controls hidden.
  c.currentScore = 0;
  die();
  w.runFor(1);
  click("Canvas/WinFailed/ReviveCash");
  EXPECT_TRUE(c.WinFailed->activeSelf()) << "no budget: failed again";
  EXPECT_FALSE(c.mobileInput->activeSelf());
  EXPECT_TRUE(health().isDead);
}

TEST_F(Level, AReviveInTheTwoSecondsAfterAFailureCallsOffItsSlowDownAndVideo) {
  struct Case {
    const char* how;
    std::function<void()> revive;
  };
  // The lambdas read gp when they are called, not when the table is built, so each acts on the
  // controller its own pass has just opened.
  const Case cases[] = {
      {"free", [&] { gp->RevivePlayer(false); }},
      {"watched video", [&] { gp->videoWatched(); }},
      {"video button", [&] { click("Canvas/WinFailed/ReviveVideo"); }},
      {"paid button",
       [&] {
         gp->currentScore = 1000;
         click("Canvas/WinFailed/ReviveCash");
       }},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.how);
    GamePlayz& c = open(3);
    w.runFor(1.5);
    die();
    // Half a second is before both the video, due at one second, and the slow-down, due at two.
    // The three seconds run after the revive pass both moments.
    w.runFor(0.5);
    int videos = videoRequests();
    k.revive();
    EXPECT_FALSE(health().isDead);
    w.runFor(3);
    EXPECT_FLOAT_EQ(w.timeScale(), 1) << "no slow-down after the revive";
    EXPECT_EQ(videoRequests(), videos) << "no failure video after the revive";
    EXPECT_FALSE(c.WinFailed->activeSelf());
    EXPECT_TRUE(c.mobileInput->activeSelf());
    // The animal can die again, and that failure runs in full.
    die();
    runUntilSlowed();
    EXPECT_EQ(videoRequests(), videos + 1);
  }
}

TEST_F(Level, LowHealthHintShowsAtFortyAndHidesJustAbove) {
  GamePlayz& c = open(3);
  // Regeneration is off so that it cannot lift a health of 40 over the limit within the frame.
  health().healthRegen = 0;
  // The order makes the hint change at each step: on at 40, off at 40.001, on at 12, off at 100. A
  // hint that only ever switched one way would fail.
  for (float hp : {40.0f, 40.001f, 12.0f, 100.0f}) {
    health().currentHealth = hp;
    w.runFrame();
    EXPECT_EQ(c.Lowhpinstructions->activeSelf(), hp <= 40.0f) << hp;
    EXPECT_EQ(c.LowhpinsTrigger, hp <= 40.0f) << hp;
  }
}

// ---- in-level controls ------------------------------------------------------------

TEST_F(Level, PauseSlowsToThreeTenThousandthsAndAsksForAVideoAtOnceResumeRestoresOne) {
  GamePlayz& c = open(4);
  int videos = videoRequests();
  click("Canvas/MobileInput/Pause");
  EXPECT_TRUE(c.WinPause->activeSelf());
  EXPECT_FALSE(c.map->enabled());
  EXPECT_FALSE(c.mobileInput->activeSelf());
  // Written as a number where other tests use kPausedTimeScale, so a change to that constant fails
  // here. No frame is run between the click and these checks, so the pause and its video request
  // must happen within the click.
  EXPECT_FLOAT_EQ(w.timeScale(), 0.0003f);
  EXPECT_EQ(videoRequests(), videos + 1);
  click("Canvas/WinPause/Resume");
  EXPECT_FALSE(c.WinPause->activeSelf());
  EXPECT_TRUE(c.map->enabled());
  EXPECT_TRUE(c.mobileInput->activeSelf());
  EXPECT_FLOAT_EQ(w.timeScale(), 1);
}

// Each string is played key by key beside a small model of the expected state. In PPRRPR the first
// and the fifth key pause from play, so two videos are due; in pPR the quiet pause comes first and
// the P finds the level already paused, so none is.
TEST_F(Level, PauseAndResumeInAnyOrderEndAtFullSpeedWithThePanelUpWhilePaused) {
  // P the pause button, p the quiet pause (focus loss, back key), R resume.
  for (std::string presses : {"PR", "PPR", "RPR", "PRR", "PPRRPR", "pPR", "PpRR", "RRPPPR"}) {
    SCOPED_TRACE(presses);
    GamePlayz& c = open(4);
    w.runFor(1.5);
    int videos = videoRequests();
    int expectedVideos = 0;
    bool paused = false;
    for (char press : presses) {
      if (press == 'R') {
        // The resume button is pressed only while its panel is up. With the panel down, as in the
        // leading R of RPR, the resume goes straight to the controller and must change nothing.
        if (c.WinPause->activeSelf())
          click("Canvas/WinPause/Resume");
        else
          c.OnResume();  // a resume from elsewhere (a back key bound to it)
        paused = false;
      } else {
        // Only the pause button, and only when the level was running, adds a video. This test must
        // come before the model is set to paused.
        if (!paused && press == 'P') ++expectedVideos;
        if (press == 'P')
          c.OnPause();
        else
          c.PauseLevel();
        paused = true;
      }
      // Frames, because a number of game seconds would hardly ever pass while paused.
      w.runFrames(30);
      EXPECT_EQ(c.WinPause->activeSelf(), paused);
      EXPECT_EQ(c.isPaused(), paused);
      EXPECT_EQ(c.mobileInput->activeSelf(), !paused);
      EXPECT_FLOAT_EQ(w.timeScale(), paused ? GamePlayz::kPausedTimeScale : 1.0f);
    }
    // Gives delayed steps time to run, so a late second video or a slow-down left over from a
    // pause would be seen.
    w.runFor(3);
    EXPECT_FLOAT_EQ(w.timeScale(), 1);
    EXPECT_EQ(videoRequests(), videos + expectedVideos) << "one video per pause from play";
  }
}

TEST_F(Level, AnOutcomePanelTakesNoPause) {
  GamePlayz& c = open(4);
  winLevel();
  w.runFor(2.1);
  ASSERT_TRUE(c.WinLevelUp->activeSelf());
  int videos = videoRequests();
  c.OnPause();
  c.PauseLevel();
  EXPECT_FALSE(c.WinPause->activeSelf());
  EXPECT_FLOAT_EQ(w.timeScale(), 1);
  EXPECT_EQ(videoRequests(), videos);
  c.OnResume();
  EXPECT_FALSE(c.mobileInput->activeSelf()) << "resume brings no controls over the panel";

  // Loads a new scene for the failure half of the test, so c is no longer valid from here on. The
  // pause is tried before the slow-down and the resume after it, since a resume that set the scale
  // to 1 would show only then.
  GamePlayz& d = open(3);
  die();
  d.OnPause();
  EXPECT_FALSE(d.WinPause->activeSelf());
  runUntilSlowed();
  d.OnResume();
  EXPECT_FLOAT_EQ(w.timeScale(), GamePlayz::kPausedTimeScale) << "resume does not wake a failed level";
}

TEST_F(Level, TheLevelStandsStillUnderItsAdvertsAndGoesOnAsItWas) {
  AdSettings quick = w.services().get<engine::AdServices>().settings();
  // The comma joins both assignments into the loop's one statement. Known delays and a
  // three-second showing let the test count frames against the advert.
  for (AdBehaviour* b : {&quick.interstitial, &quick.video}) b->loadDelaySeconds = 0.2f, b->showSeconds = 3;
  // Set before open(), so that the level-start interstitial already follows these times.
  ASSERT_TRUE(w.services().get<engine::AdServices>().configure(quick));
  GamePlayz& c = open(1);  // a level whose health drains
  const double started = w.time().time;
  // With regeneration off, the drain alone changes the health, and the later comparisons can
  // expect one point lost per game second.
  health().healthRegen = 0;
  GameObject& goalText = c.LevelInstructionText->gameObject();
  // 63 frames are 1.05 s at sixty a second, just past the one-second mark at which the
  // interstitial is requested.
  w.runFrames(63);  // frames, not game time: that stands still under the advert
  ASSERT_TRUE(w.services().get<engine::AdServices>().showing()) << "the level-start interstitial";
  const float hp = health().currentHealth;
  const double gameTime = w.time().time;
  // The stick held forward, people walking about: nothing moves.
  w.input().setAxis("Vertical", 1);
  // Notes where the animal and the agents stand while the advert is up, to be compared exactly
  // afterwards: with time held, not even a rounding difference is allowed.
  std::vector<std::pair<GameObject*, Vec3>> movers{{&predator(), predator().transform().position()}};
  for (NpcController* npc : w.findObjectsOfType<NpcController>())
    movers.emplace_back(&npc->gameObject(), npc->transform().position());
  // 170 frames are about 2.83 s, so the advert of 3 s must still be showing at the next check.
  w.runFrames(170);  // nearly the advert's three real seconds
  EXPECT_TRUE(w.services().get<engine::AdServices>().showing());
  EXPECT_EQ(health().currentHealth, hp) << "no health drain under the advert";
  EXPECT_EQ(w.time().time, gameTime) << "no level time, no timed steps";
  for (const auto& [mover, at] : movers) EXPECT_EQ(mover->transform().position(), at) << mover->path() << " moved";
  // The stick is let go before time runs again, so the animal does not set off when the advert
  // closes.
  w.input().setAxis("Vertical", 0);
  while (w.services().get<engine::AdServices>().showing()) w.runFrame();
  w.runFrame();
  EXPECT_FLOAT_EQ(w.timeScale(), 1);
  EXPECT_NEAR(health().currentHealth, hp, 0.05f);
  w.runFor(1);
  EXPECT_NEAR(health().currentHealth, hp - 1, 0.05f) << "the drain goes on at its speed";
  // Runs on to 4.4 s after the start by the game clock, however many frames the advert took. The
  // next 0.2 s then crosses the 4.5 s at which the text hides.
  w.runFor(4.4 - (w.time().time - started));
  EXPECT_TRUE(goalText.activeSelf()) << "the goal text's 4.5 s lost nothing to the advert";
  w.runFor(0.2);
  EXPECT_FALSE(goalText.activeSelf());

  // The pause's video: the level is still paused when it closes.
  c.OnPause();
  ASSERT_TRUE(w.services().get<engine::AdServices>().showing());
  // 200 frames are about 3.3 s, longer than the advert's showing. Frames are needed because the
  // pause slows game time as well.
  w.runFrames(200);
  ASSERT_FALSE(w.services().get<engine::AdServices>().showing());
  EXPECT_TRUE(c.WinPause->activeSelf());
  EXPECT_FLOAT_EQ(w.timeScale(), GamePlayz::kPausedTimeScale);
}

// Replay is pressed from the pause panel, so the slowed time scale has to be undone on the way.
// The old controller goes with its scene; afterwards only its address is compared.
TEST_F(Level, ReplayReloadsTheLevelAtFullSpeed) {
  GamePlayz& first = open(6);
  first.OnPause();
  click("Canvas/WinPause/Replay");
  EXPECT_TRUE(log.contains("replay"));
  w.runFrames(2);
  EXPECT_EQ(w.activeSceneName(), "GamePlay");
  ASSERT_NE(GamePlayz::ins.get(), nullptr);
  EXPECT_NE(GamePlayz::ins.get(), &first) << "a fresh controller";
  EXPECT_FLOAT_EQ(w.timeScale(), 1);
  EXPECT_FALSE(GamePlayz::ins->WinPause->activeSelf());
}

TEST_F(Level, HomeLeavesForTheFirstSceneAndKeepsAPausesTimeScale) {
  GamePlayz& c = open(2);
  c.OnPause();
  click("Canvas/WinPause/Home");
  // The click only requests the load and the next frame carries it out, which leaves a moment to
  // read the time scale the new scene will receive.
  EXPECT_TRUE(w.sceneLoadPending());
  EXPECT_FLOAT_EQ(w.timeScale(), 0.0003f) << "the scene loaded gets the pause's time scale";
  w.runFrame();
  EXPECT_EQ(w.activeSceneIndex(), 0);
}

// The way in: the level list (which creates the progress component), a tap on
// level 4, the level won; then one of the success panel's buttons.
void Level::leaveWonLevelFromTheLevelList(const char* button, const char* arrives) {
  // This scene has to be loaded before the level, because it brings the progress component that
  // later records the stars. The component must live through the scene changes that follow.
  ASSERT_TRUE(succeeded(w.loadSceneNow("LevelSelection")));
  w.runFrame();
  ASSERT_NE(LevelManger::ins.get(), nullptr);
  EXPECT_TRUE(succeeded(w.prefs().setInt("Complete", 4)));
  open(4);
  winLevel();
  w.runFor(2.1);
  // The panel says what was won: the stars, and that the points are no balance's.
  EXPECT_EQ(text("Canvas/WinLevelUp/TotalSuccess"),
            "Next or Home keeps 3 stars for level 4; the points go to no balance");
  EXPECT_TRUE(active("Canvas/WinLevelUp/Stars"));
  click(button);
  w.runFrame();
  EXPECT_EQ(w.activeSceneName(), arrives);
  // Level 4 is entry 3. The stars are checked in the living component and again in the file read
  // back from disk, since the component could hold them without having saved them.
  EXPECT_EQ(LevelManger::ins->Stars[3], 3);
  EXPECT_EQ(loadLevelDataFile(progressFile()).valueOr(LevelData{}).getStars().at(3), 3);
  EXPECT_EQ(w.prefs().getInt("TotalScore"), 0) << "no coins for a won level";
}

// Goes the whole way from the level list through a won level and back, and expects marker and
// stars together on level 1's icon. The starting marker is asserted first, so that a wrong first
// state is not blamed on the win.
TEST_F(Level, LevelOneWonOnAFirstStartShowsItsStarsUnderTheNextMarkerInTheList) {
  ASSERT_TRUE(succeeded(w.loadSceneNow("LevelSelection")));
  w.runFrame();
  ASSERT_NE(LevelManger::ins.get(), nullptr);
  ASSERT_EQ(LevelManger::ins->currentLevel, 1) << "a first start marks level 1";
  EXPECT_TRUE(succeeded(w.prefs().setInt("Complete", 1)));
  open(1);
  winLevel();
  w.runFor(2.1);
  click("Canvas/WinLevelUp/Next");
  // One frame more than the other ways out of a won level are given here, so the list has also run
  // a frame before its icons are read.
  w.runFrames(2);
  ASSERT_EQ(w.activeSceneName(), "LevelSelect");
  const std::string icon = "Canvas/Levels/First/1";
  // Checks the whole chain of parents: an active marker under a hidden icon would not count as
  // shown.
  EXPECT_TRUE(object(icon + "/Marker").activeInHierarchy()) << "the marker stays where the progress puts it";
  for (const char* star : {"/Star1", "/Star2", "/Star3"})
    EXPECT_TRUE(object(icon + star).activeInHierarchy()) << "and the stars won show with it" << star;
}

TEST_F(Level, NextRecordsThreeStarsAndArrivesInTheLevelList) {
  leaveWonLevelFromTheLevelList("Canvas/WinLevelUp/Next", "LevelSelect");
}

TEST_F(Level, HomeAfterSuccessRecordsThreeStarsAndArrivesInTheMainMenu) {
  leaveWonLevelFromTheLevelList("Canvas/WinLevelUp/Home", "MainMenu");
}

TEST_F(Level, WithoutTheProgressComponentTheOutcomeButtonsStillLeaveTheLevel) {
  for (const char* button : {"Canvas/WinLevelUp/Next", "Canvas/WinLevelUp/Home"}) {
    SCOPED_TRACE(button);
    log.clear();
    // A progress component may be left over, for example from the list that the first pass's Next
    // arrives in. It is destroyed at once, so that open() starts the level without one.
    if (LevelManger::ins) w.destroyImmediate(LevelManger::ins->gameObject());  // the level list reached before
    GamePlayz& c = open(2);
    winLevel();
    w.runFor(2.1);
    ASSERT_TRUE(c.WinLevelUp->activeSelf());
    click(button);
    w.runFrame();
    // The expected scene follows from the button's path: one ending in Next leads to the level
    // list, the other to the main menu.
    EXPECT_EQ(w.activeSceneName(), std::string(button).ends_with("Next") ? "LevelSelect" : "MainMenu");
    // The log was cleared at the start of the pass, so the line must come from this button and not
    // from the one before.
    EXPECT_TRUE(log.contains(
        "GamePlayz: no progress component (the level was not started from the level list); the level is not recorded"));
  }
}

}  // namespace
