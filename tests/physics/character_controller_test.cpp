// Character controller: walls stop it, the ground holds it, steps are climbed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/physics/character_controller.h"
#include "platform/physics/physics.h"
#include "platform/world.h"
#include "support/physics_scenery.h"

using namespace engine;

namespace {

// Ground with its top at y = 0, and a wall whose near face is at x = 3.
void arena(World& w) {
  placeBox(w, "Ground", {0, -0.5f, 0}, {40, 1, 40});
  placeBox(w, "Wall", {3.5f, 1.5f, 0}, {1, 3, 10});
}

// With the origin at the feet, the tests can read position().y as the lowest point and add
// `height` for the top of the head.
CharacterController& walker(World& w, Vec3 feet) {
  GameObject& o = w.createObject("Walker");
  o.transform().setPosition(feet);
  auto* cc = o.addComponent<CharacterController>();
  cc->center = {0, 1, 0};  // the object's origin at the feet
  return *cc;
}

}  // namespace

TEST(CharacterController, WalksIntoAWallAndStopsStandingOnTheGround) {
  World w;
  arena(w);
  CharacterController& cc = walker(w, {0, 0.5f, 0});
  w.runFrame();
  // The feet start 0.5 m up and the move asks for 1 m, so the ground must cut it short.
  CollisionFlags flags = cc.move({0, -1, 0});
  EXPECT_TRUE(hasFlag(flags, CollisionFlags::Below));
  EXPECT_TRUE(cc.isGrounded());
  EXPECT_NEAR(cc.transform().position().y, cc.skinWidth, 1e-3f) << "rests on the ground, a skin above it";

  bool sawSides = false;
  for (int i = 0; i < 60; ++i) {
    // Flags describe this one move, so each move needs its small downward part to go on reporting
    // Below. The 60 moves ask for 6 m in x, twice the distance to the wall.
    flags = cc.move({0.1f, -0.05f, 0});
    sawSides = sawSides || hasFlag(flags, CollisionFlags::Sides);
    EXPECT_TRUE(hasFlag(flags, CollisionFlags::Below)) << "frame " << i;
  }
  EXPECT_TRUE(sawSides);
  EXPECT_TRUE(hasFlag(flags, CollisionFlags::Sides)) << "still pressing on the wall";
  // The capsule's centre stops short of the wall face at 3 by its radius plus the skin.
  EXPECT_NEAR(cc.transform().position().x, 3 - cc.radius - cc.skinWidth, 0.01f);
  EXPECT_NEAR(cc.transform().position().y, cc.skinWidth, 2e-3f);
}

TEST(CharacterController, SlidesAlongAWallHitAtAnAngle) {
  World w;
  arena(w);
  CharacterController& cc = walker(w, {2.4f, 0.02f, 0});
  w.runFrame();
  for (int i = 0; i < 20; ++i) cc.move({0.1f, -0.01f, 0.1f});
  // The start at 2.4 leaves only 0.08 m before the wall stops x, while z gets its full 20 * 0.1 =
  // 2 m.
  EXPECT_NEAR(cc.transform().position().x, 2.48f, 0.01f);
  EXPECT_NEAR(cc.transform().position().z, 2.0f, 0.05f) << "the along-wall part of the motion is kept";
}

TEST(CharacterController, ClimbsLowStepsOnlyAndReportsCeilings) {
  struct Case {
    float stepHeight;
    bool climbs;
  };
  // One height below the controller's step limit and one above it, with all else equal.
  for (Case c : {Case{0.2f, true}, Case{0.6f, false}}) {
    World w;
    placeBox(w, "Ground", {0, -0.5f, 0}, {40, 1, 40});
    placeBox(w, "Step", {5, c.stepHeight / 2, 0}, {4, c.stepHeight, 10});  // near face at x = 3
    CharacterController& cc = walker(w, {0, 0.02f, 0});
    w.runFrame();
    // Asks for 6 m in x. A climber ends past x = 5, on top of the step that spans 3 to 7; a
    // blocked one stays a radius short of its face. The downward part settles it on whatever it
    // stands on.
    for (int i = 0; i < 60; ++i) cc.move({0.1f, -0.1f, 0});
    Vec3 p = cc.transform().position();
    if (c.climbs) {
      EXPECT_GT(p.x, 5.0f) << c.stepHeight;
      EXPECT_NEAR(p.y, c.stepHeight + cc.skinWidth, 0.01f);
    } else {
      EXPECT_LT(p.x, 3.0f - cc.radius + 0.01f) << c.stepHeight;
      EXPECT_NEAR(p.y, cc.skinWidth, 0.01f);
    }
  }
  World w;
  placeBox(w, "Ground", {0, -0.5f, 0}, {40, 1, 40});
  placeBox(w, "Ceiling", {0, 3.0f, 0}, {10, 1, 10});  // underside at 2.5
  CharacterController& cc = walker(w, {0, 0.02f, 0});
  w.runFrame();
  // The ceiling leaves less than the 1 m asked for, so the move ends with the head a skin below
  // 2.5.
  CollisionFlags up = cc.move({0, 1, 0});
  EXPECT_TRUE(hasFlag(up, CollisionFlags::Above));
  EXPECT_NEAR(cc.transform().position().y + cc.height, 2.5f - cc.skinWidth, 0.01f);
}

TEST(CharacterController, InTheAirNothingBelowAndADisabledControllerStaysPut) {
  World w;
  arena(w);
  CharacterController& cc = walker(w, {0, 5, 0});
  w.runFrame();
  // Compared with None as a whole, so a touch on any side would fail the test.
  EXPECT_EQ(cc.move({0, -0.5f, 0}), CollisionFlags::None);
  EXPECT_FALSE(cc.isGrounded());
  EXPECT_NEAR(cc.transform().position().y, 4.5f, 1e-4f);
  cc.setEnabled(false);
  EXPECT_EQ(cc.move({0, -0.5f, 0}), CollisionFlags::None);
  // A disabled controller returns None, the same as a free move through air, so the unchanged
  // height is what tells the two apart.
  EXPECT_NEAR(cc.transform().position().y, 4.5f, 1e-4f);
}

TEST(CharacterController, WalkingThroughATriggerVolumeEntersAndExitsOnce) {
  // Notes each trigger callback with the other object's name, so one comparison checks number,
  // order and partner.
  struct Water : Component {
    std::vector<std::string> heard;
    void onTriggerEnter(Collider& o) override { heard.push_back("Enter:" + o.gameObject().name()); }
    void onTriggerExit(Collider& o) override { heard.push_back("Exit:" + o.gameObject().name()); }
  };
  World w;
  placeBox(w, "Ground", {0, -0.5f, 0}, {40, 1, 40});
  GameObject& pond = w.createObject("Pond");
  pond.transform().setPosition({3, 0.5f, 0});
  pond.addComponent<BoxCollider>()->isTrigger = true;
  auto* water = pond.addComponent<Water>();
  CharacterController& cc = walker(w, {0, 0.02f, 0});
  // 120 moves of 0.05 m make 6 m, which takes the walker right through the pond at x = 3 and out
  // on the far side.
  for (int i = 0; i < 120; ++i) {
    cc.move({0.05f, -0.05f, 0});
    // A frame follows every move so that entering and leaving are noticed along the way. A
    // repeated Enter while inside would make the list too long.
    w.runFrame();
  }
  EXPECT_GT(cc.transform().position().x, 5.0f) << "a trigger does not block";
  EXPECT_EQ(water->heard, (std::vector<std::string>{"Enter:Walker", "Exit:Walker"}));
}
