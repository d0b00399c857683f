// Planning cost: grids built during a scene load, plans bounded per step and
// spread over steps, goals out of reach known without searching everything.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/navigation/nav_agent.h"
#include "platform/navigation/navigation.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/world.h"

using namespace engine;

namespace {

void planningBox(World& w, const char* name, Vec3 center, Vec3 size) {
  GameObject& o = w.createObject(name);
  o.transform().setPosition(center);
  o.addComponent<BoxCollider>()->size = size;
}

// 40 x 40 m of ground (6,400 cells) with a closed pen east of the middle.
void planningGround(World& w) {
  planningBox(w, "Ground", {0, -0.5f, 0}, {40, 1, 40});
  planningBox(w, "N", {10, 1, 13}, {8, 2, 1});
  planningBox(w, "S", {10, 1, 7}, {8, 2, 1});
  planningBox(w, "E", {13.5f, 1, 10}, {1, 2, 5});
  planningBox(w, "W", {6.5f, 1, 10}, {1, 2, 5});
}

NavMeshAgent& plannedAgent(World& w, Vec3 at) {
  GameObject& o = w.createObject("Walker");
  o.transform().setPosition(at);
  return *o.addComponent<NavMeshAgent>();
}

float planarDistance(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

}  // namespace

TEST(NavPlanning, AGoalOutOfReachIsPlannedAtOnceToTheNearestReachableSpot) {
  World w;
  planningGround(w);
  NavMeshAgent& a = plannedAgent(w, {-5, 0, 10});
  Navigation& nav = *navigationOf(w);
  a.setDestination({10, 0, 10});  // inside the pen
  w.runFrame(0.02f);
  ASSERT_FALSE(a.pathPending()) << "planned in the first step";
  EXPECT_EQ(a.pathStatus(), PathStatus::Partial);
  // Searching all the open ground for the nearest spot takes some 6,000 cells.
  EXPECT_LT(nav.expansionCount(), 1000) << "cells searched";
  std::vector<Vec3> corners = a.pathCorners();
  ASSERT_FALSE(corners.empty());
  const float fromPen = planarDistance(corners.back(), {10, 0, 10});
  EXPECT_LT(fromPen, 5.5f) << "as near as the pen allows";
  EXPECT_GT(fromPen, 3.0f) << "outside the pen";

  std::vector<Vec3> planned;
  EXPECT_EQ(nav.findPath({-5, 0, 10}, {10, 0, 10}, a.radius, planned), PathStatus::Partial);
  ASSERT_FALSE(planned.empty());
  EXPECT_LT(planarDistance(planned.back(), corners.back()), 0.01f) << "the same spot by either way of planning";
}

TEST(NavPlanning, APlanLongerThanTheBudgetGoesOnOverStepsAndArrives) {
  World w;
  planningGround(w);
  planningBox(w, "LongWall", {0, 1, 2}, {1, 2, 36});  // a detour round its south end
  NavMeshAgent& a = plannedAgent(w, {-6, 0, 8});
  a.speed = 8;
  Navigation& nav = *navigationOf(w);
  nav.planBudget = 40;
  a.setDestination({4, 0, 8});
  int steps = 0;
  int64_t before = nav.expansionCount();
  while (a.pathPending() && steps < 200) {
    w.runFrame(0.02f);
    ++steps;
    const int64_t now = nav.expansionCount();
    EXPECT_LE(now - before, nav.planBudget) << "cells searched in step " << steps;
    before = now;
  }
  ASSERT_FALSE(a.pathPending());
  EXPECT_GT(steps, 2) << "the plan was spread over steps";
  EXPECT_EQ(a.pathStatus(), PathStatus::Complete) << "a slice of a plan is not a partial path";

  // A new destination asked while a long plan runs is planned after it.
  a.setDestination({4, 0, 14});
  w.runFrame(0.02f);
  ASSERT_TRUE(a.pathPending());
  a.setDestination({4, 0, 15});
  for (int i = 0; i < 2000 && (a.pathPending() || a.hasPath()); ++i) w.runFrame(0.02f);
  EXPECT_EQ(a.pathStatus(), PathStatus::Complete);
  EXPECT_LT(planarDistance(a.transform().position(), {4, 0, 15}), 0.1f) << "arrived at the last destination asked";
}

TEST(NavPlanning, ASceneWithAgentsHasItsGridBuiltDuringTheLoadAndKeptForTheSameScenery) {
  World w;
  std::string error;
  ASSERT_TRUE(w.loadSceneFileNow(std::string(PREDATOR_TEST_FIXTURES) + "/physics/yard.json", &error)) << error;
  Navigation* nav = navigationOf(w);
  ASSERT_NE(nav, nullptr);
  EXPECT_EQ(nav->buildCount(), 1) << "before the first frame";
  w.runFrames(3);
  EXPECT_EQ(nav->buildCount(), 1) << "not built again in play";
  // The same scene again (a level replayed): the same scenery, the same grid.
  ASSERT_TRUE(w.loadSceneFileNow(std::string(PREDATOR_TEST_FIXTURES) + "/physics/yard.json", &error)) << error;
  EXPECT_EQ(nav->buildCount(), 1) << "kept for the same scenery";
  w.runFrames(3);
  EXPECT_EQ(nav->buildCount(), 1);
}
