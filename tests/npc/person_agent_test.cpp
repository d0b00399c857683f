// People wander near home, and run from a "Player" that comes close.
#include <gtest/gtest.h>

#include "npc_test_support.h"

using namespace engine;

namespace {

// Puts person agents near, far from or without a player and reads their target and position after
// the world has run. For a person the current target is the threat it runs from, and null means it
// is calm and wandering. Home is the place where the agent was created, so wandering is measured
// from there.
TEST(PersonAgent, FleesFromAPlayerWithinNoticeRadiusOnly) {
  struct Case {
    float playerDistance;
    bool flees;
  };
  for (Case c : {Case{4, true}, Case{11, true}, Case{30, false}}) {
    test::Field f;
    GameObject& player = f.player({c.playerDistance, 0, 0});
    NpcController& man = f.agent("Man", "Respawn", {0, 0, 0});
    man.noticeRadius = 12;
    man.wanderRadius = 3;
    // The calm case runs longer, to give wandering time to overstep its radius.
    f.w.runFor(c.flees ? 1 : 3);
    float gap = distance(man.transform().position(), player.transform().position());
    if (c.flees) {
      EXPECT_EQ(man.currentTarget(), &player) << c.playerDistance;
      // From 11 m the gap must pass 13 m with the target still held, so fleeing does not end the
      // moment the 12 m notice radius is left.
      EXPECT_GT(gap, c.playerDistance + 2) << "ran away from " << c.playerDistance;
      EXPECT_LT(man.transform().position().x, -2) << "away means the far side";
    } else {
      EXPECT_EQ(man.currentTarget(), nullptr) << c.playerDistance;
      EXPECT_LE(length(man.transform().position()), 3.6f) << "it only wanders near home";
    }
  }
}

TEST(PersonAgent, CalmsDownOnceTheThreatIsFarBehind) {
  test::Field f;
  GameObject& player = f.player({3, 0, 0});
  NpcController& woman = f.agent("Woman", "Noscore", {0, 0, 0});
  f.w.runFor(1);
  ASSERT_EQ(woman.currentTarget(), &player);
  // Moves the threat instead of waiting for the agent to outrun it, so the result does not depend
  // on its speed.
  player.transform().setPosition({200, 0, 0});
  f.w.runFor(1);
  EXPECT_EQ(woman.currentTarget(), nullptr);
}

TEST(PersonAgent, WandersAroundHomeWhenNobodyIsNear) {
  test::Field f;
  NpcController& man = f.agent("Man", "Respawn", {5, 0, 5});
  man.wanderRadius = 4;
  man.wanderPause = 0.5f;
  Vec3 start = man.transform().position();
  float farthest = 0;
  for (int i = 0; i < 20; ++i) {
    f.w.runFor(1);
    // The farthest sample is kept because the upper limit alone would also pass for an agent that
    // never moved.
    farthest = std::max(farthest, distance(man.transform().position(), start));
    ASSERT_LE(distance(man.transform().position(), start), 4.5f);
  }
  EXPECT_GT(farthest, 1) << "it does walk about";
}

}  // namespace
