// The animal's attack: the key, the cooldown, the movement lock, the bite
// object that damages only the listed agents, and the locomotion animation.
#include "predator/player_attack.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/base/log.h"
#include "platform/components/animator.h"
#include "platform/input.h"
#include "platform/motors/character_motor.h"
#include "platform/npc/npc_controller.h"
#include "platform/world.h"
#include "predator/player_mecanim_animation_c.h"
#include "support/status_checks.h"

using namespace engine;

namespace {

// One physics step per frame, so a key pressed before a frame reaches the poll.
constexpr float kStep = 0.02f;

// Each test gets its own World with the fixture scene loaded and one frame already run, so the
// pointers taken from "Animal" are to components that have been through a frame. The world owns
// them, and they hold only while it and the animal live.
class Attack : public ::testing::Test {
 protected:
  // Uses EXPECT because gtest's ASSERT macros return early, which a constructor does not allow.
  Attack() {
    setLogToStderr(false);
    EXPECT_TRUE(succeeded(w.loadSceneFileNow(std::string(PREDATOR_TEST_FIXTURES "/predator/attack.json"))));
    w.runFrame(kStep);
    attack = w.find("Animal")->getComponent<PlayerAttack>();
    animator = w.find("Animal")->getComponent<Animator>();
    motor = w.find("Animal")->getComponent<CharacterMotor>();
  }
  ~Attack() override { setLogToStderr(true); }

  // The key is down for exactly one frame and is released after it. On return the clock is already
  // one kStep past the press, which is why other tests subtract kStep to count from the press
  // itself.
  void press(const char* key) {
    w.input().pressKey(key);
    w.runFrame(kStep);
    w.input().releaseKey(key);
  }
  // The small tolerance keeps rounding in the summed steps from costing an extra frame. A time
  // already reached runs no frame.
  void runUntil(double t) {
    while (w.time().time < t - 1e-9) w.runFrame(kStep);
  }
  // Counts root objects only; each name comparison adds 0 or 1.
  int bites() {
    int n = 0;
    for (GameObject* o : w.roots()) n += o->name() == "Bite";
    return n;
  }
  NpcController& agent(const char* name) { return *w.find(name)->getComponent<NpcController>(); }

  // Declared before the world, so it is built first and destroyed last and covers the world's
  // whole life.
  LogCapture log;
  World w;
  PlayerAttack* attack = nullptr;
  Animator* animator = nullptr;
  CharacterMotor* motor = nullptr;
};

TEST_F(Attack, FirstAttackAtOnceThenOnlyAfterTheCooldown) {
  press("K");
  const double t = w.time().time;
  EXPECT_TRUE(attack->calculatedHit);
  EXPECT_TRUE(animator->getBool("Attack"));
  EXPECT_EQ(bites(), 0);
  runUntil(t + 0.42);
  EXPECT_EQ(bites(), 1);

  // Were this press queued, a new attack would be under way at t + 0.92 and both checks below
  // would fail.
  press("K");  // during the attack: ignored, not queued
  runUntil(t + 0.92);
  EXPECT_FALSE(attack->calculatedHit);
  EXPECT_FALSE(animator->getBool("Attack"));

  runUntil(t + 1.5);
  press("K");  // within attackTime of the end
  EXPECT_FALSE(attack->calculatedHit);
  runUntil(t + 2.0);
  press("K");
  EXPECT_TRUE(attack->calculatedHit);
}

// The time `at` is in seconds from the press, and `steerable` is the motor's expected
// controlEnabled at that moment.
struct LockCase {
  bool stopToAttack;
  double at;
  bool steerable;
};

class MovementLock : public Attack, public ::testing::WithParamInterface<LockCase> {};

TEST_P(MovementLock, LastsAttackTimePlusAQuarterSecond) {
  const LockCase c = GetParam();
  attack->isStopToAttack = c.stopToAttack;
  press("K");
  // For `at` = 1.2 and a press at time T, the clock now reads T + 0.02, so this runs to T + 1.2.
  runUntil(w.time().time - kStep + c.at);
  EXPECT_EQ(motor->controlEnabled, c.steerable);
}

// The cases at 1.2 and 1.3 bracket the end of the lock; the last shows that without isStopToAttack
// the animal can be steered in mid-attack.
INSTANTIATE_TEST_SUITE_P(Times, MovementLock,
                         ::testing::Values(LockCase{true, 0.5, false}, LockCase{true, 1.2, false},
                                           LockCase{true, 1.3, true}, LockCase{false, 0.5, true}));

TEST_F(Attack, BitePassesOtherAgentsAndDamagesAListedOne) {
  const float bystander = agent("Bystander").health;
  const float wolf = agent("Wolf").health;
  press("K");
  w.runFor(1.0);
  EXPECT_FLOAT_EQ(agent("Bystander").health, bystander);
  float dealt = wolf - agent("Wolf").health;
  EXPECT_GE(dealt, 25);
  EXPECT_LE(dealt, 49);
  EXPECT_EQ(bites(), 0);
}

// Giving the bystander the wolf's tag and position makes both valid targets in the same place. The
// damage is summed over the two: a second hit would bring it to at least 25 + 25 = 50, above the
// upper bound of 49.
TEST_F(Attack, OneBiteHitsOneAgentEvenWhenTwoAreTouchedAtOnce) {
  GameObject& second = *w.find("Bystander");
  second.setTag("Wolf");
  second.transform().setPosition(w.find("Wolf")->transform().position());
  const float before = agent("Wolf").health + agent("Bystander").health;
  press("K");
  w.runFor(1.0);
  float dealt = before - agent("Wolf").health - agent("Bystander").health;
  EXPECT_GE(dealt, 25);
  EXPECT_LE(dealt, 49);
}

TEST_F(Attack, MissIsRemovedAfterItsLifetime) {
  // Out of the bite's reach, so only its lifetime can remove it.
  w.find("Wolf")->transform().setPosition({30, 0, 0});
  press("K");
  const double released = w.time().time - kStep + 0.4;
  runUntil(released + 0.5);
  // Stops here if no bite exists, since the zero count below would then prove nothing.
  ASSERT_EQ(bites(), 1);
  runUntil(released + 0.7);
  EXPECT_EQ(bites(), 0);
}

struct RangeCase {
  int min, max;
  int lowest, highest;
};

class DamageRange : public Attack, public ::testing::WithParamInterface<RangeCase> {};

TEST_P(DamageRange, StaysWithinItsBounds) {
  const RangeCase c = GetParam();
  attack->MinDamage = c.min;
  attack->MaxDamage = c.max;
  // Both start beyond any expected roll, so the first roll replaces them.
  int lowest = 1 << 30, highest = -(1 << 30);
  // With 25 possible values in the widest case, 4000 even rolls practically never miss either end,
  // so the exact checks below are stable.
  for (int i = 0; i < 4000; ++i) {
    int d = attack->rollDamage();
    lowest = std::min(lowest, d);
    highest = std::max(highest, d);
  }
  EXPECT_EQ(lowest, c.lowest);
  EXPECT_EQ(highest, c.highest);
}

// The maximum is exclusive: 25 to 50 gives 49 at most. An empty range (30, 30) or a reversed one
// (40, 10) gives the minimum each time.
INSTANTIATE_TEST_SUITE_P(Bounds, DamageRange,
                         ::testing::Values(RangeCase{25, 50, 25, 49}, RangeCase{30, 30, 30, 30},
                                           RangeCase{40, 10, 40, 40}));

TEST_F(Attack, LocomotionFollowsTheStickOnlyOnGroundAndNotWhileAttacking) {
  w.runFor(0.5);  // settle on the ground
  w.input().setAxis("Horizontal", 0.5f);
  w.input().setAxis("Vertical", -1);
  w.runFrame(kStep);
  EXPECT_FLOAT_EQ(animator->getFloat("horizontal"), 0.5f);
  EXPECT_FLOAT_EQ(animator->getFloat("vertical"), -1);
  EXPECT_TRUE(animator->getBool("movement"));

  // Set by hand, with no real attack running. The stick then returns to zero, yet the animator
  // must keep the old values until the flag is cleared and another frame runs.
  animator->setBool("Attack", true);
  w.input().setAxis("Horizontal", 0);
  w.input().setAxis("Vertical", 0);
  w.runFrame(kStep);
  EXPECT_FLOAT_EQ(animator->getFloat("horizontal"), 0.5f);
  EXPECT_TRUE(animator->getBool("movement"));

  animator->setBool("Attack", false);
  w.runFrame(kStep);
  EXPECT_FALSE(animator->getBool("movement"));
}

// isRunning is static and so shared beyond this world; the second press leaves it false again for
// later tests.
TEST_F(Attack, RunWalkToggleAndJump) {
  EXPECT_FALSE(PlayerMecanimAnimationC::isRunning);
  press("R");
  EXPECT_TRUE(PlayerMecanimAnimationC::isRunning);
  EXPECT_TRUE(animator->getBool("isRunning"));
  press("R");
  EXPECT_FALSE(PlayerMecanimAnimationC::isRunning);
  w.input().pressButton("Jump");
  w.runFrame(kStep);
  w.input().releaseButton("Jump");
  EXPECT_EQ(animator->currentState(), "jump");
}

struct SkillCase {
  bool combo;
  int value;
  const char* parameter;
};

class SkillAnimation : public Attack, public ::testing::WithParamInterface<SkillCase> {};

TEST_P(SkillAnimation, PicksTheAttackParameter) {
  const SkillCase c = GetParam();
  auto* anim = w.find("Animal")->getComponent<PlayerMecanimAnimationC>();
  if (c.combo)
    anim->AttackAnimationCombo(c.value);
  else
    anim->MagicAttack(c.value);
  EXPECT_TRUE(animator->getBool(c.parameter));
  // Checks the other parameter too, so setting both would fail.
  EXPECT_FALSE(animator->getBool(std::string(c.parameter) == "attack1" ? "attack2" : "attack1"));
}

INSTANTIATE_TEST_SUITE_P(Values, SkillAnimation,
                         ::testing::Values(SkillCase{false, 0, "attack1"}, SkillCase{false, 3, "attack2"},
                                           SkillCase{true, 4, "attack1"}, SkillCase{true, 7, "attack2"},
                                           SkillCase{true, -1, "attack2"}));

TEST_F(Attack, WeaponTypeAndHurtPulse) {
  auto* anim = w.find("Animal")->getComponent<PlayerMecanimAnimationC>();
  anim->SetWeaponType(2, "idle_armed");
  EXPECT_EQ(animator->getInteger("weaponType"), 2);
  EXPECT_EQ(animator->currentState(), "idle_armed");
  // Raised first so that the check after AttackAnimation shows the call clearing it.
  animator->setBool("jump", true);
  anim->AttackAnimation("bite");
  EXPECT_FALSE(animator->getBool("jump"));
  EXPECT_EQ(animator->currentState(), "bite");
  // The flag is up before any frame runs, so the sequence's first part executes inside
  // startSequence; later frames lower it within 0.3 s.
  anim->startSequence(anim->Hurt());
  EXPECT_TRUE(animator->getBool("hurt"));
  w.runFor(0.3);
  EXPECT_FALSE(animator->getBool("hurt"));
}

}  // namespace
