// A bite at an enemy within reach in front of the animal always lands, up
// close or further out, at any frame rate: the bite object never starts past
// a closer enemy and never passes through one between two steps.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/input.h"
#include "platform/npc/npc_controller.h"
#include "predator/level_world.h"
#include "predator/player_attack.h"

namespace {

struct Shot {
  float distance;  // from the animal's centre to the enemy's, metres
  float angle;     // degrees off the animal's heading
  float fps;
};

class BiteReach : public ::testing::TestWithParam<Shot> {};

TEST_P(BiteReach, AnEnemyInFrontIsHit) {
  const Shot s = GetParam();
  LevelWorld level;
  level.open(3);
  engine::GameObject& animal = level.predator();
  std::vector<engine::GameObject*> wolves = level.w.findGameObjectsWithTag("Wolf");
  ASSERT_FALSE(wolves.empty());
  engine::GameObject& wolf = *wolves[0];
  auto* npc = wolf.getComponent<engine::NpcController>();
  const float before = npc->health;
  // Let the level settle, then put the wolf where the shot says and keep it there.
  level.runUntil(0.5);
  const float dt = 1.0f / s.fps;
  engine::Vec3 at{};
  auto place = [&] {
    const engine::Transform& t = animal.transform();
    float heading = std::atan2(t.forward().x, t.forward().z) + s.angle * engine::kDegToRad;
    at = t.position() + engine::Vec3{std::sin(heading), 0, std::cos(heading)} * s.distance;
    level.placeAt(wolf, at);
  };
  place();
  level.w.input().pressKey("K");
  level.w.runFrame(dt);
  level.w.input().releaseKey("K");
  for (float t = 0; t < 1.0f; t += dt) {
    place();
    level.w.runFrame(dt);
  }
  EXPECT_LT(npc->health, before) << "the bite missed a wolf " << s.distance << " m away, " << s.angle
                                 << " degrees off, at " << s.fps << " fps";
}

std::vector<Shot> shots() {
  std::vector<Shot> out;
  // In front: within the bite's width of the animal's heading.
  for (float fps : {30.0f, 60.0f, 144.0f, 240.0f})
    for (float d : {0.3f, 0.7f, 1.2f, 2.0f, 3.5f})
      for (float a : {0.0f, d < 3 ? 20.0f : 10.0f}) {
        out.push_back({d, a, fps});
        if (a != 0) out.push_back({d, -a, fps});
      }
  return out;
}

INSTANTIATE_TEST_SUITE_P(Shots, BiteReach, ::testing::ValuesIn(shots()), [](const auto& info) {
  const Shot& s = info.param;
  auto n = [](float v) { return std::to_string(int(std::lround(std::fabs(v) * 10))); };
  return "d" + n(s.distance) +
         (s.angle < 0   ? "_left"
          : s.angle > 0 ? "_right"
                        : "_ahead") +
         n(s.angle) + "_" + std::to_string(int(s.fps)) + "fps";
});

}  // namespace
