#pragma once
// A level of either kind (first flow "GamePlay" 1..kLevelCount, scripted "Level1"
// 0..5) played through the window's input path: keys and pad buttons go
// through an InputMapper with the default bindings before every frame.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "facts/level_table.h"
#include "level/game_playz.h"
#include "platform/controls/input_mapper.h"
#include "scripted/gameplay_script_handler.h"
#include "scripted/level_mode_handler.h"
#include "support/shipped_world.h"
#include "support/status_checks.h"

enum class LevelKind { FirstFlow, Scripted };

inline std::string levelName(LevelKind kind, int number) {
  return (kind == LevelKind::FirstFlow ? "level " : "scripted level ") + std::to_string(number);
}

/// One level of either kind, for parameterised tests.
struct LevelChoice {
  LevelKind kind;
  int number;
};

/// The levels of the first flow and the six scripted ones.
inline std::vector<LevelChoice> everyLevel() {
  std::vector<LevelChoice> out;
  for (int n = 1; n <= game::level_table::kLevelCount; ++n) out.push_back({LevelKind::FirstFlow, n});
  for (int n = 0; n <= 5; ++n) out.push_back({LevelKind::Scripted, n});
  return out;
}

/// Test name of a level ("Level3", "Scripted0").
inline std::string levelTestName(const LevelChoice& l) {
  return (l.kind == LevelKind::FirstFlow ? "Level" : "Scripted") + std::to_string(l.number);
}

class PlayedLevel : public ShippedWorld {
 public:
  /// Opens the level and runs its first frame; a scripted one then plays on
  /// until its objective is read, unless `toObjective` is false.
  PlayedLevel(LevelKind kind, int number, bool toObjective = true) : kind(kind) {
    EXPECT_TRUE(succeeded(loaded));
    if (kind == LevelKind::FirstFlow) {
      EXPECT_TRUE(succeeded(w.prefs().setInt("CurrentLevel", number)));
      EXPECT_TRUE(succeeded(w.loadSceneNow("GamePlay")));
    } else {
      EXPECT_TRUE(succeeded(w.prefs().setInt("SelectedLevel", number)));
      EXPECT_TRUE(succeeded(w.loadSceneNow("Level1")));
    }
    w.runFrame();
    // A scripted level's animal waits, with the clock, until its objective is
    // read: wait for it (the loading screen, any cut scene); the next frame
    // closes it.
    if (kind == LevelKind::Scripted && toObjective) {
      auto* flow = w.findObjectOfType<GamePlay_Script_Handler>();
      for (int i = 0; flow && !flow->objectiveShown() && i < 60 * 60; ++i) frame();
      frame();
    }
  }

  /// True while a scripted level's objective panel (the first or a tip) is up.
  bool objectivePanelUp() const {
    auto* flow = kind == LevelKind::Scripted ? w.findObjectOfType<GamePlay_Script_Handler>() : nullptr;
    return flow && flow->objectivePanelUp();
  }

  /// The player's animal, or null.
  engine::GameObject* animal() const {
    if (kind == LevelKind::FirstFlow) {
      GamePlayz* gp = GamePlayz::ins.get();
      return gp ? gp->CurrentPlayer.get() : nullptr;
    }
    auto* flow = w.findObjectOfType<GamePlay_Script_Handler>();
    LevelMode_Handler* mode = flow ? flow->returnLevelModelHandler() : nullptr;
    return mode ? mode->Player.get() : nullptr;
  }

  /// One frame of `dt` real seconds, with the devices' state fed first.
  void frame(float dt = 1.0f / 60.0f) {
    // A scripted level's tip holds the animal until read: a player reads it
    // and presses Return.
    if (kind == LevelKind::Scripted && objectivePanelUp()) tap("Return");
    keys.apply(w.input());
    w.runFrame(dt);
  }
  /// Frames for `seconds` of real time.
  void play(double seconds, float dt = 1.0f / 60.0f) {
    for (int i = 0, n = int(std::lround(seconds / dt)); i < n; ++i) frame(dt);
  }
  /// A key went down and up again (fed for one frame).
  void tap(const char* key) {
    keys.keyDown(key);
    keys.keyUp(key);
  }

  LevelKind kind;
  engine::InputMapper keys;
};
