// Procedural animation from animator parameters and measured motion.
#include <gtest/gtest.h>

#include "platform/components/animator.h"
#include "platform/scene_view/procedural_pose.h"
#include "platform/world.h"

namespace engine {
namespace {

constexpr float kDt = 1.0f / 60.0f;

/// Degrees a pose turns things.
float turned(const PartPose& p) { return angleBetween(p.rotation, Quat::identity()); }

struct Rig {
  World w;
  GameObject& animal = w.createObject("Animal");
  Animator* animator = animal.addComponent<Animator>();
  PoseTracker pose;
  const Model& model;
  explicit Rig(const char* mesh = "predator") : model(builtInModel(mesh)) {}

  /// Frames at the animator's cues, the animal moving `speed` units a second along +Z.
  void run(int frames, float speed = 0) {
    for (int i = 0; i < frames; ++i) {
      pose.observe(*animator);
      Vec3 p = animal.transform().position() + Vec3{0, 0, speed * kDt};
      animal.transform().setPosition(p);
      pose.update(p, 0, kDt);
    }
  }
};

/// Steps (forward swings of the front left leg) taken in `seconds` at `speed`.
int stepsAt(float speed, float seconds) {
  Rig r;
  r.run(30, speed);  // into the stride
  int steps = 0;
  float before = 0;
  for (int i = 0; i < int(seconds * 60); ++i) {
    r.run(1, speed);
    Quat q = r.pose.part(r.model, PartRole::LegFrontLeft).rotation;
    float swing = (q * Vec3{0, -1, 0}).z;  // where the paw is: + ahead of the hip
    if (before <= 0 && swing > 0) ++steps;
    before = swing;
  }
  return steps;
}

TEST(ProceduralPose, StepsFollowTheGroundCovered) {
  int slow = stepsAt(1.5f, 4), fast = stepsAt(4.5f, 4);
  EXPECT_GE(slow, 1);
  // Three times the speed takes about three times the steps (stride length stays).
  EXPECT_GE(fast, 2 * slow);
  EXPECT_LE(fast, 4 * slow);
}

TEST(ProceduralPose, KneesBendWhileWalkingAndStraightenStandingStill) {
  Rig r("person");
  r.run(60);
  float still = 0;
  for (PartRole knee : {PartRole::LegBackLeftLower, PartRole::LegBackRightLower})
    still = std::max(still, turned(r.pose.part(r.model, knee)));
  EXPECT_LT(still, 1);
  float most = 0;
  for (int i = 0; i < 90; ++i) {
    r.run(1, 1.6f);
    most = std::max(most, turned(r.pose.part(r.model, PartRole::LegBackLeftLower)));
  }
  EXPECT_GT(most, 20);
  EXPECT_FALSE(r.pose.running());
  r.run(60, 6);
  EXPECT_TRUE(r.pose.running());
}

TEST(ProceduralPose, DeadLiesDownAndReviveStandsUp) {
  Rig r;
  r.run(10);
  EXPECT_LT(turned(r.pose.root(r.model)), 1);
  r.animator->setTrigger("Dead");
  r.run(1);
  EXPECT_FALSE(r.animator->triggerSet("Dead"));  // consumed when the motion starts
  r.run(40);
  EXPECT_NEAR(turned(r.pose.root(r.model)), 90, 1);
  EXPECT_GT(r.pose.root(r.model).offset.y, 0);  // lying on its side, not sunk into the ground
  r.animator->setBool("Revive", true);
  r.run(40);
  EXPECT_LT(turned(r.pose.root(r.model)), 1);
  // The bool stays set; a second death still lies down.
  r.animator->setTrigger("Dead");
  r.run(40);
  EXPECT_NEAR(turned(r.pose.root(r.model)), 90, 1);
}

TEST(ProceduralPose, LegsSwingOnlyWhileMoving) {
  auto maxSwing = [](Rig& r, int frames, float speed) {
    float most = 0;
    for (int i = 0; i < frames; ++i) {
      r.run(1, speed);
      most = std::max(most, turned(r.pose.part(r.model, PartRole::LegFrontLeft)));
    }
    return most;
  };
  Rig still;
  EXPECT_LT(maxSwing(still, 60, 0), 0.5f);

  Rig walking;
  walking.animator->setBool("movement", true);
  float walk = maxSwing(walking, 90, 0);
  EXPECT_GT(walk, 10);

  Rig pushed;  // no animator cue: the measured motion alone makes it walk
  float measured = maxSwing(pushed, 90, 3);
  EXPECT_GT(measured, 10);
  EXPECT_NEAR(pushed.pose.speed(), 3, 0.1);

  Rig running;
  running.animator->setBool("movement", true);
  running.animator->setBool("isRunning", true);
  EXPECT_GT(maxSwing(running, 90, 0), walk);
}

TEST(ProceduralPose, AttackLungesTheHeadAndHurtFlashes) {
  Rig r;
  r.run(5);
  r.animator->setBool("Attack", true);
  float most = 0;
  for (int i = 0; i < 20; ++i) {
    r.run(1);
    most = std::max(most, turned(r.pose.part(r.model, PartRole::Head)));
  }
  EXPECT_GT(most, 15);
  r.animator->setBool("hurt", true);
  r.run(1);
  EXPECT_GT(r.pose.hurtFlash(), 0.9f);
  r.run(30);
  EXPECT_EQ(r.pose.hurtFlash(), 0);
}

TEST(ProceduralPose, AJumpStateHopsAndLands) {
  Rig r;
  r.run(5);
  r.animator->play("jump");
  float highest = 0;
  for (int i = 0; i < 30; ++i) {
    r.run(1);
    highest = std::max(highest, r.pose.root(r.model).offset.y);
  }
  EXPECT_GT(highest, 0.3f);
  r.run(30);
  EXPECT_LT(r.pose.root(r.model).offset.y, 0.05f);
}

TEST(ProceduralPose, WheelsTurnWithTheDistanceRidden) {
  Rig r("bike");
  r.run(30, 2);
  float a = turned(r.pose.part(r.model, PartRole::WheelFront));
  r.run(5, 2);
  EXPECT_NE(a, turned(r.pose.part(r.model, PartRole::WheelFront)));
  EXPECT_LT(turned(r.pose.part(r.model, PartRole::Body)), 1e-3);  // the frame itself does not spin
}

}  // namespace
}  // namespace engine
