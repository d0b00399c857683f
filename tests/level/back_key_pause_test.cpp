// The back key (Escape, gamepad Start) pauses a running first-flow level and
// resumes it from the pause panel, as the panel's buttons do.
#include <gtest/gtest.h>

#include "support/played_level.h"

namespace {

// Presses the back key on a live first-flow level and reads the effect from the controller's
// panels and the world's time scale. Each input in the table gets its own level, pressed once to
// pause and again to resume. A second test presses the key on a failed level.
struct Back {
  const char* name;
  void (*press)(PlayedLevel&);
};

const Back kBackPresses[] = {
    {"Escape", [](PlayedLevel& l) { l.tap("Escape"); }},
    {"gamepad Start",
     [](PlayedLevel& l) {
       // Down and up come with no frame run here in between, so the press must count even though
       // the button is already released.
       l.keys.setPadButton(engine::PadButton::Start, true);
       l.keys.setPadButton(engine::PadButton::Start, false);
     }},
};

TEST(BackKey, PausesARunningLevelAndResumesItFromThePausePanel) {
  for (const Back& back : kBackPresses) {
    PlayedLevel level(LevelKind::FirstFlow, 1);
    ASSERT_NE(GamePlayz::ins.get(), nullptr);
    GamePlayz& gp = *GamePlayz::ins.get();
    level.play(0.5);
    back.press(level);
    level.frame();
    EXPECT_TRUE(gp.WinPause->activeSelf()) << back.name << ": the pause panel shows";
    EXPECT_FLOAT_EQ(level.w.timeScale(), 0.0003f) << back.name;
    level.play(0.5);
    back.press(level);
    level.frame();
    EXPECT_FALSE(gp.WinPause->activeSelf()) << back.name << ": pressed again, the level goes on";
    EXPECT_FLOAT_EQ(level.w.timeScale(), 1.0f) << back.name;
  }
}

TEST(BackKey, DoesNothingOverAnOutcomePanel) {
  PlayedLevel level(LevelKind::FirstFlow, 1);
  ASSERT_NE(GamePlayz::ins.get(), nullptr);
  GamePlayz& gp = *GamePlayz::ins.get();
  // Called directly, which puts the failure panel up without staging a death.
  gp.LevelFailed();
  level.play(0.1);
  level.tap("Escape");
  level.frame();
  EXPECT_FALSE(gp.WinPause->activeSelf());
  EXPECT_TRUE(gp.WinFailed->activeSelf());
}

}  // namespace
