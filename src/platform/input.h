#pragma once
// TouchInput: the game's input queries. An input source (the windowed
// client's keyboard, mouse, gamepad and touch controls, or the headless
// script) feeds it before each frame.
//
// When a press is "down" depends on who asks (the rule is part of the frame
// order in world.h):
//   per-frame code   keyDown/buttonDown are true for the one frame after the
//                    press was fed
//   physics code     inside a physics step (fixedUpdate, trigger events) a
//                    press stays down until the first physics step after it
//                    has run, however many frames pass without a step; that
//                    one step sees it, later steps of the same frame do not
// So a tap shorter than a frame, or on a frame without a physics step, is
// never lost, and it never counts twice.
#include <map>
#include <set>
#include <string>
#include <string_view>

namespace engine {

/// Keys the game asks for, by their usual names ("K", "Escape", "Space"...).
using KeyName = std::string;

class TouchInput {
 public:
  // ---- queries (game code) ---------------------------------------------
  /// Value of a named axis ("Horizontal", "Vertical", "Mouse X"...), -1..1 for sticks.
  float axis(std::string_view name) const;
  /// True in the frame a named button ("Jump", "Attack"...) went down (in a
  /// physics step: in the first step after it went down).
  bool buttonDown(std::string_view name) const;
  /// True while a named button is held.
  bool button(std::string_view name) const;
  /// True in the frame a key went down (in a physics step: in the first step
  /// after it went down).
  bool keyDown(std::string_view key) const;
  /// True while a key is held.
  bool keyHeld(std::string_view key) const;

  // ---- feeding (input sources) -----------------------------------------
  void setAxis(std::string_view name, float value);
  void pressButton(std::string_view name);
  void releaseButton(std::string_view name);
  void pressKey(std::string_view key);
  void releaseKey(std::string_view key);
  /// An overlay answered this press: for the rest of the frame (and the
  /// physics steps to come) the key reads as neither down nor held, so what
  /// lies under the overlay does not answer it too.
  void consumeKey(std::string_view key);
  void consumeButton(std::string_view name);
  /// Clears the one-frame states; the world calls it at the end of every frame.
  void endFrame();
  /// The world brackets every physics step with these: inside, the down
  /// queries answer for the step; at its end the presses it saw are spent.
  void beginPhysicsStep() { inStep_ = true; }
  void endPhysicsStep();
  /// Forgets everything (scene changes in tests, focus loss).
  void clear();

 private:
  std::map<std::string, float, std::less<>> axes_;
  std::set<std::string, std::less<>> buttonsHeld_, buttonsDown_, keysHeld_, keysDown_;
  // Presses no physics step has seen yet.
  std::set<std::string, std::less<>> buttonsUnstepped_, keysUnstepped_;
  bool inStep_ = false;
};

}  // namespace engine
