/*
 * Merges keyboard, pad, touch and pointer state into the keys, buttons and axes of a TouchInput.
 * The setters only record state; apply works out what should be down and passes on the differences
 * from what it fed before, kept in fedKeys_, fedButtons_ and fedAxes_. Presses are also remembered
 * as taps until the end of the next apply, so it must run regularly for input to arrive.
 */
#include "platform/controls/input_mapper.h"

#include <algorithm>
#include <cmath>

#include "platform/input.h"

namespace engine {

namespace {

/// Keys the game reads for actions; a raw key with one of these names would
/// perform the action behind the bindings' back, so it never passes through.
constexpr std::string_view kActionKeys[] = {"K", "R", "Space", "Escape"};

bool isActionKey(std::string_view key) {
  return std::find(std::begin(kActionKeys), std::end(kActionKeys), key) != std::end(kActionKeys);
}

float clampUnit(float v) { return std::clamp(v, -1.0f, 1.0f); }

}  // namespace

// A button pressed and released between two applies is gone from pad_ but still in tappedPad_, so
// the press is not lost.
void InputMapper::setPadButton(PadButton button, bool down) {
  if (down) {
    pad_.insert(button);
    tappedPad_.insert(button);
  } else {
    pad_.erase(button);
  }
}

// Bound keys are tried first, then fixed pad buttons and touch flags. Moves have no case here
// because apply adds the sticks itself.
bool InputMapper::actionHeld(Action a) const {
  for (const std::string& k : bindings_.keys(a))
    if (!k.empty() && (keys_.contains(k) || tappedKeys_.contains(k))) return true;
  auto pad = [&](PadButton b) { return pad_.contains(b) || tappedPad_.contains(b); };
  switch (a) {
    case Action::Attack:
      return pad(PadButton::West) || pad(PadButton::East) || touchAttack_;
    case Action::Run:
      return pad(PadButton::North) || pad(PadButton::LeftShoulder) || touchRun_;
    case Action::Jump:
      return pad(PadButton::South) || touchJump_;
    case Action::Back:
      return pad(PadButton::Start) || pad(PadButton::Back);
    default:
      return false;
  }
}

// Presses once however often it is called with down, and releases only keys this mapper pressed
// itself.
void InputMapper::setKey(TouchInput& input, std::string_view key, bool down) {
  bool fed = fedKeys_.contains(key);
  if (down && !fed) {
    input.pressKey(key);
    fedKeys_.emplace(key);
  } else if (!down && fed) {
    input.releaseKey(key);
    fedKeys_.erase(fedKeys_.find(key));
  }
}

void InputMapper::setButton(TouchInput& input, std::string_view name, bool down) {
  bool fed = fedButtons_.contains(name);
  if (down && !fed) {
    input.pressButton(name);
    fedButtons_.emplace(name);
  } else if (!down && fed) {
    input.releaseButton(name);
    fedButtons_.erase(fedButtons_.find(name));
  }
}

void InputMapper::setAxis(TouchInput& input, int slot, std::string_view name, float value) {
  // Only changes are written, so an axis set by someone else (the automation
  // script) stays until the player moves that control.
  if (value == fedAxes_[slot]) return;
  input.setAxis(name, value);
  fedAxes_[slot] = value;
}

void InputMapper::apply(TouchInput& input) {
  auto held = [&](Action a) { return actionHeld(a) ? 1.0f : 0.0f; };
  // Opposite keys cancel out, and sources add up before clamping: a held key and a stick at 0.6
  // make 1.6, fed as 1.
  float h = held(Action::MoveRight) - held(Action::MoveLeft) + padLeft_.x + touchStick_.x;
  float v = held(Action::MoveUp) - held(Action::MoveDown) + padLeft_.y + touchStick_.y;
  setAxis(input, 0, "Horizontal", clampUnit(h));
  setAxis(input, 1, "Vertical", clampUnit(v));
  setAxis(input, 2, "Mouse X", pointer_.x * kPointerScale + padRight_.x * kStickPointerRate);
  setAxis(input, 3, "Mouse Y", -pointer_.y * kPointerScale + padRight_.y * kStickPointerRate);
  // Pointer movement counts for one apply only; kept, it would go on turning the view.
  pointer_ = {};

  setKey(input, "K", actionHeld(Action::Attack));
  setKey(input, "R", actionHeld(Action::Run));
  setKey(input, "Escape", actionHeld(Action::Back));
  bool jump = actionHeld(Action::Jump);
  setKey(input, "Space", jump);
  setButton(input, "Jump", jump);

  // Keys that are no action's pass through under their own names.
  std::set<std::string, std::less<>> raw;
  for (const auto* set : {&keys_, &tappedKeys_})
    for (const std::string& k : *set)
      if (!bindings_.actionOf(k) && !isActionKey(k)) raw.insert(k);
  // Releases raw keys that were let go or have since been bound to an action. Action keys are
  // skipped, as the setKey calls above settle them.
  for (auto it = fedKeys_.begin(); it != fedKeys_.end();) {
    const std::string& k = *it;
    if (!isActionKey(k) && !raw.contains(k)) {
      input.releaseKey(k);
      it = fedKeys_.erase(it);
    } else {
      ++it;
    }
  }
  for (const std::string& k : raw) setKey(input, k, true);
  // Cleared only after both actions and raw keys have read them. A tap is thus pressed in this
  // apply and released in the next.
  tappedKeys_.clear();
  tappedPad_.clear();
}

// Forgets all input and lifts everything fed so far. Axes are zeroed without comparing, so values
// set by others are reset too.
void InputMapper::releaseAll(TouchInput& input) {
  keys_.clear();
  pad_.clear();
  tappedKeys_.clear();
  tappedPad_.clear();
  pointer_ = padLeft_ = padRight_ = touchStick_ = {};
  touchAttack_ = touchJump_ = touchRun_ = false;
  for (const std::string& k : fedKeys_) input.releaseKey(k);
  for (const std::string& b : fedButtons_) input.releaseButton(b);
  fedKeys_.clear();
  fedButtons_.clear();
  const char* axes[] = {"Horizontal", "Vertical", "Mouse X", "Mouse Y"};
  for (int i = 0; i < 4; ++i) {
    input.setAxis(axes[i], 0);
    fedAxes_[i] = 0;
  }
}

}  // namespace engine
