// The two kinds of level of "GamePlay", level by level as a player meets
// them: the attack levels offer the attack button (on the touch controls
// too); in the others the animal's health drains against its regeneration.
// Eating a person tagged to count lowers the goal counter except in the
// levels built around fighting, where it only heals. Which level is which
// is the level table's row.
#include <gtest/gtest.h>

#include <string>

#include "facts/game_tags.h"
#include "facts/level_table.h"
#include "level_world.h"
#include "platform/controls/touch_controls.h"
#include "platform/npc/npc_controller.h"

using namespace engine;

namespace {

class LevelKinds : public ::testing::TestWithParam<int>, public LevelWorld {};

TEST_P(LevelKinds, AttackButtonDrainAndCountedPeopleFollowTheLevelsKind) {
  const int level = GetParam();
  const game::level_table::Level& row = *game::level_table::levelNumbered(level);
  const bool attack = row.attackButton == game::level_table::AttackButton::shown;
  open(level);
  ASSERT_NE(gp->AttackBtn, nullptr);
  EXPECT_EQ(gp->AttackBtn->activeSelf(), attack);
  // The touch controls: the stick at the lower left, the attack button (where
  // offered) at the lower right, and a jump button.
  const Vec2 screen{1280, 720};
  TouchLayout touch = touchLayout(w, screen);
  EXPECT_TRUE(touch.stickShown && touch.jumpShown);
  EXPECT_LT(touch.stickCentre.x, screen.x / 2);
  EXPECT_LT(touch.stickCentre.y, screen.y / 2);
  EXPECT_EQ(touch.attackShown, attack);
  EXPECT_GT(touch.attack.x + touch.attack.w / 2, screen.x / 2);
  EXPECT_LT(touch.attack.y + touch.attack.h / 2, screen.y / 2);

  // Below full, health comes back 1.5 points a second; where the animal
  // cannot fight back a point a second drains against it. (Under two
  // seconds: the wolves of the attack levels reach the animal later.)
  PlayerHealth& h = health();
  h.currentHealth = 50;
  h.timer = 0;
  runUntil(w.time().time + 1.9);  // two points back, 1.9 drained
  EXPECT_NEAR(h.currentHealth, attack ? 52 : 50.1, 0.05);

  // A person tagged to count, eaten with the goal still far off.
  GameObject* person = nullptr;
  for (GameObject* o : w.findGameObjectsWithTag(game::tags::Respawn))
    if (o->activeInHierarchy() && !o->getComponent<NpcController>()->hasDied()) person = o;
  ASSERT_NE(person, nullptr) << "level " << level << " has no person to eat";
  gp->countEnemies = 5;
  h.currentHealth = 30;
  auto* npc = person->getComponent<NpcController>();
  bringIntoCatchZone(*person);
  for (double end = w.time().time + 1; !npc->hasDied() && w.time().time < end;) w.runFrame();
  ASSERT_TRUE(npc->hasDied());
  EXPECT_EQ(gp->countEnemies, row.people == game::level_table::People::heal ? 5 : 4);
  EXPECT_NEAR(h.currentHealth, 100, 0.05f) << "a meal heals everywhere";
}

INSTANTIATE_TEST_SUITE_P(AllLevels, LevelKinds, ::testing::Range(1, game::level_table::kLevelCount + 1));

}  // namespace
