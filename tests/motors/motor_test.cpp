// Character motors walk the CharacterController from the stick, relative to
// the camera's heading; controlEnabled switches the stick off.
#include <gtest/gtest.h>

#include "platform/base/log.h"
#include "platform/components/animator.h"
#include "platform/input.h"
#include "platform/motors/character_motor.h"
#include "platform/motors/stick_motor.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/world.h"

using namespace engine;

namespace {

// Drives the two motors with stick axes and buttons set by code and measures how far the character
// travels. Yard holds a world with physics, ground whose top lies at y = 0, a camera object and an
// animal with a controller and an Animator. A test adds a motor to the animal, hands it the
// camera, runs the world until the animal has settled, then sets input and compares positions over
// a timed run. The last test uses a bare World instead, so that the motors find no controller.
struct Yard {
  // Must stay the first member: the references below are initialised from it, in declaration
  // order.
  World w;
  GameObject& cam = w.createObject("Cam");
  GameObject& animal = w.createObject("Animal");

  Yard() {
    installPhysics(w);
    GameObject& ground = w.createObject("Ground");
    ground.transform().setPosition({0, -0.5f, 0});
    ground.addComponent<BoxCollider>()->size = {200, 1, 200};
    animal.transform().setPosition({0, 0.05f, 0});
    animal.addComponent<CharacterController>()->center = {0, 1, 0};
    animal.addComponent<Animator>();
  }
  // Drops the height, so that settling on the ground does not count as distance walked.
  Vec3 planarOf(Vec3 v) const { return {v.x, 0, v.z}; }
};

TEST(CharacterMotor, StickIsRelativeToTheCameraHeading) {
  struct Case {
    float cameraHeading;
    Vec2 stick;
    Vec3 direction;
  };
  // Forward and back (held sideways the animal goes round on a curve, see
  // the steering tests of the shipped levels).
  for (Case c : {Case{0, {0, 1}, {0, 0, 1}}, Case{90, {0, 1}, {1, 0, 0}}, Case{90, {0, -1}, {-1, 0, 0}},
                 Case{180, {0, 1}, {0, 0, -1}}, Case{180, {0, -1}, {0, 0, 1}}}) {
    Yard y;
    // Turning by 90 degrees about the up axis takes forward from +Z to +X, which is why the stick
    // at (0, 1) is expected to move the animal along (1, 0, 0) in that case.
    y.cam.transform().setRotation(Quat::angleAxis(c.cameraHeading, Vec3::up()));
    auto* motor = y.animal.addComponent<CharacterMotor>();
    motor->setCamera(&y.cam);
    motor->walkSpeed = 4;
    y.w.runFor(0.5);  // settle on the ground
    y.w.input().setAxis("Horizontal", c.stick.x);
    y.w.input().setAxis("Vertical", c.stick.y);
    y.w.runFor(2);  // it turns toward the stick's direction on a curve first
    Vec3 start = y.animal.transform().position();
    y.w.runFor(1);
    Vec3 moved = y.planarOf(y.animal.transform().position() - start);
    // One second at walkSpeed 4 is 4 m. The run before `start` keeps the turn out of this
    // measurement.
    EXPECT_NEAR(length(moved), 4, 0.3f) << "heading " << c.cameraHeading;
    EXPECT_TRUE(nearlyEqual(normalize(moved), c.direction, 0.02f)) << "heading " << c.cameraHeading;
    EXPECT_TRUE(motor->grounded());
    // The Animator's "Speed" carries the actual speed, about 4 here, and not a fraction of the
    // maximum.
    EXPECT_NEAR(y.animal.getComponent<Animator>()->getFloat("Speed"), 4, 0.2f);
    EXPECT_TRUE(nearlyEqual(y.animal.transform().forward(), c.direction, 0.05f)) << "it turns to where it walks";
  }
}

TEST(CharacterMotor, ControlDisabledIgnoresTheStick) {
  Yard y;
  auto* motor = y.animal.addComponent<CharacterMotor>();
  motor->setCamera(&y.cam);
  y.w.runFor(0.5);
  y.w.input().setAxis("Vertical", 1);
  motor->controlEnabled = false;
  Vec3 start = y.animal.transform().position();
  y.w.runFor(1);
  EXPECT_LT(length(y.planarOf(y.animal.transform().position() - start)), 1e-3f);
  // The axis is still held at 1, so enabling control alone must set the animal walking again.
  motor->controlEnabled = true;
  y.w.runFor(0.5);
  // Measured from the same start. More than 1.5 m in half a second means the default walking speed
  // has to average above 3 m/s.
  EXPECT_GT(y.animal.transform().position().z - start.z, 1.5f);
}

TEST(CharacterMotor, RunsFasterAndJumps) {
  Yard y;
  auto* motor = y.animal.addComponent<CharacterMotor>();
  motor->setCamera(&y.cam);
  motor->runSpeed = 9;
  y.w.runFor(0.5);
  // The resting height after settling, not 0, is the base line for both the jump and the landing.
  float ground = y.animal.transform().position().y;
  y.w.input().setAxis("Vertical", 1);
  y.w.input().pressButton("Run");
  Vec3 start = y.animal.transform().position();
  y.w.runFor(1);
  EXPECT_NEAR(y.animal.transform().position().z - start.z, 9, 0.5f);

  y.w.input().releaseButton("Run");
  y.w.input().pressButton("Jump");
  // The button is down for exactly one frame, so the jump has to start from a short press.
  y.w.runFrame();
  y.w.input().releaseButton("Jump");
  float peak = 0;
  for (int i = 0; i < 30; ++i) {
    y.w.runFrame();
    // The highest sample is kept, because the animal may already be coming down when the loop
    // ends.
    peak = std::max(peak, y.animal.transform().position().y - ground);
  }
  EXPECT_GT(peak, 0.8f) << "a 7 m/s jump rises over a metre";
  y.w.runFor(1.5);
  EXPECT_NEAR(y.animal.transform().position().y, ground, 0.05f) << "and lands";
  EXPECT_TRUE(motor->grounded());
}

TEST(StickMotor, SteersRelativeToTheCameraItIsGiven) {
  Yard y;
  auto* motor = y.animal.addComponent<StickMotor>();
  motor->speed = 5;
  y.cam.transform().setRotation(Quat::angleAxis(-90, Vec3::up()));  // looks along -X
  motor->setCamera(&y.cam);
  y.w.runFor(0.5);
  y.w.input().setAxis("Vertical", 1);
  y.w.runFor(2);  // the curve round to face -X
  Vec3 start = y.animal.transform().position();
  y.w.runFor(1);
  Vec3 moved = y.animal.transform().position() - start;
  // Heading -90 turns forward to -X, so one second at speed 5 gives x = -5 and almost no z.
  EXPECT_NEAR(moved.x, -5, 0.3f);
  EXPECT_NEAR(moved.z, 0, 0.05f);
}

TEST(Motors, WithoutACharacterControllerTheyReportOnceAndStay) {
  LogCapture cap;
  World w;
  GameObject& a = w.createObject("Hero");
  a.addComponent<CharacterMotor>();
  GameObject& b = w.createObject("Kid");
  b.addComponent<StickMotor>();
  w.input().setAxis("Vertical", 1);
  // A whole second of frames with the stick held, so a count of 1 below shows that the report is
  // not repeated per frame.
  w.runFor(1);
  EXPECT_EQ(a.transform().position(), Vec3{});
  EXPECT_EQ(cap.count("CharacterMotor on Hero: no enabled CharacterController to move; skipped"), 1);
  EXPECT_EQ(cap.count("StickMotor on Kid: no enabled CharacterController to move; skipped"), 1);
}

}  // namespace
