// The player's devices as the game's input names.
#include <gtest/gtest.h>

#include <functional>

#include "platform/controls/input_mapper.h"
#include "platform/input.h"

namespace engine {
namespace {

/// One frame: what the mapper fed, read as the game would, then the frame ends.
struct Frame {
  float h, v;
  // A "down" flag lasts one frame and a "held" flag until release. Jump is read twice, as the
  // "Jump" button and as the "Space" key.
  bool attackDown, attackHeld, jumpDown, jumpKey, run, back;
};

// Plays one frame in the order the game sees it: the mapper feeds the input, the values are copied
// out, and only then does endFrame() clear the "down" flags. Ending the frame before the copy
// would lose each new press. The braced values fill Frame by position, so their order must match
// its fields.
Frame step(InputMapper& m, TouchInput& in) {
  m.apply(in);
  Frame f{in.axis("Horizontal"), in.axis("Vertical"), in.keyDown("K"), in.keyHeld("K"),
          in.buttonDown("Jump"), in.keyHeld("Space"), in.keyHeld("R"), in.keyHeld("Escape")};
  in.endFrame();
  return f;
}

TEST(InputMapper, MovementKeysMakeTheAxes) {
  struct Case {
    std::vector<const char*> keys;
    float h, v;
  };
  // Opposite keys cancel: A and D together give 0.
  const Case cases[] = {
      {{"W"}, 0, 1},          {{"Up"}, 0, 1},     {{"S"}, 0, -1},           {{"A", "Down"}, -1, -1},
      {{"D", "Right"}, 1, 0}, {{"A", "D"}, 0, 0}, {{"W", "Up", "D"}, 1, 1},  // two keys for one way still read 1
  };
  for (const Case& c : cases) {
    InputMapper m;
    TouchInput in;
    for (const char* k : c.keys) m.keyDown(k);
    Frame f = step(m, in);
    EXPECT_EQ(f.h, c.h) << c.keys.size();
    EXPECT_EQ(f.v, c.v) << c.keys.size();
  }
}

TEST(InputMapper, ActionKeysReachTheGameUnderItsNames) {
  InputMapper m;
  TouchInput in;
  m.keyDown("K");
  m.keyDown("Space");
  m.keyDown("R");
  Frame first = step(m, in);
  EXPECT_TRUE(first.attackDown && first.attackHeld && first.jumpDown && first.jumpKey && first.run);
  // No key event came in between, so whatever is still held comes from the mapper's own memory of
  // the keys.
  Frame second = step(m, in);
  EXPECT_FALSE(second.attackDown);  // "down" lasts one frame
  EXPECT_TRUE(second.attackHeld);
  m.keyUp("K");
  EXPECT_FALSE(step(m, in).attackHeld);
  m.keyDown("Escape");
  EXPECT_TRUE(step(m, in).back);
}

// The controls as a player reads them: every device of a row feeds the game
// input that row's action reads, and nothing else.
TEST(InputMapper, EveryDeviceOfAnActionFeedsTheSameGameInput) {
  enum Read { Up, Down, Left, Right, Attack, Run, Jump, Back, LookRight };
  struct Case {
    const char* device;
    std::function<void(InputMapper&)> press;
    Read reads;
  };
  // The lambda keeps only the pointer, which is fine for the string literals used here, as they
  // live for the whole run.
  auto key = [](const char* k) { return [k](InputMapper& m) { m.keyDown(k); }; };
  auto pad = [](PadButton b) { return [b](InputMapper& m) { m.setPadButton(b, true); }; };
  const Case cases[] = {
      {"W", key("W"), Up},
      {"Up", key("Up"), Up},
      {"S", key("S"), Down},
      {"Down", key("Down"), Down},
      {"A", key("A"), Left},
      {"Left", key("Left"), Left},
      {"D", key("D"), Right},
      {"Right", key("Right"), Right},
      {"left stick",
       [](InputMapper& m) {
         // The first argument is the left stick, which moves the player; the second is the right
         // stick, which turns the view.
         m.setPadSticks({0, 1}, {});
       },
       Up},
      {"touch stick",
       [](InputMapper& m) {
         m.setTouchStick({-1, 0});
       },
       Left},
      {"K", key("K"), Attack},
      {"pad X", pad(PadButton::West), Attack},
      {"pad B", pad(PadButton::East), Attack},
      {"touch attack", [](InputMapper& m) { m.setTouchButtons(true, false); }, Attack},
      {"R", key("R"), Run},
      {"pad Y", pad(PadButton::North), Run},
      {"pad left shoulder", pad(PadButton::LeftShoulder), Run},
      {"Space", key("Space"), Jump},
      {"pad A", pad(PadButton::South), Jump},
      {"touch jump", [](InputMapper& m) { m.setTouchButtons(false, true); }, Jump},
      {"Escape", key("Escape"), Back},
      {"pad Start", pad(PadButton::Start), Back},
      {"pad Back", pad(PadButton::Back), Back},
      {"mouse", [](InputMapper& m) { m.addPointerMotion(20, 0); }, LookRight},
      {"right stick",
       [](InputMapper& m) {
         m.setPadSticks({}, {1, 0});
       },
       LookRight},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.device);
    // A fresh mapper and input for each row, so a key held in one row cannot show up in the next.
    InputMapper m;
    TouchInput in;
    c.press(m);
    m.apply(in);
    // Every input is checked for every row, so a device that also feeds a second input fails. For
    // "W", Vertical must be 1 while Horizontal and all the rest stay at rest.
    EXPECT_EQ(in.axis("Vertical"), c.reads == Up ? 1 : c.reads == Down ? -1 : 0);
    EXPECT_EQ(in.axis("Horizontal"), c.reads == Right ? 1 : c.reads == Left ? -1 : 0);
    EXPECT_EQ(in.keyDown("K"), c.reads == Attack);
    EXPECT_EQ(in.keyDown("R"), c.reads == Run);
    EXPECT_EQ(in.buttonDown("Jump"), c.reads == Jump);
    // Each jump device must set the "Space" key as well as the "Jump" button, so pad A and the
    // touch button have to do both.
    EXPECT_EQ(in.keyDown("Space"), c.reads == Jump);
    EXPECT_EQ(in.keyDown("Escape"), c.reads == Back);
    // Only the sign is checked, since 20 units of mouse motion and a full stick need not turn the
    // view by the same amount.
    EXPECT_EQ(in.axis("Mouse X") > 0, c.reads == LookRight);
  }
}

TEST(InputMapper, AReboundKeyStillReadsAsTheGamesKey) {
  KeyBindings b = KeyBindings::defaults();
  // Slot 0 held K, so this replaces K instead of adding a second attack key.
  b.rebind(Action::Attack, 0, "J");
  InputMapper m(b);
  TouchInput in;
  m.keyDown("K");  // no longer the attack key, and never passed on raw
  Frame f = step(m, in);
  EXPECT_FALSE(f.attackHeld);
  EXPECT_FALSE(in.keyHeld("J"));
  m.keyDown("J");
  f = step(m, in);
  // The game still asks for "K"; the J press reaches it under that name, while "J" itself stays
  // unset.
  EXPECT_TRUE(f.attackDown);
  EXPECT_FALSE(in.keyHeld("J"));
}

TEST(InputMapper, OtherKeysPassThroughUnderTheirOwnNames) {
  InputMapper m;
  TouchInput in;
  m.keyDown("P");
  m.apply(in);
  EXPECT_TRUE(in.keyDown("P"));
  in.endFrame();
  m.keyUp("P");
  m.apply(in);
  EXPECT_FALSE(in.keyHeld("P"));
}

TEST(InputMapper, PointerMotionIsPerFrameWithYUp) {
  InputMapper m;
  TouchInput in;
  m.addPointerMotion(30, -20);
  m.addPointerMotion(10, 0);
  m.apply(in);
  // The two motions add up before they are fed: 30 + 10 = 40 across. Down the screen is positive
  // for the pointer, so -20 becomes +20 on "Mouse Y".
  EXPECT_FLOAT_EQ(in.axis("Mouse X"), 40 * InputMapper::kPointerScale);
  EXPECT_FLOAT_EQ(in.axis("Mouse Y"), 20 * InputMapper::kPointerScale);
  // A second apply() without new motion must write 0, or the view would go on turning after the
  // mouse stopped.
  m.apply(in);
  EXPECT_EQ(in.axis("Mouse X"), 0);
}

TEST(InputMapper, GamepadAndTouchFeedTheSameInputs) {
  InputMapper m;
  TouchInput in;
  m.setPadSticks({0.5f, -0.25f}, {});
  m.setTouchStick({0.75f, 0});
  m.setPadButton(PadButton::West, true);
  m.setPadButton(PadButton::South, true);
  Frame f = step(m, in);
  // 0.5 + 0.75 = 1.25, held to 1.
  EXPECT_FLOAT_EQ(f.h, 1);  // stick and touch add up, capped
  EXPECT_FLOAT_EQ(f.v, -0.25f);
  EXPECT_TRUE(f.attackDown);
  EXPECT_TRUE(f.jumpDown);
  m.setPadButton(PadButton::West, false);
  // The pad lets go in the same frame as the touch button is pressed, so attack stays held through
  // the other device.
  m.setTouchButtons(/*attack=*/true, /*jump=*/false);
  f = step(m, in);
  EXPECT_TRUE(f.attackHeld);
}

TEST(InputMapper, FocusLossLetsGoOfEverything) {
  InputMapper m;
  TouchInput in;
  m.keyDown("W");
  m.keyDown("K");
  m.keyDown("P");
  step(m, in);
  // Writes the releases straight into the input, so the checks below need no apply(). K stands for
  // a bound key and P for one passed through under its own name; both must be let go.
  m.releaseAll(in);
  EXPECT_EQ(in.axis("Vertical"), 0);
  EXPECT_FALSE(in.keyHeld("K"));
  EXPECT_FALSE(in.keyHeld("P"));
  EXPECT_FALSE(step(m, in).attackHeld);  // the key's up event never comes; it stays released
}

TEST(InputMapper, AnAxisSetElsewhereStaysUntilThePlayerMovesIt) {
  InputMapper m;
  TouchInput in;
  // Lets the mapper feed its resting values once before the script sets the axis.
  step(m, in);
  in.setAxis("Horizontal", 0.5f);  // the automation script
  // The mapper's own value has not changed since the last frame, so it must not write its 0 over
  // the script's 0.5.
  EXPECT_FLOAT_EQ(step(m, in).h, 0.5f);
  m.keyDown("D");
  EXPECT_FLOAT_EQ(step(m, in).h, 1);
  m.keyUp("D");
  // Releasing the key gives 0, not the script's earlier 0.5: once the player has moved the axis,
  // the old value is not brought back.
  EXPECT_FLOAT_EQ(step(m, in).h, 0);
}

}  // namespace
}  // namespace engine
