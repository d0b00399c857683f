// Catches, wrecks, kills and death played in the shipped "GamePlay" scene:
// what each reaches in the level controller and when.
#include <gtest/gtest.h>

#include <string>

#include "level_world.h"
#include "platform/components/animator.h"
#include "platform/components/render_model.h"
#include "platform/components/ui.h"
#include "platform/controls/input_mapper.h"
#include "platform/input.h"
#include "platform/minimap/minimap_marker.h"
#include "platform/npc/npc_controller.h"
#include "platform/physics/rigidbody.h"
#include "predator/player_attack.h"

using namespace engine;

namespace {

// Combines a plain test with the level helpers, so each test opens a level, puts a target in the
// catch zone or in front of the animal, and follows the counter, health, cameras and panels over
// game time. Delays are checked in pairs, just before and just after the expected moment, counted
// from the frame in which the catch was seen.
class LevelFlow : public ::testing::Test, public LevelWorld {
 protected:
  /// Runs frames until `done` holds, at most `seconds`; false when it never did.
  template <class Done>
  bool runUntilTrue(Done done, double seconds = 1.0) {
    double end = w.time().time + seconds;
    // The condition is tested before the deadline, so one that already holds costs no frame and
    // one met by the last frame still counts.
    while (!done()) {
      if (w.time().time >= end) return false;
      w.runFrame();
    }
    return true;
  }
  Animator& animator() { return *predator().getComponent<Animator>(); }
  // Both halves matter: the cinematic camera must be on and the normal one off, so a state with
  // two active cameras does not pass.
  bool cinematic() { return active("Predator/LerpCam") && !active("Main Camera"); }
};

struct PersonCase {
  int level;
  bool counts;
};

class CountedPerson : public LevelFlow, public ::testing::WithParamInterface<PersonCase> {};

// The last person of a level: where people count it ends the level with the
// cinematic camera; where they do not, it only feeds the animal.
TEST_P(CountedPerson, IsEatenAndCountsOnlyWherePeopleCount) {
  const PersonCase c = GetParam();
  open(c.level);
  gp->countEnemies = 1;
  health().currentHealth = 30;
  GameObject& person = object("Level" + std::to_string(c.level) + "/Person1");
  auto* npc = person.getComponent<NpcController>();
  bringIntoCatchZone(person);
  ASSERT_TRUE(runUntilTrue([&] { return npc->hasDied(); }));
  double caught = w.time().time;

  // Levels without the attack button drain a frame's worth right after the meal.
  EXPECT_NEAR(health().currentHealth, 100, 0.05f);
  EXPECT_EQ(gp->countEnemies, c.counts ? 0 : 1);
  EXPECT_EQ(cinematic(), c.counts);
  EXPECT_TRUE(person.getComponent<MinimapMarker>()->removed());
  bool bleeding = false;
  for (GameObject* child : person.transform().children())
    if (auto* fx = child->getComponent<ParticleEffect>()) bleeding |= fx->effect == "blood";
  EXPECT_TRUE(bleeding);
  EXPECT_TRUE(animator().getBool("Attack"));
  // The stick stays on screen while the animal eats, dimmed, and comes back to full after.
  const float stickAlpha = object("Canvas/MobileInput/Joystick").getComponent<Image>()->color.a;
  EXPECT_TRUE(active("Canvas/MobileInput/Joystick"));
  EXPECT_GT(stickAlpha, 0.2f) << "it can still be seen";

  runUntil(caught + 1.95);
  EXPECT_FALSE(active("Canvas/WinLevelUp"));
  runUntil(caught + 2.05);
  EXPECT_FALSE(animator().getBool("Attack"));
  EXPECT_GT(object("Canvas/MobileInput/Joystick").getComponent<Image>()->color.a, stickAlpha) << "the meal is over";
  EXPECT_EQ(active("Canvas/WinLevelUp"), c.counts);
  if (c.counts) {
    EXPECT_EQ(object("Canvas/WinLevelUp/Reward").getComponent<Text>()->text, "500");
  }
  runUntil(caught + 4.7);
  EXPECT_FALSE(cinematic());
}

INSTANTIATE_TEST_SUITE_P(Levels, CountedPerson, ::testing::Values(PersonCase{1, true}, PersonCase{5, false}));

TEST_F(LevelFlow, BystanderIsEatenWithoutCountingOrHealing) {
  open(1);
  const int goal = gp->countEnemies;
  health().currentHealth = 30;
  GameObject& bystander = object("Level1/Bystander1");
  bringIntoCatchZone(bystander);
  ASSERT_TRUE(runUntilTrue([&] { return bystander.getComponent<NpcController>()->hasDied(); }));
  // Only an upper limit, because health may drain meanwhile; a meal that healed would have lifted
  // it far above 30.
  EXPECT_LT(health().currentHealth, 30.01f);
  EXPECT_EQ(gp->countEnemies, goal);
  EXPECT_TRUE(bystander.getComponent<MinimapMarker>()->removed());
  EXPECT_TRUE(animator().getBool("Attack"));
  EXPECT_FALSE(cinematic());
}

TEST_F(LevelFlow, CountedPersonAlreadyDeadIsLeftAlone) {
  open(1);
  const int goal = gp->countEnemies;
  health().currentHealth = 30;
  GameObject& person = object("Level1/Person2");
  // Dead before the touch, so the catch must do nothing at all: no count, no meal, no attack pose,
  // and the marker stays on the map.
  person.getComponent<NpcController>()->takeDamage(100, nullptr);
  // The body's colliders went off with its death; a touch can still come first.
  person.getComponent<CapsuleCollider>()->setEnabled(true);
  bringIntoCatchZone(person);
  w.runFor(0.2);
  EXPECT_EQ(gp->countEnemies, goal);
  EXPECT_LT(health().currentHealth, 30.01f);
  EXPECT_FALSE(animator().getBool("Attack"));
  EXPECT_FALSE(person.getComponent<MinimapMarker>()->removed());
}

TEST_F(LevelFlow, JetSkiCaughtAtCounterOneCountsAfterThreeSecondsThenFallsAndGoes) {
  open(4);
  gp->countEnemies = 1;
  GameObject& ski = object("Level4/JetSki1");
  // The jet ski is destroyed about 4 s after the catch, which leaves the plain references
  // dangling; this one can still be asked whether it is alive.
  ObjectRef skiRef = ski.ref();
  auto* body = ski.getComponent<Rigidbody>();
  bringIntoCatchZone(ski);
  // The catch switches the box collider off, which serves here as the sign that it happened.
  ASSERT_TRUE(runUntilTrue([&] { return !ski.getComponent<BoxCollider>()->enabled(); }));
  double caught = w.time().time;
  EXPECT_TRUE(cinematic());
  EXPECT_FALSE(body->isKinematic);

  runUntil(caught + 2.9);
  EXPECT_EQ(gp->countEnemies, 1);
  // Physics already moves the body, as it is no longer kinematic, but gravity waits for the same
  // moment as the count, 3 s after the catch.
  EXPECT_FALSE(body->useGravity);
  float heightBefore = ski.transform().position().y;

  runUntil(caught + 3.05);
  EXPECT_EQ(gp->countEnemies, 0);
  EXPECT_TRUE(body->useGravity);
  runUntil(caught + 3.4);
  EXPECT_LT(ski.transform().position().y, heightBefore - 0.05f);

  runUntil(caught + 3.95);
  EXPECT_TRUE(skiRef.alive());
  runUntil(caught + 4.05);
  EXPECT_FALSE(skiRef.alive());
  // The panel follows 2 s after the count, not after the catch: 3 + 2 = 5 s.
  runUntil(caught + 4.95);
  EXPECT_FALSE(active("Canvas/WinLevelUp"));
  runUntil(caught + 5.05);
  EXPECT_TRUE(active("Canvas/WinLevelUp"));
}

TEST_F(LevelFlow, WolfKilledByTheAttackLowersTheCounterAtItsDeath) {
  open(3);
  const int goal = gp->countEnemies;
  GameObject& wolf = object("Level3/Wolf1");
  auto* npc = wolf.getComponent<NpcController>();
  Transform& animal = predator().transform();
  placeAt(wolf, animal.position() + animal.forward() * 5.0f);

  w.input().pressKey("K");
  w.runFrame(0.02f);
  w.input().releaseKey("K");
  double end = w.time().time + 2;
  while (!npc->hasDied() && w.time().time < end) {
    // Checked before each frame while the wolf lives. The loop ends after the frame of its death,
    // so the lower counter below must come from that same frame.
    EXPECT_EQ(gp->countEnemies, goal);
    w.runFrame(0.02f);
  }
  ASSERT_TRUE(npc->hasDied());
  EXPECT_EQ(gp->countEnemies, goal - 1);
  EXPECT_TRUE(wolf.getComponent<MinimapMarker>()->removed());
}

// A wolf is prey for the bite alone: half a second in the catch zone must neither kill nor count
// it.
TEST_F(LevelFlow, WolfTouchingTheCatchZoneIsIgnored) {
  open(3);
  const int goal = gp->countEnemies;
  GameObject& wolf = object("Level3/Wolf2");
  bringIntoCatchZone(wolf);
  w.runFor(0.5);
  EXPECT_FALSE(wolf.getComponent<NpcController>()->hasDied());
  EXPECT_FALSE(wolf.getComponent<MinimapMarker>()->removed());
  EXPECT_EQ(gp->countEnemies, goal);
}

struct DeathCase {
  bool afterSuccess;
  bool failurePanel;
};

class DeathByDamage : public LevelFlow, public ::testing::WithParamInterface<DeathCase> {};

// A level already won is not lost by a late death; the death itself still plays.
TEST_P(DeathByDamage, FailsTheLevelOnlyBeforeSuccess) {
  const DeathCase c = GetParam();
  open(1);
  if (c.afterSuccess) {
    // Wins the level directly, without any catch; 2.1 s is enough for the panel to open after its
    // 2 s delay.
    gp->countEnemies = 0;
    gp->CheckLevelSuccess();
    w.runFor(2.1);
    ASSERT_TRUE(active("Canvas/WinLevelUp"));
  }
  health().currentHealth = 20;
  // A hit of 25 on 20 health takes more than is left. Death, trigger and tag are checked at once,
  // before another frame runs.
  health().DamagePlayer(25);
  EXPECT_TRUE(health().isDead);
  EXPECT_TRUE(animator().triggerSet("Dead"));
  EXPECT_EQ(predator().tag(), "Untagged");
  // Frames, not game seconds: a failed level slows time to a crawl.
  w.runFrames(180);
  EXPECT_EQ(active("Canvas/WinFailed"), c.failurePanel);
}

INSTANTIATE_TEST_SUITE_P(Moments, DeathByDamage, ::testing::Values(DeathCase{false, true}, DeathCase{true, false}));

// A dead animal, pressed on by every control a player has: the keys walk
// and bite, the pad's attack buttons, the touch attack button. It lies
// still, bites no wolf, catches no one, and the failure panel stays: the
// last wolf in reach does not turn the lost level into a won one.
struct DeadPress {
  const char* how;
  void (*press)(InputMapper&, bool down);
};

TEST_F(LevelFlow, ADeadAnimalNeitherMovesNorBitesNorCatchesNorWins) {
  const DeadPress presses[] = {
      {"keys S and K",
       [](InputMapper& m, bool down) { down ? (m.keyDown("S"), m.keyDown("K")) : (m.keyUp("S"), m.keyUp("K")); }},
      {"pad X", [](InputMapper& m, bool down) { m.setPadButton(PadButton::West, down); }},
      {"pad B", [](InputMapper& m, bool down) { m.setPadButton(PadButton::East, down); }},
      {"touch attack button", [](InputMapper& m, bool down) { m.setTouchButtons(down, false); }},
  };
  for (const DeadPress& p : presses) {
    SCOPED_TRACE(p.how);
    w.setTimeScale(1);  // the last case's failure left the scene slowed down
    open(3);
    w.runFor(1.5);
    gp->countEnemies = 1;
    health().DamagePlayer(1000);
    ASSERT_TRUE(active("Canvas/WinFailed"));
    GameObject& wolf = object("Level3/Wolf1");
    GameObject& person = object("Level3/Person1");
    Transform& animal = predator().transform();
    const Vec3 lying = animal.position();
    InputMapper mapper;
    for (int round = 0; round < 4; ++round) {
      placeAt(wolf, animal.position() + animal.forward() * 2.0f);
      mapper.apply(w.input());
      p.press(mapper, true);
      for (int i = 0; i < 12; ++i) mapper.apply(w.input()), w.runFrame();
      p.press(mapper, false);
      for (int i = 0; i < 18; ++i) mapper.apply(w.input()), w.runFrame();
    }
    bringIntoCatchZone(person);
    w.runFrames(30);
    EXPECT_LT(distance(animal.position(), lying), 0.05f) << "the dead animal was moved";
    EXPECT_FALSE(predator().getComponent<PlayerAttack>()->calculatedHit) << "the dead animal bit";
    EXPECT_FALSE(wolf.getComponent<NpcController>()->hasDied());
    EXPECT_FALSE(person.getComponent<NpcController>()->hasDied()) << "the dead animal caught someone";
    EXPECT_EQ(gp->countEnemies, 1);
    EXPECT_TRUE(active("Canvas/WinFailed"));
    EXPECT_FALSE(active("Canvas/WinLevelUp"));
  }
}

TEST_F(LevelFlow, AgentBiteDamagesTheAnimalItHunts) {
  open(3);
  GameObject& wolf = object("Level3/Wolf1");
  Transform& animal = predator().transform();
  // Placed once and then left to itself, so the wolf has to bite on its own within 3 s.
  placeAt(wolf, animal.position() + animal.forward() * 1.5f);
  float before = health().currentHealth;
  ASSERT_TRUE(runUntilTrue([&] { return log.contains("damage"); }, 3.0));
  // The wait ends with the frame of the first damage entry, so a second entry would mean that one
  // bite struck twice or that damage came earlier.
  EXPECT_EQ(log.count("damage"), 1);
  // Regeneration may give a point back within the frame of the bite.
  EXPECT_NEAR(health().currentHealth, before - 25, 1.0f);
}

}  // namespace
