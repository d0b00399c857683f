#pragma once
// InputMapper: the player's devices as the game's input names. The window
// reports raw events here (keys by their names, pointer motion, gamepad,
// on-screen touch controls); apply() then feeds TouchInput once per frame.
//
//   action       game input                           also from
//   moveUp/Down  axis "Vertical" +1 / -1              left stick, touch stick
//   moveLeft/Right axis "Horizontal" -1 / +1          left stick, touch stick
//   attack       key "K"                              gamepad X or B, touch attack button
//   run          key "R"                              gamepad Y, left shoulder, touch run button
//   jump         button "Jump" and key "Space"        gamepad A, touch jump button
//   back         key "Escape"                         gamepad Start or Back
//   pointer      axes "Mouse X" / "Mouse Y"           right stick
//
// A key or button that went down and up again between two apply() calls
// still reaches the game, held for that one frame: a tap is never lost.
//
// Only changes reach TouchInput, so what another source (the automation
// script) set stays until the player touches that control. Keys bound to an
// action feed only that action (a rebound attack key still
// reads as "K" to the game, and the old key no longer attacks). Other keys
// pass through under their own names.
#include <set>
#include <string>
#include <string_view>

#include "platform/controls/key_bindings.h"
#include "platform/math/math.h"

namespace engine {

class TouchInput;

enum class PadButton { South, East, West, North, LeftShoulder, RightShoulder, Start, Back };

class InputMapper {
 public:
  explicit InputMapper(KeyBindings bindings = KeyBindings::defaults()) : bindings_(std::move(bindings)) {}

  void setBindings(KeyBindings bindings) { bindings_ = std::move(bindings); }
  const KeyBindings& bindings() const { return bindings_; }

  /// A keyboard key went down or up (game key names, see key_bindings.h).
  void keyDown(std::string_view key) {
    keys_.emplace(key);
    tappedKeys_.emplace(key);
  }
  void keyUp(std::string_view key) { keys_.erase(std::string(key)); }
  /// Pointer motion since the last frame, in window pixels (y down).
  void addPointerMotion(float dx, float dy) { pointer_ = {pointer_.x + dx, pointer_.y + dy}; }
  /// Gamepad sticks, -1..1 each, y up.
  void setPadSticks(Vec2 left, Vec2 right) { padLeft_ = left, padRight_ = right; }
  void setPadButton(PadButton button, bool down);
  /// The on-screen touch controls' state.
  void setTouchStick(Vec2 v) { touchStick_ = v; }
  void setTouchButtons(bool attack, bool jump, bool run = false) {
    touchAttack_ = attack, touchJump_ = jump, touchRun_ = run;
  }

  /// Feeds this frame's state to `input` and clears the pointer motion.
  void apply(TouchInput& input);
  /// Lets go of everything (focus lost): every key, button and axis reads as released.
  void releaseAll(TouchInput& input);

  /// Pointer axis units per window pixel.
  static constexpr float kPointerScale = 0.1f;
  /// Pointer axis units per frame at full right-stick deflection.
  static constexpr float kStickPointerRate = 2.0f;

 private:
  bool actionHeld(Action a) const;
  void setKey(TouchInput& input, std::string_view key, bool down);
  void setButton(TouchInput& input, std::string_view name, bool down);
  void setAxis(TouchInput& input, int slot, std::string_view name, float value);

  KeyBindings bindings_;
  std::set<std::string, std::less<>> keys_;
  // Went down since the last apply(), maybe up again already.
  std::set<std::string, std::less<>> tappedKeys_;
  std::set<PadButton> tappedPad_;
  std::set<std::string, std::less<>> fedKeys_, fedButtons_;
  std::set<PadButton> pad_;
  Vec2 pointer_{}, padLeft_{}, padRight_{}, touchStick_{};
  bool touchAttack_ = false, touchJump_ = false, touchRun_ = false;
  float fedAxes_[4] = {};
};

}  // namespace engine
