// What the player hears and sees on each event of a level in the shipped
// "GamePlay" scene: the clip the audio model played, the feedback shown
// (flash, counter pop, fly-out), each driven through the game's own code.
#include "cosmetic/event_feedback.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "audio/game_clips.h"
#include "cosmetic/blink.h"
#include "level/game_playz.h"
#include "platform/audio.h"
#include "platform/input.h"
#include "platform/interface/ui_layout.h"
#include "platform/npc/npc_controller.h"
#include "platform/components/animator.h"
#include "platform/physics/collider.h"
#include "platform/scene_view/procedural_pose.h"
#include "predator/apply_damage.h"
#include "predator/auto_attack.h"
#include "predator/player_health.h"
#include "support/shipped_world.h"
#include "support/status_checks.h"

using namespace engine;

namespace {

// Loads the shipped scene at a chosen level, sets off events through the components that raise
// them in play, and reads back what was heard and shown. A test calls open first, because it fills
// the gp and feedback pointers that the helpers and the checks go through, and fills them anew at
// each call. The audio's one-shots and the feedback's shown events are read as growing logs: a
// test notes a size, acts, and looks past that size.
class Feedback : public ::testing::Test, public ShippedWorld {
 public:
  void SetUp() override {
    ASSERT_TRUE(succeeded(loaded));
    game::audio::addGameClips(w.audio());
  }
  // The level number is stored before the load so that the scene starts as that level. The time
  // scale goes back to 1 because an earlier case in the same test may have left another one. The
  // controller and the feedback are looked up after a frame has run in the new scene.
  GamePlayz& open(int level) {
    EXPECT_TRUE(succeeded(w.prefs().setInt("CurrentLevel", level)));
    w.setTimeScale(1);
    EXPECT_TRUE(succeeded(w.loadSceneNow("GamePlay")));
    w.runFrame();
    gp = GamePlayz::ins.get();
    feedback = w.findObjectOfType<EventFeedback>();
    EXPECT_NE(feedback, nullptr) << "the level's HUD shows events";
    return *gp;
  }
  PlayerHealth& health() { return *playerHealthOf(*gp); }
  /// The first active object with `tag` that carries a collider.
  GameObject& prey(const char* tag) {
    // Tagged objects without a collider are passed over because touch dereferences the collider.
    for (GameObject* o : w.findGameObjectsWithTag(tag))
      if (o->getComponent<Collider>()) return *o;
    ADD_FAILURE() << "no " << tag << " in the level";
    return w.createObject("none");
  }
  // Calls the trigger handler directly, so no test has to walk the animal to its prey or wait for
  // a physics step.
  void touch(GameObject& o) { w.findObjectOfType<AutoAttack>()->onTriggerEnter(*o.getComponent<Collider>()); }
  std::vector<std::string> clipsSince(size_t from) {
    std::vector<std::string> out;
    for (size_t i = from; i < w.audio().oneShots().size(); ++i) out.push_back(w.audio().oneShots()[i].clip);
    return out;
  }

  GamePlayz* gp = nullptr;
  EventFeedback* feedback = nullptr;
};

bool contains(const std::vector<std::string>& v, std::string_view s) {
  return std::find(v.begin(), v.end(), s) != v.end();
}

TEST_F(Feedback, EveryLevelEventPlaysItsClipAndShowsItsEffect) {
  struct Case {
    GameEvent event;
    int level;
    std::function<void(Feedback&)> act;
  };
  // Each event is set off in a level that has what it needs: the jet ski is looked for in level 4
  // and the wolf in level 3.
  const Case cases[] = {
      {GameEvent::Catch, 1, [](Feedback& f) { f.touch(f.prey("Respawn")); }},
      {GameEvent::Wreck, 4, [](Feedback& f) { f.touch(f.prey("JetSki")); }},
      {GameEvent::Kill, 3,
       [](Feedback& f) { f.prey("Wolf").getComponent<NpcController>()->takeDamage(1000, nullptr); }},
      {GameEvent::BiteMiss, 3,
       [](Feedback& f) {
         f.w.input().pressKey("K");
         // The bite gets 1.2 seconds to run its course without a contact before the miss is looked
         // for.
         f.w.runFor(1.2);
       }},
      {GameEvent::BiteHit, 3,
       [](Feedback& f) {
         // The bite's contact with a wolf, as the physics reports it.
         GameObject& bite = f.w.createObject("Bite");
         auto* damage = bite.addComponent<ApplyDamage>();
         damage->onTriggerEnter(*f.prey("Wolf").getComponent<Collider>());
       }},
      {GameEvent::Hurt, 1, [](Feedback& f) { f.health().DamagePlayer(25); }},
      {GameEvent::Failure, 1, [](Feedback& f) { f.health().DamagePlayer(1000); }},
      {GameEvent::Revive, 1,
       [](Feedback& f) {
         f.health().DamagePlayer(1000);
         f.gp->RevivePlayer(false);
       }},
      {GameEvent::Success, 1,
       [](Feedback& f) {
         // The goal is counted down by hand with the success check after each step. The 2.1
         // seconds that follow let a success cue that comes with a delay still be caught.
         while (f.gp->countEnemies > 0) {
           f.gp->countEnemies -= 1;
           f.gp->CheckLevelSuccess();
         }
         f.w.runFor(2.1);
       }},
  };
  for (const Case& c : cases) {
    const EventCue& cue = cueOf(c.event);
    SCOPED_TRACE(std::string(cue.name));
    open(c.level);
    w.runFor(1.5);  // past the level's interstitial
    // Both sizes are taken after the 1.5 seconds of settling, so sounds and events from the
    // level's start cannot satisfy the checks below.
    size_t heard = w.audio().oneShots().size();
    size_t shown = feedback->shown().size();
    c.act(*this);
    w.runFrame();
    ASSERT_GT(feedback->shown().size(), shown);
    // The whole tail is searched, not just its last entry, since one action can raise several
    // events: the Revive case first deals the same 1000 damage that the Failure case uses.
    EXPECT_TRUE(std::find(feedback->shown().begin() + long(shown), feedback->shown().end(), c.event) !=
                feedback->shown().end());
    std::vector<std::string> clips = clipsSince(heard);
    EXPECT_TRUE(contains(clips, cue.clip)) << "clip " << cue.clip;
    EXPECT_NE(w.audio().clip(cue.clip), nullptr) << "the game makes every clip it plays";
    // Cues with an empty fly-out text skip this check. For the others, overAnimal decides which of
    // the two canvas paths must hold the fly-out.
    if (!cue.flyOut.empty()) {
      EXPECT_NE(w.find(cue.overAnimal ? "Canvas/MissFlyOut" : "Canvas/Goal/Count/FlyOut"), nullptr)
          << "a fly-out rises";
    }
  }
}

TEST_F(Feedback, ACatchFlashesPopsTheCounterAndItsFlyOutFadesWithinASecond) {
  open(1);
  w.runFor(1.5);
  Text& counter = *feedback->counter;
  // The size at rest is noted before the touch, because the counter must return to exactly this
  // value once the pop is over.
  const int size = counter.fontSize;
  touch(prey("Respawn"));
  w.runFrame();
  EXPECT_GT(counter.fontSize, size) << "the counter pops";
  EXPECT_GT(feedback->flash->color.a, 0) << "the screen flashes";
  GameObject* fly = w.find("Canvas/Goal/Count/FlyOut");
  ASSERT_NE(fly, nullptr);
  EXPECT_EQ(fly->getComponent<Text>()->text, "-1 caught");
  EXPECT_EQ(counter.text, std::to_string(gp->countEnemies));
  // Real time drives the effects: a paused level still settles them.
  w.setTimeScale(GamePlayz::kPausedTimeScale);
  // At 60 frames a second, 70 frames are about 1.17 seconds of real time, a little more than the
  // second the effects may take.
  w.runFrames(70);
  EXPECT_EQ(counter.fontSize, size);
  EXPECT_FLOAT_EQ(feedback->flash->color.a, 0);
  EXPECT_EQ(w.find("Canvas/Goal/Count/FlyOut"), nullptr);
}

TEST_F(Feedback, EachEventFliesOutInItsOwnLookClearOfTheCounter) {
  open(1);
  w.runFor(1.5);
  struct Look {
    std::string text;
    Color ink, plate;
    // Two looks are equal when text, ink and plate all match, so a difference in one of the three
    // is enough to tell two events apart.
    bool operator==(const Look&) const = default;
  };
  // Text and plate sit on the same object: the ink is the colour of its Text, the plate that of
  // its Image. A missing fly-out gives an empty look, so the test records the failure and carries
  // on.
  auto lookOf = [&](const char* path) {
    GameObject* fly = w.find(path);
    EXPECT_NE(fly, nullptr) << path;
    if (!fly) return Look{};
    return Look{fly->getComponent<Text>()->text, fly->getComponent<Text>()->color, fly->getComponent<Image>()->color};
  };
  std::vector<Look> looks;
  for (GameEvent e : {GameEvent::Catch, GameEvent::Kill, GameEvent::Wreck}) {
    feedback->show(e);
    w.runFrame();
    looks.push_back(lookOf("Canvas/Goal/Count/FlyOut"));
    // With a start position of 0, rfind can match only at the very beginning, so this asks that
    // the text start with -1.
    EXPECT_EQ(looks.back().text.rfind("-1", 0), 0u) << looks.back().text;
    // Where the player reads it: not over the counter's digits, and on the screen.
    const std::vector<UiElement> ui = collectUi(w, {1280, 720});
    auto rectOf = [&](const std::string& path) {
      for (const UiElement& el : ui)
        if (el.object->path() == path) return el.rect;
      ADD_FAILURE() << "nothing drawn at " << path;
      return UiRect{};
    };
    UiRect fly = rectOf("Canvas/Goal/Count/FlyOut"), count = rectOf("Canvas/Goal/Count");
    // Only the horizontal spans are compared: the fly-out must begin at or past the counter's
    // right edge, or end at or before its left. One placed straight above the counter would fail.
    EXPECT_TRUE(fly.x >= count.x + count.w || fly.x + fly.w <= count.x) << "the fly-out lies beside the counter";
    EXPECT_TRUE(fly.x >= 0 && fly.x + fly.w <= 1280 && fly.y >= 0 && fly.y + fly.h <= 720);
    EXPECT_GE(feedback->flash->color.a, 0);
  }
  feedback->show(GameEvent::BiteMiss);
  w.runFrame();
  looks.push_back(lookOf("Canvas/MissFlyOut"));
  // Each look is compared with those after it, so the four looks give six pairs and none is
  // compared with itself.
  for (size_t a = 0; a < looks.size(); ++a)
    for (size_t b = a + 1; b < looks.size(); ++b)
      EXPECT_NE(looks[a], looks[b]) << looks[a].text << " / " << looks[b].text;
  // Flashes too: a catch, a kill and a wreck each light the screen in their own colour.
  EXPECT_NE(cueOf(GameEvent::Catch).flash, cueOf(GameEvent::Kill).flash);
  EXPECT_NE(cueOf(GameEvent::Kill).flash, cueOf(GameEvent::Wreck).flash);
}

TEST_F(Feedback, EveryBiteSlashesAcrossTheScreenAMissAsWellAsAHit) {
  struct Case {
    const char* what;
    std::function<void(Feedback&)> bite;
  };
  const Case cases[] = {
      // K with no wolf in reach: the jaws close on air.
      {"a bite into the air", [](Feedback& f) { f.w.input().pressKey("K"); }},
      {"a bite that hits",
       [](Feedback& f) {
         GameObject& bite = f.w.createObject("Bite");
         bite.addComponent<ApplyDamage>()->onTriggerEnter(*f.prey("Wolf").getComponent<Collider>());
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    open(3);
    w.runFor(1.5);
    // Targets are cleared after the settling time and right before the bite, so no wolf enters the
    // sampled frames with a target from earlier.
    for (GameObject* wolf : w.findGameObjectsWithTag("Wolf")) wolf->getComponent<NpcController>()->clearTarget();
    GameObject* swipe = w.find("Canvas/Swipe");
    ASSERT_NE(swipe, nullptr) << "the HUD has a swipe";
    c.bite(*this);
    // The limits start far outside the screen so that the first visible frame sets both. If no
    // frame is visible, the difference stays at -2e9 and the travel check fails as well.
    float brightest = 0, leftmost = 1e9f, rightmost = -1e9f;
    for (int i = 0; i < 90; ++i) {
      w.runFrame();
      float a = swipe->getComponent<Image>()->color.a;
      // Frames where the swipe is all but transparent are left out, so a jump from its resting
      // place to the start of the slash does not count as travel.
      if (a <= 0.05f) continue;
      brightest = std::max(brightest, a);
      float x = swipe->getComponent<RectTransform>()->anchoredPosition.x;
      leftmost = std::min(leftmost, x), rightmost = std::max(rightmost, x);
    }
    EXPECT_GT(brightest, 0.5f) << "the bite is seen";
    EXPECT_GT(rightmost - leftmost, 200) << "it slashes across";
    EXPECT_LT(swipe->getComponent<Image>()->color.a, 0.01f) << "and is gone again";
  }
}

TEST_F(Feedback, APersonThatDoesNotCountIsEatenWithoutAMinusOne) {
  open(5);  // people only heal in level 5
  w.runFor(1.5);
  touch(prey("Respawn"));
  w.runFrame();
  ASSERT_FALSE(feedback->shown().empty());
  // The same touch gives Catch in level 1. Here the last event must be BiteHit, which puts no
  // fly-out at the counter.
  EXPECT_EQ(feedback->shown().back(), GameEvent::BiteHit);
  EXPECT_EQ(w.find("Canvas/Goal/Count/FlyOut"), nullptr);
}

TEST_F(Feedback, APersonScreamsOnceWhenItStartsToFlee) {
  open(1);
  w.runFor(1.5);
  // Both voices are counted, as the person picked below may have either, and the total covers
  // everyone in the level.
  auto screams = [&] {
    int n = 0;
    for (const OneShotRecord& r : w.audio().oneShots())
      n += r.clip == game::audio::kScreamMale || r.clip == game::audio::kScreamFemale;
    return n;
  };
  // A person that is not fleeing yet, and the animal suddenly beside it.
  GameObject* calm = nullptr;
  // The loop does not stop at a match, so the last person that is alive and has no target is the
  // one used.
  for (GameObject* o : w.findGameObjectsWithTag("Respawn"))
    if (auto* npc = o->getComponent<NpcController>(); npc && !npc->currentTarget() && !npc->hasDied()) calm = o;
  ASSERT_NE(calm, nullptr);
  const int before = screams();
  GameObject& animal = *gp->players[0];
  animal.transform().setPosition(calm->transform().position() + Vec3{3, 0, 0});
  w.runFor(1.0);
  ASSERT_NE(calm->getComponent<NpcController>()->currentTarget(), nullptr) << "it saw the animal";
  const int fled = screams();
  // At least one more scream, not exactly one, because the animal may startle other people near
  // the new spot too.
  EXPECT_GE(fled, before + 1) << "the person fled screaming";
  w.runFor(2.0);
  // The total must stand still for two more seconds. A scream on each frame of the flight would
  // add about 120 in that time.
  EXPECT_EQ(screams(), fled) << "one scream per flight, not one a frame";
}

TEST_F(Feedback, ARevivedAnimalStandsUpAfterEveryDeath) {
  // The pose the renderer draws, fed from the animal's animator each frame.
  open(1);
  w.runFor(1.5);
  Animator& animator = *gp->players[0]->getComponent<Animator>();
  PoseTracker pose;
  // The tracker observes the animator after each world frame and advances by the same 1/60 second,
  // so pose and game stay in step. A run of 1.5 seconds is 90 frames.
  auto run = [&](double seconds) {
    for (int i = 0; i < seconds * 60; ++i) {
      w.runFrame();
      pose.observe(animator);
      pose.update(gp->players[0]->transform().position(), 0, 1.0f / 60);
    }
  };
  // The second round shows that the first death and revival leave nothing behind that keeps the
  // animal from lying down or standing up again.
  for (int death = 1; death <= 2; ++death) {
    SCOPED_TRACE("death " + std::to_string(death));
    health().DamagePlayer(1000);
    run(1.5);
    EXPECT_GT(pose.deadBlend(), 0.9f) << "lying down";
    gp->RevivePlayer(false);
    w.setTimeScale(1);
    run(1.5);
    EXPECT_LT(pose.deadBlend(), 0.1f) << "back on its feet";
  }
}

TEST_F(Feedback, TheHudShowsHealthAndTheGoalReachedAsZero) {
  GamePlayz& c = open(1);
  w.runFor(1.5);
  GameObject* bar = w.find("HealthBar");
  ASSERT_NE(bar, nullptr) << "the level has a health bar";
  // The bar found by name and the one the health component writes to must be the same Image, or
  // the fill checked below would belong to another bar.
  EXPECT_EQ(health().healthBar.get(), bar->getComponent<Image>());
  health().DamagePlayer(65);
  w.runFrame();
  // The expected fill comes from the health that is left, not from the 65 dealt, so the check
  // holds whatever share of the damage gets through.
  EXPECT_NEAR(bar->getComponent<Image>()->fillAmount(), health().currentHealth / health().startingHealth, 1e-4);
  EXPECT_TRUE(c.Lowhpinstructions->activeSelf());
  EXPECT_NE(c.Lowhpinstructions->getComponent<Blink>(), nullptr) << "the warning blinks";
  // The count is tested before each touch, so people beyond the goal are left alone and the
  // counter ends at 0.
  for (GameObject* person : w.findGameObjectsWithTag("Respawn"))
    if (c.countEnemies > 0 && person->getComponent<Collider>()) touch(*person);
  EXPECT_EQ(c.countEnemies, 0);
  EXPECT_EQ(c.countenemiesText->text, "0");
}

}  // namespace
