#pragma once
// The states a level of each flow shows on screen, each with how a test puts a
// freshly opened level into it, for the tests that walk every screen
// (layouts that must not overlap, a touch layout's sizes).
#include <functional>
#include <vector>

#include "level/game_playz.h"
#include "platform/world.h"
#include "scripted/gameplay_script_handler.h"

namespace level_states {

struct FirstFlowState {
  const char* name;
  std::function<void(engine::World&, GamePlayz&)> enter;
};

/// A first-flow level playing, paused, failed and won (its win panel up).
inline std::vector<FirstFlowState> firstFlowLevelStates() {
  return {
      {"playing", [](engine::World&, GamePlayz&) {}},
      {"paused", [](engine::World&, GamePlayz& g) { g.OnPause(); }},
      {"failed", [](engine::World&, GamePlayz& g) { g.LevelFailed(); }},
      {"won",
       [](engine::World& w, GamePlayz& g) {
         g.countEnemies = 0;
         g.CheckLevelSuccess();
         w.runFor(2.1);
       }},
  };
}

struct ScriptedState {
  const char* name;
  std::function<void(engine::World&, GamePlay_Script_Handler&)> enter;
};

/// A scripted level at its objective, paused, complete and failed (each
/// outcome's panel up); the level has played past its loading screen.
inline std::vector<ScriptedState> scriptedLevelStates() {
  return {
      {"objective", [](engine::World&, GamePlay_Script_Handler&) {}},
      {"paused", [](engine::World&, GamePlay_Script_Handler& g) { g.pauseButton(); }},
      {"complete",
       [](engine::World& w, GamePlay_Script_Handler& g) {
         g.levelComplete_EventCall();
         w.runFrames(300);
       }},
      {"failed",
       [](engine::World& w, GamePlay_Script_Handler& g) {
         g.setFailReason("You fell into the sea");
         g.levelFail_EventCall();
         w.runFrames(300);
       }},
  };
}

}  // namespace level_states
