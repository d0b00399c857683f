// Rigid bodies: forces, the kinematic switch, gravity and resting on the ground.
#include <gtest/gtest.h>

#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/world.h"
#include "support/physics_scenery.h"

using namespace engine;

namespace {

// A 1 kg unit box at `at` with gravity as asked, in a world with physics.
Rigidbody& makeBox(World& w, Vec3 at, bool gravity) {
  GameObject& o = w.createObject("Box");
  o.transform().setPosition(at);
  o.addComponent<BoxCollider>();
  auto* rb = o.addComponent<Rigidbody>();
  rb->useGravity = gravity;
  return *rb;
}

void makeGround(World& w) {
  GameObject& g = w.createObject("Ground");
  // The slab is 1 m thick and centred at -0.5, so its top is at y = 0 and a unit box rests on it
  // with its centre at 0.5.
  g.transform().setPosition({0, -0.5f, 0});
  g.addComponent<BoxCollider>()->size = {100, 1, 100};
}

}  // namespace

TEST(Rigidbody, ForceModesChangeVelocityOverOneStep) {
  struct Case {
    ForceMode mode;
    Vec3 force;
    float mass;
    Vec3 expected;
  };
  // With a step of 0.02 s, Force gives 50 / 1 * 0.02 = 1, and half that for mass 2. Acceleration
  // leaves mass out, so 50 * 0.02 = 1. Impulse has no time in it: 4 / 2 = 2. VelocityChange has
  // neither, so 3 stays 3 at mass 5.
  const Case cases[] = {
      {ForceMode::Force, {50, 50, 0}, 1, {1, 1, 0}},        {ForceMode::Force, {50, 50, 0}, 2, {0.5f, 0.5f, 0}},
      {ForceMode::Acceleration, {50, 0, 0}, 2, {1, 0, 0}},  {ForceMode::Impulse, {4, 0, 0}, 2, {2, 0, 0}},
      {ForceMode::VelocityChange, {0, 0, 3}, 5, {0, 0, 3}},
  };
  for (const Case& c : cases) {
    World w;
    installPhysics(w);
    Rigidbody& rb = makeBox(w, {0, 10, 0}, false);
    rb.mass = c.mass;
    oneStep(w);
    rb.addForce(c.force, c.mode);
    // addForce only queues the force; the velocity changes in the next step.
    EXPECT_TRUE(nearlyEqual(rb.velocity(), Vec3{}, 1e-6f)) << "applied before the step";
    oneStep(w);
    EXPECT_TRUE(nearlyEqual(rb.velocity(), c.expected, 1e-4f))
        << int(c.mode) << ": " << rb.velocity().x << "," << rb.velocity().y << "," << rb.velocity().z;
    oneStep(w);
    EXPECT_TRUE(nearlyEqual(rb.velocity(), c.expected, 1e-4f)) << "a force acts for one step only";
  }
}

TEST(Rigidbody, KinematicBodyIgnoresForcesUntilSwitched) {
  World w;
  // Adding the components is enough to bring physics into this world; installPhysics is not
  // called.
  Rigidbody& rb = makeBox(w, {0, 10, 0}, true);
  rb.isKinematic = true;
  oneStep(w);
  rb.addForce({50, 50, 0});
  rb.setVelocity({3, 0, 0});
  w.runFor(0.5);
  EXPECT_TRUE(nearlyEqual(rb.transform().position(), {0, 10, 0}, 1e-6f));

  rb.isKinematic = false;
  // Gravity goes off together with the switch, so that the velocity checked below comes from the
  // new force alone.
  rb.useGravity = false;
  rb.addForce({50, 50, 0});
  oneStep(w);
  // Exactly 1 along x also shows that nothing was kept from the kinematic time: the earlier force
  // would make it 2, and the earlier velocity of 3 would make it 4.
  EXPECT_TRUE(nearlyEqual(rb.velocity(), {1, 1, 0}, 1e-4f));
  Vec3 p = rb.transform().position();
  EXPECT_GT(p.x, 0.0f);
  EXPECT_GT(p.y, 10.0f);
}

TEST(Rigidbody, KinematicBodyFollowsItsTransform) {
  World w;
  Rigidbody& rb = makeBox(w, {0, 1, 0}, true);
  rb.isKinematic = true;
  oneStep(w);
  rb.transform().setPosition({5, 1, 0});
  oneStep(w);
  EXPECT_TRUE(nearlyEqual(rb.transform().position(), {5, 1, 0}));
  // A kinematic body gets its velocity from how far its transform moved: 5 m in 0.02 s is 250 m/s,
  // well over the bound.
  EXPECT_GT(rb.velocity().x, 100.0f) << "moved 5 m in one step";
}

TEST(Rigidbody, FallsOntoTheGroundAndRests) {
  World w;
  makeGround(w);
  Rigidbody& rb = makeBox(w, {0, 3, 0}, true);
  // After 0.3 s the box has dropped about 0.44 m of its 2.5 m and falls at nearly 3 m/s, so it is
  // still in the air for both checks.
  w.runFor(0.3);
  EXPECT_LT(rb.transform().position().y, 3.0f);
  EXPECT_LT(rb.velocity().y, -1.0f);
  w.runFor(4);
  EXPECT_NEAR(rb.transform().position().y, 0.5f, 0.05f);
  EXPECT_LT(length(rb.velocity()), 0.05f);
}

TEST(Rigidbody, GravitySwitchAndTeleportByCode) {
  World w;
  Rigidbody& rb = makeBox(w, {0, 10, 0}, false);
  w.runFor(0.5);
  EXPECT_FLOAT_EQ(rb.transform().position().y, 10.0f) << "no gravity, no motion";
  rb.useGravity = true;
  w.runFor(0.5);
  // Half a second of free fall is about 1.2 m, from 10 to roughly 8.8.
  EXPECT_LT(rb.transform().position().y, 9.0f);
  rb.transform().setPosition({20, 30, 0});
  oneStep(w);
  EXPECT_NEAR(rb.transform().position().x, 20, 1e-3f);
  // The box keeps its falling speed of about 5 m/s through the teleport and drops another 0.1 m in
  // this step, hence the wider tolerance than for x.
  EXPECT_NEAR(rb.transform().position().y, 30, 0.2f) << "the body went where code put it";
}

TEST(Rigidbody, CollidersJoinTheBodyTheyAreParentedUnder) {
  World w;
  makeGround(w);
  Rigidbody& rb = makeBox(w, {0, 5, 0}, false);
  GameObject& hat = w.createObject("Hat");
  hat.transform().setPosition({0, 6, 0});
  auto* hatShape = hat.addComponent<SphereCollider>();
  oneStep(w);
  EXPECT_EQ(hatShape->attachedRigidbody(), nullptr);
  // Parenting keeps the hat's place in the world, so it stays 1 m above the centre of the box and
  // ends at 0.5 + 1 = 1.5.
  hat.transform().setParent(&rb.gameObject());
  oneStep(w);
  EXPECT_EQ(hatShape->attachedRigidbody(), &rb);
  rb.useGravity = true;
  w.runFor(3);
  // Box (half 0.5) plus the hat sphere (radius 0.5) one unit above: the box
  // rests on the ground and the hat rides on it.
  EXPECT_NEAR(rb.transform().position().y, 0.5f, 0.05f);
  EXPECT_NEAR(hat.transform().position().y, 1.5f, 0.05f);
  // Leaving the parent must also detach the collider, or the box would go on carrying its shape.
  hat.transform().setParent(nullptr);
  oneStep(w);
  EXPECT_EQ(hatShape->attachedRigidbody(), nullptr);
}
