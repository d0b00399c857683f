// Presses reach the physics hooks however the frames fall: a tap on a frame
// without a physics step, or shorter than a frame, is seen by exactly one step.
#include <gtest/gtest.h>

#include "platform/controls/input_mapper.h"
#include "platform/input.h"
#include "platform/world.h"

using namespace engine;

namespace {

/// Counts the attack presses its physics hook sees, and the frames its
/// per-frame hook sees one in.
struct PressCounter : Component {
  int stepPresses = 0, framePresses = 0, stepJumps = 0;
  void fixedUpdate() override {
    if (world().input().keyDown("K")) ++stepPresses;
    if (world().input().buttonDown("Jump")) ++stepJumps;
  }
  void update() override {
    if (world().input().keyDown("K")) ++framePresses;
  }
};

struct Rate {
  float fps;
};

class PressesAtFrameRate : public ::testing::TestWithParam<Rate> {};

// Taps spaced at a human rate (every 0.13 s or so, with a wobble so that
// they land on every phase of the physics accumulator).
TEST_P(PressesAtFrameRate, EveryTapReachesOnePhysicsStep) {
  const float dt = 1.0f / GetParam().fps;
  World w;
  auto& counter = *w.createObject("Animal").addComponent<PressCounter>();
  w.runFrame(dt);
  const int taps = 60;
  int frame = 0;
  for (int i = 0; i < taps; ++i) {
    // Fed straight to the game's input for one frame, as the window does
    // for a key that went down and up again within that frame.
    w.input().pressKey("K");
    w.input().pressButton("Jump");
    w.runFrame(dt);
    w.input().releaseKey("K");
    w.input().releaseButton("Jump");
    int gap = 6 + (i * 7) % 5;  // frames between taps at 60 fps, scaled to the rate
    for (int f = 0; f < int(gap * GetParam().fps / 60.0f); ++f, ++frame) w.runFrame(dt);
  }
  EXPECT_EQ(counter.stepPresses, taps) << "key presses lost or doubled in the physics hook";
  EXPECT_EQ(counter.stepJumps, taps) << "button presses lost or doubled in the physics hook";
  EXPECT_EQ(counter.framePresses, taps) << "per-frame hooks see each press for one frame";
}

// Through the window's mapper: down and up between two frames still counts.
TEST_P(PressesAtFrameRate, TapsShorterThanAFrameReachTheGame) {
  const float dt = 1.0f / GetParam().fps;
  World w;
  auto& counter = *w.createObject("Animal").addComponent<PressCounter>();
  InputMapper mapper;
  const int taps = 40;
  for (int i = 0; i < taps; ++i) {
    mapper.keyDown("K");
    mapper.keyUp("K");
    mapper.setPadButton(PadButton::South, true);
    mapper.setPadButton(PadButton::South, false);
    for (int f = 0; f < int(8 * GetParam().fps / 60.0f) + 1; ++f) {
      mapper.apply(w.input());
      w.runFrame(dt);
    }
  }
  EXPECT_EQ(counter.stepPresses, taps);
  EXPECT_EQ(counter.stepJumps, taps);
}

INSTANTIATE_TEST_SUITE_P(Rates, PressesAtFrameRate, ::testing::Values(Rate{30}, Rate{60}, Rate{144}, Rate{240}),
                         [](const auto& info) { return std::to_string(int(info.param.fps)) + "fps"; });

TEST(PhysicsStepInput, APressWaitsForTheNextStepAndIsSpentByIt) {
  World w;
  auto& counter = *w.createObject("Animal").addComponent<PressCounter>();
  // Frames too short for a step: the press waits.
  w.input().pressKey("K");
  w.runFrame(0.005f);
  w.input().releaseKey("K");
  w.runFrame(0.005f);
  w.runFrame(0.005f);
  EXPECT_EQ(counter.stepPresses, 0);
  w.runFrame(0.01f);  // the accumulator now holds a step
  EXPECT_EQ(counter.stepPresses, 1);
  // A long frame of several steps: only the first sees the press.
  w.input().pressKey("K");
  w.runFrame(0.1f);
  EXPECT_EQ(counter.stepPresses, 2);
  w.runFrame(0.1f);
  EXPECT_EQ(counter.stepPresses, 2) << "a held key is not pressed again";
}

}  // namespace
