// The animal's health in a small level: drain where the level has no attack
// button, regeneration, the bar, damage, death and the failure it causes.
#include "predator/player_health.h"

#include <gtest/gtest.h>

#include <string>

#include "level/game_playz.h"
#include "platform/audio.h"
#include "platform/base/log.h"
#include "platform/components/animator.h"
#include "platform/components/ui.h"
#include "platform/storage/preferences.h"
#include "platform/world.h"
#include "predator/health_reducer.h"
#include "support/status_checks.h"

using namespace engine;

namespace {

// Level 1 of the fixture has no attack button (the animal drains), level 3 has one.
constexpr int kDrainLevel = 1;
constexpr int kFightLevel = 3;

// Each test gets its own world, but `health` stays null until `open()` has loaded the scene.
class Health : public ::testing::Test {
 protected:
  Health() { setLogToStderr(false); }
  ~Health() override { setLogToStderr(true); }

  // The level preference and the clip go in before the scene loads, so they are there when its
  // components start. The first frame then runs before the animal is handed out; values a test
  // sets afterwards take effect from the second frame.
  PlayerHealth& open(int level) {
    EXPECT_TRUE(succeeded(w.prefs().setInt("CurrentLevel", level)));
    w.audio().addClip(AudioClip{.name = "hit", .lengthSeconds = 0.1f});
    EXPECT_TRUE(succeeded(w.loadSceneFileNow(std::string(PREDATOR_TEST_FIXTURES "/predator/health_level.json"))));
    w.runFrame();
    health = w.find("Animal")->getComponent<PlayerHealth>();
    return *health;
  }
  // Reads the object's own flag, not its parents', and needs the object to exist.
  bool active(const char* name) { return w.findByPath(name)->activeSelf(); }

  LogCapture log;
  World w;
  PlayerHealth* health = nullptr;
};

// The health limits are inclusive and leave room for the drain being applied frame by frame.
struct DrainCase {
  int level;
  float regen;
  double seconds;
  bool dead;
  float atLeast, atMost;
};

class Drain : public Health, public ::testing::WithParamInterface<DrainCase> {};

TEST_P(Drain, HealthOverTimeWithoutDamage) {
  const DrainCase c = GetParam();
  open(c.level).healthRegen = c.regen;
  w.runFor(c.seconds);
  EXPECT_EQ(health->isDead, c.dead);
  EXPECT_EQ(active("WinFailed"), c.dead);
  EXPECT_GE(health->currentHealth, c.atLeast);
  EXPECT_LE(health->currentHealth, c.atMost);
}

// The drain takes one point a second, so 99.5 s leaves about 0.5 of 100. With regeneration the
// upper limit is 101, because health comes back in whole points and may end just above the
// maximum.
INSTANTIATE_TEST_SUITE_P(Levels, Drain,
                         ::testing::Values(
                             // Starving without regeneration: just alive at 99.5 s, dead once 100 points have gone.
                             DrainCase{kDrainLevel, 0, 99.5, false, 0.3f, 0.7f},
                             DrainCase{kDrainLevel, 0, 100.2, true, -1, 0},
                             // The default regeneration outpaces the drain.
                             DrainCase{kDrainLevel, 1.5f, 60, false, 98, 101},
                             // Where the animal can fight back there is no drain at all.
                             DrainCase{kFightLevel, 0, 60, false, 100, 100}));

// Death changes several things at once: the animal loses its tag, the touch controls are
// deactivated, and the map only has its canvas disabled.
TEST_F(Health, DeathSetsTheDeadTriggerAndFailsTheLevel) {
  open(kDrainLevel);
  health->healthRegen = 0;
  w.runFor(100.2);
  ASSERT_TRUE(health->isDead);
  EXPECT_TRUE(w.find("Animal")->getComponent<Animator>()->triggerSet("Dead"));
  EXPECT_EQ(w.findByPath("Animal")->tag(), "Untagged");
  EXPECT_FALSE(active("MobileInput"));
  EXPECT_FALSE(w.find("Map")->getComponent<Canvas>()->enabled());
}

struct HitCase {
  float health;
  float damage;
  bool dead;
};

class Hit : public Health, public ::testing::WithParamInterface<HitCase> {};

// No frame runs between the hit and the checks, so regeneration cannot blur the exact difference.
TEST_P(Hit, DamageKillsAtZeroOrBelow) {
  const HitCase c = GetParam();
  open(kFightLevel).currentHealth = c.health;
  health->DamagePlayer(c.damage);
  EXPECT_FLOAT_EQ(health->currentHealth, c.health - c.damage);
  EXPECT_EQ(health->isDead, c.dead);
  EXPECT_EQ(active("WinFailed"), c.dead);
}

// 25 - 25 leaves 0, which already kills, while 26 - 25 leaves 1 and does not. 10 - 25 must read
// -15: health is not clamped at zero.
INSTANTIATE_TEST_SUITE_P(Amounts, Hit,
                         ::testing::Values(HitCase{25, 25, true}, HitCase{26, 25, false}, HitCase{10, 25, true},
                                           HitCase{100, 25, false}));

// The second hit takes 75 to -5 and still sounds, since the animal was alive when it landed. The
// third changes neither the health nor the number of sounds.
TEST_F(Health, HitSoundOnlyWhileAlive) {
  open(kFightLevel).useHitSounds = true;
  health->DamagePlayer(25);
  ASSERT_EQ(w.audio().oneShots().size(), 1u);
  EXPECT_EQ(w.audio().oneShots()[0].clip, "hit");
  health->DamagePlayer(80);
  ASSERT_TRUE(health->isDead);
  float afterDeath = health->currentHealth;
  health->DamagePlayer(25);
  EXPECT_FLOAT_EQ(health->currentHealth, afterDeath);
  EXPECT_EQ(w.audio().oneShots().size(), 2u);
}

// The regeneration timer keeps running at full health, so after ten seconds a point is already due
// when the damage lands. It brings 75 to 76 at once; the next point needs a fresh wait, so the
// second frame adds nothing.
TEST_F(Health, FirstPointLostAfterALongRestComesBackOnTheNextFrame) {
  open(kFightLevel);
  w.runFor(10);
  health->DamagePlayer(25);
  EXPECT_FLOAT_EQ(health->currentHealth, 75);
  w.runFrame();
  EXPECT_FLOAT_EQ(health->currentHealth, 76);
  w.runFrame();
  EXPECT_FLOAT_EQ(health->currentHealth, 76);
}

// 79.5 is below 80, so one whole point is added and gives 80.5. That is no longer below the
// maximum, so nothing follows, and the excess is not trimmed.
TEST_F(Health, RegenerationStopsWithinOnePointAboveTheMaximum) {
  open(kFightLevel);
  health->startingHealth = 80;
  health->currentHealth = 79.5f;
  w.runFor(10);
  EXPECT_FLOAT_EQ(health->currentHealth, 80.5f);
}

// The bar is compared with the current health rather than a fixed 0.6, because a regenerated point
// may arrive in the same frame. Then 100 - 40 + 1 gives 0.61, still under the 0.62 limit.
TEST_F(Health, BarFoundByNameFollowsHealth) {
  open(kFightLevel);
  Image* bar = w.find("HealthBar")->getComponent<Image>();
  ASSERT_EQ(health->healthBar.get(), bar);
  health->DamagePlayer(40);
  w.runFrame();
  EXPECT_NEAR(bar->fillAmount(), health->currentHealth / 100, 1e-6);
  EXPECT_LT(bar->fillAmount(), 0.62f);
}

// The test never assigns `Player`; the link must already stand after the load and first frame in
// `open()`.
TEST_F(Health, ReducerRemembersTheAnimal) {
  open(kFightLevel);
  EXPECT_EQ(w.find("Keeper")->getComponent<healthReducer>()->Player.get(), w.find("Animal"));
}

}  // namespace
