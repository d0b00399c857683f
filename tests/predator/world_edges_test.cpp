// Every level keeps the animal in its playable area: walking, swimming or
// falling out of it is impossible in each level of the table and the scripted ones.
#include <gtest/gtest.h>

#include "platform/physics/character_controller.h"
#include "platform/navigation/play_area.h"
#include "support/played_level.h"

namespace {

class WorldEdges : public ::testing::TestWithParam<LevelChoice> {};

TEST_P(WorldEdges, TheAnimalCannotLeaveThePlayableArea) {
  PlayedLevel level(GetParam().kind, GetParam().number);
  const std::string name = levelName(GetParam().kind, GetParam().number);
  auto* area = level.w.findObjectOfType<engine::PlayArea>();
  ASSERT_NE(area, nullptr) << name << " has no playable area";
  engine::GameObject* animal = level.animal();
  ASSERT_NE(animal, nullptr);
  auto* cc = animal->getComponent<engine::CharacterController>();
  ASSERT_NE(cc, nullptr);
  const engine::Vec3 lo = area->min, hi = area->max;
  const float midX = (lo.x + hi.x) / 2, midZ = (lo.z + hi.z) / 2;
  const struct {
    const char* edge;
    engine::Vec3 start, out;
  } walks[] = {
      {"far +z edge", {midX, 1, hi.z - 4}, {0, 0, 1}},
      {"far -z edge", {midX, 1, lo.z + 4}, {0, 0, -1}},
      {"+x edge", {hi.x - 4, 1, midZ}, {1, 0, 0}},
      {"-x edge", {lo.x + 4, 1, midZ}, {-1, 0, 0}},
  };
  for (const auto& walk : walks) {
    animal->transform().setPosition(walk.start);
    level.frame();
    // Twenty metres outward, as the motor moves it, with gravity.
    for (int i = 0; i < 200; ++i) cc->move(walk.out * 0.1f + engine::Vec3{0, -0.05f, 0});
    EXPECT_TRUE(area->contains(animal->transform().position())) << name << ": walked out past the " << walk.edge;
  }
  // Put outside (or falling under the world), it is brought back at once.
  for (engine::Vec3 outside : {engine::Vec3{hi.x + 30, 1, midZ}, engine::Vec3{midX, lo.y - 60, midZ}}) {
    animal->transform().setPosition(outside);
    level.play(0.05);  // a physics step
    engine::Vec3 p = animal->transform().position();
    EXPECT_TRUE(area->contains(p) && p.y > lo.y - area->fallDepth)
        << name << ": put at " << outside.x << " " << outside.y << " " << outside.z << ", now at " << p.x << " " << p.y
        << " " << p.z;
  }
}

INSTANTIATE_TEST_SUITE_P(Levels, WorldEdges, ::testing::ValuesIn(everyLevel()),
                         [](const auto& info) { return levelTestName(info.param); });

}  // namespace
