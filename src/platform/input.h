#pragma once
// TouchInput: the game's input queries. An input source (the windowed
// client's keyboard, mouse, gamepad and touch controls, or the headless
// script) feeds it before each frame; "down" states last one frame.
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
  /// True in the frame a named button ("Jump", "Attack"...) went down.
  bool buttonDown(std::string_view name) const;
  /// True while a named button is held.
  bool button(std::string_view name) const;
  /// True in the frame a key went down.
  bool keyDown(std::string_view key) const;
  /// True while a key is held.
  bool keyHeld(std::string_view key) const;

  // ---- feeding (input sources) -----------------------------------------
  void setAxis(std::string_view name, float value);
  void pressButton(std::string_view name);
  void releaseButton(std::string_view name);
  void pressKey(std::string_view key);
  void releaseKey(std::string_view key);
  /// Clears the one-frame states; the world calls it at the end of every frame.
  void endFrame();
  /// Forgets everything (scene changes in tests, focus loss).
  void clear();

 private:
  std::map<std::string, float, std::less<>> axes_;
  std::set<std::string, std::less<>> buttonsHeld_, buttonsDown_, keysHeld_, keysDown_;
};

}  // namespace engine
