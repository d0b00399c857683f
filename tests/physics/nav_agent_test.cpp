// Navigation agents: planning around scenery, path state, stopping, braking.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/navigation/nav_agent.h"
#include "platform/navigation/navigation.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/world.h"
#include "support/physics_scenery.h"

using namespace engine;

namespace {

// Sends agents across small box scenes and checks the route taken as well as the place reached.
// setDestination asks for a path, which stays pending until a world step plans it; the agent then
// has a path until it arrives, stops short or is warped. runUntilArrived steps the world by that
// rule and can call a check each frame, which lets a test catch an agent that cuts through a wall
// and still ends in the right place.
void ground(World& w) { placeBox(w, "Ground", {0, -0.5f, 0}, {40, 1, 40}); }

NavMeshAgent& agent(World& w, Vec3 at, const char* name = "Agent") {
  GameObject& o = w.createObject(name);
  o.transform().setPosition(at);
  return *o.addComponent<NavMeshAgent>();
}

// Runs until the agent arrives (true) or `seconds` pass (false).
bool runUntilArrived(World& w, NavMeshAgent& a, double seconds, const std::function<void()>& everyFrame = {}) {
  for (double t = 0; t < seconds; t += 1.0 / 60) {
    w.runFrame();
    if (everyFrame) everyFrame();
    // Both tests are needed: just after setDestination there is no path yet, so hasPath alone
    // would look like arrival. True means that the path has ended, which for a partial path is not
    // at the destination.
    if (!a.pathPending() && !a.hasPath()) return true;
  }
  return false;
}

// Height is left out, so a destination and an agent can be compared by their place on the ground.
float flat(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

}  // namespace

TEST(NavMeshAgent, ReachesADestinationAroundAWallWithoutEnteringIt) {
  World w;
  ground(w);
  placeBox(w, "Wall", {0, 1, 0}, {1, 2, 12});  // x in [-0.5, 0.5], z in [-6, 6]
  NavMeshAgent& a = agent(w, {-5, 0, 0});
  a.speed = 4;
  ASSERT_TRUE(a.setDestination({5, 0, 0}));
  float deepest = 0;
  bool arrived = runUntilArrived(w, a, 20, [&] {
    Vec3 p = a.transform().position();
    // How far the agent's edge reaches into the wall: 0 when its centre is exactly 0.5 plus its
    // radius from the middle, positive when nearer. It counts only where |z| < 6, since beyond
    // that there is no wall to enter.
    if (std::fabs(p.z) < 6) deepest = std::max(deepest, 0.5f + a.radius - std::fabs(p.x));
  });
  ASSERT_TRUE(arrived);
  Vec3 p = a.transform().position();
  EXPECT_LT(flat(p, {5, 0, 0}), 0.05f);
  EXPECT_NEAR(p.y, 0, 1e-3f) << "feet on the ground";
  EXPECT_LE(deepest, 0.05f) << "kept its radius clear of the wall";
  EXPECT_EQ(a.pathStatus(), PathStatus::Complete);
}

TEST(NavMeshAgent, PathPendingThenRemainingDistanceShrinksAlongThePath) {
  World w;
  ground(w);
  placeBox(w, "Wall", {0, 1, 0}, {1, 2, 12});
  NavMeshAgent& a = agent(w, {-5, 0, 0});
  EXPECT_EQ(a.remainingDistance(), 0.0f) << "no destination yet";
  EXPECT_FALSE(a.hasPath());
  a.setDestination({5, 0, 0});
  EXPECT_TRUE(a.pathPending());
  // Infinite while pending, so a test for a short remaining distance cannot take an unplanned path
  // for an arrival.
  EXPECT_TRUE(std::isinf(a.remainingDistance()));
  w.runFrame(0.02f);
  EXPECT_FALSE(a.pathPending());
  EXPECT_TRUE(a.hasPath());
  float first = a.remainingDistance();
  // The way round is two equal legs from x = -5 to the wall's end and on to x = 5. Turning at z =
  // 6.5 gives about 16.4 m and at 7.5 about 18.0 m, with 0.5 m of slack on each side. Straight
  // through would be 10 m.
  EXPECT_GT(first, 2 * std::hypot(5.0f, 6.5f) - 0.5f) << "around the wall's end, not through it";
  EXPECT_LT(first, 2 * std::hypot(5.0f, 7.5f) + 0.5f);
  float last = first;
  for (int i = 0; i < 60; ++i) {
    w.runFrame();
    float r = a.remainingDistance();
    // Checked every frame, with 1 mm for rounding, so the distance may not jump up at a corner.
    EXPECT_LE(r, last + 1e-3f);
    last = r;
  }
  EXPECT_LT(last, first - 2);
  ASSERT_TRUE(runUntilArrived(w, a, 20));
  EXPECT_LT(a.remainingDistance(), 0.01f);
}

TEST(NavMeshAgent, StopAndResumeKeepThePath) {
  World w;
  ground(w);
  NavMeshAgent& a = agent(w, {-8, 0, 0});
  a.setDestination({8, 0, 0});
  w.runFor(1);
  a.stop();
  w.runFor(1.5);  // time to brake
  Vec3 held = a.transform().position();
  w.runFor(1);
  EXPECT_TRUE(nearlyEqual(a.transform().position(), held, 1e-4f));
  EXPECT_LT(length(a.velocity()), 1e-3f);
  // Stopping holds the agent but keeps its path, so resume needs no new destination.
  EXPECT_TRUE(a.hasPath());
  a.resume();
  EXPECT_TRUE(runUntilArrived(w, a, 10));
  EXPECT_LT(flat(a.transform().position(), {8, 0, 0}), 0.05f);
}

TEST(NavMeshAgent, AutoBrakingSlowsForTheEndWithoutItFullSpeedToTheEnd) {
  for (bool braking : {true, false}) {
    World w;
    ground(w);
    NavMeshAgent& a = agent(w, {-8, 0, 0});
    a.autoBraking = braking;
    a.setDestination({8, 0, 0});
    float speedNearEnd = -1;
    runUntilArrived(w, a, 10, [&] {
      // -1 means not sampled yet; the speed is taken on the first frame with less than 0.3 m to go
      // and then left alone.
      if (speedNearEnd < 0 && a.remainingDistance() < 0.3f) speedNearEnd = length(a.velocity());
    });
    if (braking)
      EXPECT_LT(speedNearEnd, 2.5f);
    else
      EXPECT_NEAR(speedNearEnd, a.speed, 0.01f);
  }
}

TEST(NavMeshAgent, StoppingDistanceAndUnreachableDestinations) {
  World w;
  ground(w);
  // A closed pen: its inside cannot be reached.
  placeBox(w, "N", {10, 1, 13}, {8, 2, 1});
  // N and S span x from 6 to 14, and E and W fill z from 7.5 to 12.5 between them, so the corners
  // leave no gap.
  placeBox(w, "S", {10, 1, 7}, {8, 2, 1});
  placeBox(w, "E", {13.5f, 1, 10}, {1, 2, 5});
  placeBox(w, "W", {6.5f, 1, 10}, {1, 2, 5});
  NavMeshAgent& a = agent(w, {0, 0, 0});
  a.stoppingDistance = 2;
  a.setDestination({0, 0, 8});
  ASSERT_TRUE(runUntilArrived(w, a, 10));
  // The agent halts 2 m before the goal, near z = 6, and this still counts as arriving.
  EXPECT_NEAR(flat(a.transform().position(), {0, 0, 8}), 2, 0.05f);

  a.stoppingDistance = 0;
  a.setDestination({10, 0, 10});
  // A partial path also runs to its end, so this is true although the goal is never reached;
  // pathStatus tells the difference.
  ASSERT_TRUE(runUntilArrived(w, a, 20));
  EXPECT_EQ(a.pathStatus(), PathStatus::Partial);
  Vec3 p = a.transform().position();
  EXPECT_LT(flat(p, {10, 0, 10}), 5.5f) << "as near as the pen allows";
  // The pen's outer face is 3.5 m from its middle at the nearest, so anything under 3 m would be
  // inside it.
  EXPECT_GT(flat(p, {10, 0, 10}), 3.0f);
}

TEST(NavMeshAgent, NewSceneryIsWalkedAroundAndWarpLandsOnTheGround) {
  World w;
  ground(w);
  placeBox(w, "Platform", {0, 0.25f, 10}, {6, 0.5f, 6});  // a low deck the agent can step onto
  NavMeshAgent& a = agent(w, {-8, 0, 0});
  a.setDestination({8, 0, 0});
  w.runFor(0.5);
  Navigation& nav = *navigationOf(w);
  int builds = nav.buildCount();
  // Dropped across the straight line to the goal while the agent is already walking, so the path
  // it holds is no longer good and must be planned again.
  placeBox(w, "Barrier", {0, 1, 0}, {1, 2, 8});
  bool arrived = runUntilArrived(w, a, 20, [&] {
    Vec3 p = a.transform().position();
    EXPECT_FALSE(std::fabs(p.x) < 0.5f + a.radius - 0.05f && std::fabs(p.z) < 4) << p.x << "," << p.z;
  });
  EXPECT_TRUE(arrived);
  EXPECT_GT(nav.buildCount(), builds);
  // From 7 m above the deck the agent must come down on its top, 0.25 + 0.25 = 0.5, not on the
  // ground at 0. Warping also drops any path.
  a.warp({0, 7, 10});
  EXPECT_NEAR(a.transform().position().y, 0.5f, 1e-3f);
  EXPECT_FALSE(a.hasPath());
}

TEST(NavMeshAgent, AGroupPassesAGapWithoutSticking) {
  World w;
  ground(w);
  placeBox(w, "WallA", {0, 1, -11}, {1, 2, 18});  // z up to -2
  placeBox(w, "WallB", {0, 1, 11}, {1, 2, 18});   // z from 2: a 4 m gap
  std::vector<NavMeshAgent*> group;
  for (int i = 0; i < 8; ++i) {
    // Two staggered columns with z from -4.5 to 4.6, wider than the gap from -2 to 2, so the outer
    // agents have to squeeze in towards the middle.
    NavMeshAgent& a = agent(w, {-8.0f - float(i % 2) * 1.5f, 0, -4.5f + float(i) * 1.3f});
    a.setDestination({8.0f + float(i % 2) * 1.5f, 0, -4.5f + float(i) * 1.3f});
    group.push_back(&a);
  }
  w.runFor(25);
  for (NavMeshAgent* a : group) {
    EXPECT_FALSE(a->hasPath()) << a->transform().position().x << "," << a->transform().position().z;
    // Having no path is not enough: the agent must also be on the far side, near its goal at x = 8
    // or 9.5.
    EXPECT_GT(a->transform().position().x, 6.0f);
  }
}
