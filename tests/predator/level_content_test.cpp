// The content of the levels of "GamePlay": each level group holds what the
// level table says, every prey carries what its catch needs, and every
// level's goal can be met under the counting rules.
#include <gtest/gtest.h>

#include <string>

#include "facts/game_tags.h"
#include "facts/level_table.h"
#include "level_world.h"
#include "platform/minimap/minimap_marker.h"
#include "platform/npc/npc_controller.h"
#include "platform/physics/rigidbody.h"
#include "predator/patrol.h"
#include "predator/patrol_bike.h"

using namespace engine;
using game::level_table::Content;

namespace {

// What a prey of each tag must carry, which count of the table gives how
// many a level holds, and whether it can count in a level.
struct PreyKind {
  // `findGameObjectsWithTag` looks this tag up across the whole loaded scene, not just under the
  // level's group.
  const char* tag;
  // A pointer to member lets one loop read a different count for each kind. The Wolf entry, for
  // example, makes `row.content.*kind.inTable` read `row.content.wolves`.
  int Content::*inTable;
  bool (*equipped)(const GameObject&);
  // Takes the level's row because the same tag can count in one level and not in another, as
  // people and wolves do.
  bool (*counts)(const game::level_table::Level&);
};

// Also serves wolves and enemies, which need the same two components as people.
bool person(const GameObject& o) { return o.getComponent<NpcController>() && o.getComponent<MinimapMarker>(); }
bool jetSki(const GameObject& o) {
  return o.getComponent<Patrol>() && o.getComponent<BoxCollider>() && o.getComponent<Rigidbody>() &&
         o.getComponent<MinimapMarker>();
}
bool bike(const GameObject& o) { return o.getComponent<MinimapMarker>() && o.getComponent<PatrolBike>(); }
bool prop(const GameObject& o) { return o.getComponent<Rigidbody>() && o.getComponent<Collider>(); }
bool peopleCount(const game::level_table::Level& l) { return game::level_table::peopleCountIn(l.number); }
bool never(const game::level_table::Level&) { return false; }
bool always(const game::level_table::Level&) { return true; }
bool canFight(const game::level_table::Level& l) { return game::level_table::attackButtonShownIn(l.number); }

// Counts are compared exactly, so a kind whose table count is zero must have no live object at
// all. A new tag needs an entry here, or the test below ignores it.
const PreyKind kKinds[] = {
    {game::tags::Respawn, &Content::people, &person, &peopleCount},
    {game::tags::Noscore, &Content::bystanders, &person, &never},
    {game::tags::JetSki, &Content::jetskis, &jetSki, &always},
    {game::tags::Bike, &Content::bikes, &bike, &always},
    {game::tags::Wolf, &Content::wolves, &person, &canFight},
    {game::tags::Enemy, &Content::enemies, &person, &canFight},
    {game::tags::Moveables, &Content::crates, &prop, &never},
    {game::tags::Fence, &Content::fences, &prop, &never},
    {game::tags::Ball, &Content::balls, &prop, &never},
};

class LevelContent : public ::testing::TestWithParam<int>, public LevelWorld {};

TEST_P(LevelContent, GroupHoldsTheTablesContentAndCanMeetItsGoal) {
  // Dereferenced without a check, so the parameter must be a level number the table knows. The
  // range in the instantiation below supplies these.
  const game::level_table::Level& row = *game::level_table::levelNumbered(GetParam());
  open(row.number);
  const std::string group = "Level" + std::to_string(row.number);
  int countable = 0;
  for (const PreyKind& kind : kKinds) {
    std::vector<GameObject*> live = w.findGameObjectsWithTag(kind.tag);
    // EXPECT rather than ASSERT, so one wrong count does not hide the results for the remaining
    // kinds.
    EXPECT_EQ(int(live.size()), row.content.*kind.inTable) << kind.tag << " in " << group;
    for (GameObject* o : live) {
      // A matching count alone could come from objects of another level left active, so each one
      // must also descend from this level's group.
      ASSERT_TRUE(o->transform().isChildOf(object(group))) << o->path() << " is live outside its level";
      EXPECT_TRUE(kind.equipped(*o)) << o->path() << " lacks a part its catch needs";
      // Each live object adds one. Four people and two jet skis make 6 where people count, but
      // only 2 where they merely heal.
      if (kind.counts(row)) ++countable;
    }
  }
  // A level's own enemy tuning, where the table gives one.
  for (const char* tag : {game::tags::Wolf, game::tags::Enemy})
    for (GameObject* o : w.findGameObjectsWithTag(tag)) {
      auto* npc = o->getComponent<NpcController>();
      if (!npc) continue;  // told above
      if (row.content.enemySightRadius) {
        EXPECT_FLOAT_EQ(npc->sightRadius, *row.content.enemySightRadius) << o->path();
      }
      if (row.content.enemyAttackCooldown) {
        EXPECT_FLOAT_EQ(npc->attackCooldown, *row.content.enemyAttackCooldown) << o->path();
      }
    }
  // Spare prey is fine; only a shortage makes the level impossible to finish.
  EXPECT_GE(countable, row.goal) << group << " cannot reach its goal";
  // Only the first frame has run and nothing was caught, so the counter must still hold the full
  // goal.
  EXPECT_EQ(gp->countEnemies, row.goal);
  // A goal of zero would pass the comparison above even in a level without countable prey.
  EXPECT_GT(row.goal, 0);
}

// The end of `Range` is exclusive, hence the `+ 1`: a count of 3 would give levels 1, 2 and 3.
INSTANTIATE_TEST_SUITE_P(AllLevels, LevelContent, ::testing::Range(1, game::level_table::kLevelCount + 1));

TEST(LevelWorldContent, WaterIsASwimVolume) {
  LevelWorld lw;
  lw.open(13);
  GameObject* water = lw.w.findWithTag(game::tags::SwimTrigger);
  ASSERT_NE(water, nullptr);
  auto* volume = water->getComponent<BoxCollider>();
  ASSERT_NE(volume, nullptr);
  EXPECT_TRUE(volume->isTrigger);
}

}  // namespace
