/*
 * Keeps the axes, and for buttons and keys a held set and two down sets, one emptied by endFrame
 * and the other by endPhysicsStep. A press enters all three sets; a release leaves only the held
 * one, so a tap released before the frame runs still reads as down. The down queries choose their
 * set by inStep_, so each beginPhysicsStep needs its endPhysicsStep.
 */
#include "platform/input.h"

namespace engine {

float TouchInput::axis(std::string_view name) const {
  auto it = axes_.find(name);
  return it == axes_.end() ? 0.0f : it->second;
}

bool TouchInput::buttonDown(std::string_view name) const {
  return (inStep_ ? buttonsUnstepped_ : buttonsDown_).contains(name);
}
bool TouchInput::button(std::string_view name) const { return buttonsHeld_.contains(name); }
bool TouchInput::keyDown(std::string_view key) const { return (inStep_ ? keysUnstepped_ : keysDown_).contains(key); }
bool TouchInput::keyHeld(std::string_view key) const { return keysHeld_.contains(key); }

void TouchInput::setAxis(std::string_view name, float value) {
  // Stick and key axes are -1..1; pointer axes ("Mouse X") are deltas.
  if (name.find("Mouse") == std::string_view::npos) value = value > 1 ? 1 : (value < -1 ? -1 : value);
  axes_[std::string(name)] = value;
}

void TouchInput::pressButton(std::string_view name) {
  // emplace reports false for a button already held, so a repeated press with no release between
  // makes no second down.
  if (!buttonsHeld_.emplace(name).second) return;
  buttonsDown_.emplace(name);
  buttonsUnstepped_.emplace(name);
}

void TouchInput::releaseButton(std::string_view name) {
  // The transparent comparator lets find take a string_view; erase by such a key needs C++23,
  // hence the iterator.
  if (auto it = buttonsHeld_.find(name); it != buttonsHeld_.end()) buttonsHeld_.erase(it);
}

void TouchInput::pressKey(std::string_view key) {
  if (!keysHeld_.emplace(key).second) return;
  keysDown_.emplace(key);
  keysUnstepped_.emplace(key);
}

void TouchInput::releaseKey(std::string_view key) {
  if (auto it = keysHeld_.find(key); it != keysHeld_.end()) keysHeld_.erase(it);
}

void TouchInput::consumeKey(std::string_view key) {
  for (auto* keys : {&keysHeld_, &keysDown_, &keysUnstepped_})
    if (auto it = keys->find(key); it != keys->end()) keys->erase(it);
}

void TouchInput::consumeButton(std::string_view name) {
  for (auto* buttons : {&buttonsHeld_, &buttonsDown_, &buttonsUnstepped_})
    if (auto it = buttons->find(name); it != buttons->end()) buttons->erase(it);
}

void TouchInput::endFrame() {
  buttonsDown_.clear();
  keysDown_.clear();
}

void TouchInput::endPhysicsStep() {
  inStep_ = false;
  buttonsUnstepped_.clear();
  keysUnstepped_.clear();
}

void TouchInput::clear() {
  buttonsUnstepped_.clear();
  keysUnstepped_.clear();
  axes_.clear();
  buttonsHeld_.clear();
  buttonsDown_.clear();
  keysHeld_.clear();
  keysDown_.clear();
}

}  // namespace engine
