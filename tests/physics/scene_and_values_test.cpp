// Physics components from scene files, and what bad values do.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "platform/base/log.h"
#include "platform/navigation/nav_agent.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/world.h"
#include "support/status_checks.h"

using namespace engine;

namespace {

// Runs physics components that come from scene files or are made in code, and checks both their
// motion and what they do with values out of range. Bad values are followed through the log: a
// LogCapture, made before the World so that messages from loading are caught too, collects the
// lines, and counting those that contain a given text shows that a report came once and not in
// every step. checkValues is also called directly, to compare its exact messages.
std::string fixture(const char* name) { return std::string(PREDATOR_TEST_FIXTURES "/physics/") + name; }

// Counts lines, not occurrences: the comparison adds 0 or 1, so a line holding the text twice
// still counts once.
int linesWith(const LogCapture& cap, const std::string& part) {
  int n = 0;
  for (const std::string& l : cap.lines) n += l.find(part) != std::string::npos;
  return n;
}

}  // namespace

TEST(PhysicsScene, AYardFromAFileFallsWalksAndTriggers) {
  World w;
  ASSERT_TRUE(succeeded(w.loadSceneFileNow(fixture("yard.json"))));
  ASSERT_NE(physicsOf(w), nullptr) << "the components installed the physics";
  auto* crate = w.find("Crate")->getComponent<Rigidbody>();
  EXPECT_FLOAT_EQ(crate->mass, 2);
  auto* walker = w.find("Walker")->getComponent<NavMeshAgent>();
  EXPECT_FLOAT_EQ(walker->speed, 5);
  auto* hero = w.find("Hero")->getComponent<CharacterController>();
  EXPECT_FLOAT_EQ(hero->stepOffset, 0.4f);

  struct Counter : Component {
    int enters = 0;
    // Only the walker is counted, so the crate or the hero touching the pool would not disturb the
    // expected 1.
    void onTriggerEnter(Collider& other) override { enters += other.gameObject().name() == "Walker"; }
  };
  auto* pool = w.find("Pool")->addComponent<Counter>();
  walker->setDestination({5, 0, 0});
  w.runFor(6);
  EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.05f) << "the crate landed";
  EXPECT_FALSE(walker->hasPath());
  // The agent is expected to end about 0.2 m from its goal and not on it. Height is left out of
  // the distance.
  EXPECT_NEAR(std::hypot(walker->transform().position().x - 5, walker->transform().position().z), 0.2f, 0.05f);
  EXPECT_EQ(pool->enters, 1) << "the walker's capsule went into the pool once";
  // Pushing the hero 0.2 m down must meet the ground, which shows that the controller from the
  // file really collides.
  EXPECT_TRUE(hasFlag(hero->move({0, -0.2f, 0}), CollisionFlags::Below));
}

TEST(PhysicsScene, BadValuesAreReportedOnceWithThePathAndTheMagnitudeUsed) {
  LogCapture cap;
  World w;
  ASSERT_TRUE(succeeded(w.loadSceneFileNow(fixture("bad_values.json"))));
  // Three seconds of steps give each report many chances to repeat, and give the ball time to come
  // to rest.
  w.runFor(3);
  EXPECT_EQ(linesWith(cap, "BoxCollider on Ground: size has a negative edge"), 1);
  EXPECT_EQ(linesWith(cap, "SphereCollider on Ball: radius"), 1);
  EXPECT_EQ(linesWith(cap, "CapsuleCollider on Pipe: direction 7"), 1);
  EXPECT_EQ(linesWith(cap, "Rigidbody on Ball: mass 0"), 1);
  EXPECT_NEAR(w.find("Ball")->transform().position().y, 0.5f, 0.05f)
      << "a ball of radius 0.5 and mass 1 resting on the ground";

  // Re-enabling does not repeat the report.
  auto* sphere = w.find("Ball")->getComponent<SphereCollider>();
  sphere->setEnabled(false);
  sphere->setEnabled(true);
  // Gives the re-enabled collider a frame in which it is used again before the lines are counted.
  w.runFrame();
  EXPECT_EQ(linesWith(cap, "SphereCollider on Ball: radius"), 1);
}

TEST(PhysicsScene, EachShapeNamesItsFirstBadValueOrPasses) {
  World w;
  GameObject& o = w.createObject("Shapes");
  auto* box = o.addComponent<BoxCollider>();
  auto* sphere = o.addComponent<SphereCollider>();
  auto* capsule = o.addComponent<CapsuleCollider>();
  auto* controller = o.addComponent<CharacterController>();
  const Collider* shapes[] = {box, sphere, capsule, controller};
  for (const Collider* shape : shapes) EXPECT_TRUE(succeeded(shape->checkValues())) << shape->typeName() << " as made";

  struct Case {
    const char* what;
    std::function<void()> spoil;
    const Collider* shape;
    const char* message;
  };
  // The order of the cases matters, because they share the shapes and nothing is reset. The
  // capsule gets a bad height, then a bad radius, then a bad direction, and each time the newest
  // is named although the older ones are still bad. So the checks run direction, radius, height.
  // For the controller they run radius, height, then stepOffset and skinWidth. Moving a case would
  // change the message it gets.
  const Case cases[] = {
      {"box edge",
       [&] {
         box->size = {1, -2, 1};
       },
       box, "size has a negative edge; its length is used"},
      {"sphere radius", [&] { sphere->radius = -1; }, sphere, "radius -1.000000 is negative; its magnitude is used"},
      {"capsule height", [&] { capsule->height = -3; }, capsule, "height -3.000000 is negative; its magnitude is used"},
      {"capsule radius before height", [&] { capsule->radius = -2; }, capsule,
       "radius -2.000000 is negative; its magnitude is used"},
      {"capsule axis before sizes", [&] { capsule->direction = 3; }, capsule,
       "direction 3 is not 0 (X), 1 (Y) or 2 (Z); the nearest is used"},
      {"controller skin", [&] { controller->skinWidth = -0.1f; }, controller,
       "stepOffset and skinWidth must not be negative; 0 is used"},
      {"controller height before skin", [&] { controller->height = -1; }, controller,
       "height -1.000000 is negative; its magnitude is used"},
      {"controller radius before height", [&] { controller->radius = -0.5f; }, controller,
       "radius -0.500000 is negative; its magnitude is used"},
  };
  // Each case spoils one more value of its shape: the message names the first in the order checked.
  for (const Case& c : cases) {
    c.spoil();
    // checkValues only reports: the bad value stays in the field, which is what lets the cases
    // build on each other.
    Status values = c.shape->checkValues();
    EXPECT_FALSE(values.ok()) << c.what;
    EXPECT_EQ(values.error(), c.message) << c.what;
  }
}

TEST(PhysicsScene, NonFiniteShapesAndMovesOfOffControllersAreSkipped) {
  LogCapture cap;
  World w;
  GameObject& o = w.createObject("Broken");
  // The box has a sound size; the NaN in its position alone is enough to have it skipped.
  o.transform().setPosition({std::numeric_limits<float>::quiet_NaN(), 0, 0});
  o.addComponent<BoxCollider>();
  GameObject& other = w.createObject("Near");
  other.addComponent<SphereCollider>()->isTrigger = true;
  w.runFor(0.1);
  EXPECT_EQ(linesWith(cap, "BoxCollider on Broken: its size or placement is not a finite number; skipped"), 1);
  // The one hit is the trigger sphere at the origin, so the query counts triggers as well as solid
  // colliders.
  EXPECT_TRUE(physicsOf(w)->overlapSphere({0, 0, 0}, 1).size() == 1) << "only the good collider is in the world";

  GameObject& hero = w.createObject("Hero");
  auto* cc = hero.addComponent<CharacterController>();
  cc->setEnabled(false);
  // Three calls but one line expected in the log: the report is made once per controller, and each
  // call still returns None without moving it.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(cc->move({1, 0, 0}), CollisionFlags::None);
  EXPECT_EQ(linesWith(cap, "CharacterController on Hero: move() on a controller that is disabled or inactive"), 1);
  EXPECT_EQ(hero.transform().position(), Vec3{});
}

TEST(PhysicsScene, SleepingBodiesWakeWhenTheirGroundGoesAndReleasedBodiesStartAtRest) {
  World w;
  GameObject& ground = w.createObject("Ground");
  ground.transform().setPosition({0, -0.5f, 0});
  ground.addComponent<BoxCollider>()->size = {10, 1, 10};
  GameObject& crate = w.createObject("Crate");
  // Placed exactly at rest, with its lower face on the ground's top at y = 0, so it has nothing to
  // do but fall asleep.
  crate.transform().setPosition({0, 0.5f, 0});
  crate.addComponent<BoxCollider>();
  auto* rb = crate.addComponent<Rigidbody>();
  w.runFor(4);
  // Fatal on failure, because a crate that is still awake would fall anyway and prove nothing
  // about waking.
  ASSERT_TRUE(rb->isSleeping());
  ground.getComponent<BoxCollider>()->setEnabled(false);
  w.runFor(0.5);
  // Half a second of free fall is about 1.2 m, which takes the centre from 0.5 to about -0.7.
  EXPECT_LT(crate.transform().position().y, -0.5f) << "it fell once its ground was gone";

  // Swung fast while kinematic, then let go: it drops from rest.
  rb->isKinematic = true;
  for (int i = 0; i < 10; ++i) {
    // One metre per 0.02 s frame amounts to 50 m/s along x, none of which may remain once the body
    // is released.
    crate.transform().setPosition({float(i), 10, 0});
    w.runFrame(0.02f);
  }
  rb->isKinematic = false;
  w.runFrame(0.02f);
  EXPECT_NEAR(rb->velocity().x, 0, 1e-4f);
  // One step of gravity from rest gives -9.81 * 0.02, about -0.196 m/s. Any speed left from the
  // swing would show here or in x.
  EXPECT_NEAR(rb->velocity().y, -9.81f * 0.02f, 1e-3f);
}

TEST(PhysicsScene, NegativeAgentSettingsAreReportedOnceAndReadAsZero) {
  LogCapture cap;
  World w;
  GameObject& ground = w.createObject("Ground");
  ground.transform().setPosition({0, -0.5f, 0});
  ground.addComponent<BoxCollider>()->size = {20, 1, 20};
  GameObject& o = w.createObject("Sloth");
  auto* a = o.addComponent<NavMeshAgent>();
  // Set before the world first runs, so the agent never walks with its default speed.
  a->speed = -3;
  a->setDestination({5, 0, 0});
  w.runFor(1);
  EXPECT_EQ(linesWith(cap, "NavMeshAgent on Sloth: speed is negative; 0 is used"), 1);
  // A negative speed taken as it stands would carry the agent away from its goal, and its
  // magnitude would carry it closer; read as 0, it leaves the agent where it was.
  EXPECT_TRUE(nearlyEqual(o.transform().position(), Vec3{}, 1e-5f));
  EXPECT_TRUE(a->hasPath()) << "it has a path, it just does not walk it";
}
