// The content of the 20 levels of "GamePlay": every prey carries what its
// catch needs, and every level's goal can be met under the counting rules.
#include <gtest/gtest.h>

#include <string>

#include "level_world.h"
#include "platform/minimap/minimap_marker.h"
#include "platform/npc/npc_controller.h"
#include "platform/physics/rigidbody.h"
#include "predator/level_rules.h"
#include "predator/patrol.h"
#include "predator/patrol_bike.h"

using namespace engine;

namespace {

// What a prey of each tag must carry, and whether it can count in a level.
struct PreyKind {
  const char* tag;
  bool (*equipped)(const GameObject&);
  bool (*counts)(const GamePlayz&);
};

bool person(const GameObject& o) { return o.getComponent<NpcController>() && o.getComponent<MinimapMarker>(); }
bool jetSki(const GameObject& o) {
  return o.getComponent<Patrol>() && o.getComponent<BoxCollider>() && o.getComponent<Rigidbody>() &&
         o.getComponent<MinimapMarker>();
}
bool bike(const GameObject& o) { return o.getComponent<MinimapMarker>() && o.getComponent<PatrolBike>(); }
bool peopleCount(const GamePlayz& gp) { return predator::peopleCountIn(gp.indexLevel); }
bool never(const GamePlayz&) { return false; }
bool always(const GamePlayz&) { return true; }
bool canFight(const GamePlayz& gp) { return gp.AttackBtn && gp.AttackBtn->activeSelf(); }

const PreyKind kKinds[] = {
    {"Respawn", &person, &peopleCount}, {"Noscore", &person, &never}, {"JetSki", &jetSki, &always},
    {"Bike", &bike, &always},           {"Wolf", &person, &canFight}, {"Enemy", &person, &canFight},
};

class LevelContent : public ::testing::TestWithParam<int>, public LevelWorld {};

TEST_P(LevelContent, GoalIsReachableUnderTheCountingRules) {
  const int level = GetParam();
  open(level);
  const std::string group = "Level" + std::to_string(level);
  int countable = 0;
  int actors = 0;
  for (const PreyKind& kind : kKinds)
    for (GameObject* o : w.findGameObjectsWithTag(kind.tag)) {
      ASSERT_TRUE(o->transform().isChildOf(object(group))) << o->path() << " is live outside its level";
      EXPECT_TRUE(kind.equipped(*o)) << o->path() << " lacks a part its catch needs";
      ++actors;
      if (kind.counts(*gp)) ++countable;
    }
  EXPECT_GT(actors, 0);
  EXPECT_GE(countable, gp->countEnemies) << "level " << level << " cannot reach its goal";
  EXPECT_GT(gp->countEnemies, 0);
}

INSTANTIATE_TEST_SUITE_P(AllLevels, LevelContent, ::testing::Range(1, 21));

TEST(LevelWorldContent, WaterIsASwimVolume) {
  LevelWorld lw;
  lw.open(13);
  GameObject* water = lw.w.findWithTag("SwimTrigger");
  ASSERT_NE(water, nullptr);
  auto* volume = water->getComponent<BoxCollider>();
  ASSERT_NE(volume, nullptr);
  EXPECT_TRUE(volume->isTrigger);
}

}  // namespace
