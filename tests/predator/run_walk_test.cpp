// Run/walk changes how fast the animal goes, from every device that offers
// it, in both kinds of level; the animation follows the speed.
#include <gtest/gtest.h>

#include "platform/components/animator.h"
#include "platform/motors/character_motor.h"
#include "platform/motors/stick_motor.h"
#include "support/played_level.h"

namespace {

// Measures ground speed by holding W in a played level, then switches between walk and run from
// each input device in turn and measures again. The device table hides how each press is made, and
// the speed table gives what each level kind should reach. Height is dropped, so falling or slopes
// do not count as speed.
engine::Vec3 planar(engine::Vec3 v) { return {v.x, 0, v.z}; }

/// Ground speed over one second of holding W, after half a second to get going.
float speedHoldingForward(PlayedLevel& level) {
  level.keys.keyDown("W");
  level.play(0.5);
  engine::Vec3 from = level.animal()->transform().position();
  level.play(1.0);
  engine::Vec3 to = level.animal()->transform().position();
  level.keys.keyUp("W");
  // Lets the animal slow down after the key goes up, so the next measurement does not begin at
  // full speed.
  level.play(0.3);
  return engine::length(planar(to - from));
}

struct Device {
  const char* name;
  void (*toggle)(PlayedLevel&);
};

const Device kDevices[] = {
    {"key R", [](PlayedLevel& l) { l.tap("R"); }},
    {"gamepad Y",
     [](PlayedLevel& l) {
       l.keys.setPadButton(engine::PadButton::North, true);
       l.frame();
       l.keys.setPadButton(engine::PadButton::North, false);
     }},
    {"gamepad left shoulder",
     [](PlayedLevel& l) {
       // Pressed and released with no frame between, so the press must be remembered until the
       // frame the test runs next.
       l.keys.setPadButton(engine::PadButton::LeftShoulder, true);
       l.keys.setPadButton(engine::PadButton::LeftShoulder, false);
     }},
    {"touch run button",
     [](PlayedLevel& l) {
       l.keys.setTouchButtons(false, false, true);
       l.frame();
       l.keys.setTouchButtons(false, false, false);
     }},
};

struct Speeds {
  LevelKind kind;
  int level;
  float walk, run;
};

class RunWalk : public ::testing::TestWithParam<Speeds> {};

TEST_P(RunWalk, EachDeviceSwitchesBetweenWalkingAndRunningSpeed) {
  const Speeds s = GetParam();
  for (const Device& d : kDevices) {
    // A new level for each device, so every one starts from walking.
    PlayedLevel level(s.kind, s.level);
    ASSERT_NE(level.animal(), nullptr);
    // Ten percent keeps the two speeds apart: walking at 4 accepts 3.6 to 4.4, running at 8
    // accepts 7.2 to 8.8.
    EXPECT_NEAR(speedHoldingForward(level), s.walk, s.walk * 0.1f) << d.name << ": walking at first";
    d.toggle(level);
    level.frame();
    EXPECT_NEAR(speedHoldingForward(level), s.run, s.run * 0.1f) << d.name << ": running after one press";
    // The pose is checked only where the animal carries an Animator; speed is checked regardless.
    if (auto* animator = level.animal()->getComponent<engine::Animator>()) {
      level.keys.keyDown("W");
      level.play(0.5);
      EXPECT_TRUE(animator->getBool("isRunning")) << d.name;
      EXPECT_NEAR(animator->getFloat("Speed"), s.run, s.run * 0.1f) << d.name << ": the pose follows the speed";
      level.keys.keyUp("W");
    }
    d.toggle(level);
    level.frame();
    EXPECT_NEAR(speedHoldingForward(level), s.walk, s.walk * 0.1f) << d.name << ": walking again after a second press";
  }
}

INSTANTIATE_TEST_SUITE_P(Levels, RunWalk,
                         ::testing::Values(Speeds{LevelKind::FirstFlow, 1, 4, 8}, Speeds{LevelKind::Scripted, 0, 6, 9}),
                         [](const auto& info) {
                           return info.param.kind == LevelKind::FirstFlow ? "FirstFlow" : "Scripted";
                         });

}  // namespace
