// Waypoint movers: the straight walker and the navigating bike driver.
#include "predator/patrol.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/base/log.h"
#include "platform/navigation/nav_agent.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/world.h"
#include "predator/patrol_bike.h"

using namespace engine;

namespace {

class Movers : public ::testing::Test {
 protected:
  // The stderr switch outlives a single test, so the destructor turns it back on for whatever runs
  // next.
  Movers() { setLogToStderr(false); }
  ~Movers() override { setLogToStderr(true); }

  GameObject& point(Vec3 at) {
    GameObject& p = w.createObject("Point");
    p.transform().setPosition(at);
    return p;
  }
  // No frame runs while the route is being filled, so the walker's first update already sees every
  // waypoint and its speed.
  Patrol& walker(Vec3 from, const std::vector<Vec3>& route, float speed = 10) {
    GameObject& o = w.createObject("Walker");
    o.transform().setPosition(from);
    auto* p = o.addComponent<Patrol>();
    for (Vec3 at : route) p->points.push_back(point(at).ref());
    p->speed = speed;
    return *p;
  }

  // Declared before the world and therefore destroyed after it, so the capture outlives everything
  // the world does while shutting down.
  LogCapture log;
  World w;
};

// At 10 units a second the walker has about 4 of the 25 units left after 2.1 s, and about 2 left
// after 2.3 s. The switch to the next waypoint must fall between the two, before the exact point
// is reached.
TEST_F(Movers, WalkerReachesAWaypointTwentyFiveAwayInAboutTwoAndAQuarterSeconds) {
  Patrol& p = walker({0, 0, 0}, {{25, 0, 0}, {25, 0, 40}});
  w.runFor(2.1);
  EXPECT_EQ(p.destPoint, 0);
  EXPECT_GT(distance(p.transform().position(), {25, 0, 0}), 2.5f);
  // Facing where it walks.
  EXPECT_TRUE(nearlyEqual(p.transform().forward(), {1, 0, 0}, 1e-3f));
  w.runFor(0.2);
  EXPECT_EQ(p.destPoint, 1);
  EXPECT_EQ(p.Destination, p.points[1]);
}

// Only changes of `destPoint` are recorded, giving 0, 1, 2, 0, 1 and so on. Five entries are
// required so that the wrap back to 0 is really seen.
TEST_F(Movers, WalkerLoopsThroughItsWaypointsInOrder) {
  Patrol& p = walker({0, 0, 0}, {{5, 0, 0}, {5, 0, 5}, {0, 0, 5}});
  std::vector<int> visits;
  for (int i = 0; i < 600; ++i) {
    w.runFrame();
    if (visits.empty() || visits.back() != p.destPoint) visits.push_back(p.destPoint);
  }
  ASSERT_GE(visits.size(), 5u);
  for (size_t i = 0; i < visits.size(); ++i) EXPECT_EQ(visits[i], int(i % 3)) << i;
}

TEST_F(Movers, WalkerWithOneWaypointStaysNearIt) {
  Patrol& p = walker({0, 0, 0}, {{10, 0, 0}});
  w.runFor(5);
  EXPECT_EQ(p.destPoint, 0);
  EXPECT_LT(distance(p.transform().position(), {10, 0, 0}), 2.5f);
}

// After half a second most of the 25 units are still ahead, so a walker that ignored either switch
// would visibly move on. The component is enabled again before `trigger` is set, so that flag
// alone holds it.
TEST_F(Movers, DisabledOrHeldWalkerStandsStill) {
  Patrol& p = walker({0, 0, 0}, {{25, 0, 0}});
  w.runFor(0.5);
  Vec3 where = p.transform().position();
  p.setEnabled(false);
  w.runFor(0.5);
  EXPECT_EQ(p.transform().position(), where);
  p.setEnabled(true);
  p.trigger = true;
  w.runFor(0.5);
  EXPECT_EQ(p.transform().position(), where);
}

TEST_F(Movers, BikeSendsItsWaypointsInTurnAsItArrives) {
  installPhysics(w);
  GameObject& ground = w.createObject("Ground");
  // Centred half a unit down and one unit thick, the slab has its top at height 0, where the
  // waypoints lie.
  ground.transform().setPosition({0, -0.5f, 0});
  ground.transform().setLocalScale({60, 1, 60});
  ground.addComponent<BoxCollider>();
  const std::vector<Vec3> route{{8, 0, 0}, {8, 0, 8}, {0, 0, 8}};
  GameObject& bike = w.createObject("Bike");
  // Kept inactive while it is put together, so the driver starts with its agent, speed and full
  // route in place.
  bike.setActive(false);
  auto* agent = bike.addComponent<NavMeshAgent>();
  agent->speed = 6;
  auto* driver = bike.addComponent<PatrolBike>();
  for (Vec3 at : route) driver->points.push_back(point(at).ref());
  bike.setActive(true);

  std::vector<Vec3> sent;
  for (int i = 0; i < 900 && sent.size() < 5; ++i) {
    w.runFrame();
    // Stores a destination only when it differs from the last one, so many frames of riding toward
    // one waypoint give a single entry. Neighbouring waypoints must therefore differ.
    if (sent.empty() || !nearlyEqual(sent.back(), agent->destination(), 1e-3f)) sent.push_back(agent->destination());
  }
  EXPECT_FALSE(agent->autoBraking);
  ASSERT_EQ(sent.size(), 5u);
  for (size_t i = 0; i < sent.size(); ++i) EXPECT_TRUE(nearlyEqual(sent[i], route[i % 3], 1e-3f)) << i;
}

}  // namespace
