/*
 * Holds animation state for others to read: named parameters, the state last played and its start
 * time. Getters go through lookup, triggers are used up by consumeTrigger, and awake falls back on
 * play for the default state.
 */
#include "platform/components/animator.h"

#include "platform/reflection.h"
#include "platform/world.h"

namespace engine {

void Animator::reflect(TypeBuilder<Animator>& t) {
  t.field("speed", &Animator::speed).field("defaultState", &Animator::defaultState);
  // Parameters show in dumps as the state tests and scripts check.
  t.field("state", &Animator::state_);
}

// Reading an unset parameter gives the fallback and, unlike operator[], adds no entry.
template <class Map, class V>
static V lookup(const Map& m, std::string_view name, V fallback) {
  auto it = m.find(name);
  return it == m.end() ? fallback : it->second;
}

bool Animator::getBool(std::string_view name) const { return lookup(bools_, name, false); }
float Animator::getFloat(std::string_view name) const { return lookup(floats_, name, 0.0f); }
int Animator::getInteger(std::string_view name) const { return lookup(ints_, name, 0); }
bool Animator::triggerSet(std::string_view name) const { return lookup(triggers_, name, false); }

// Erasing the entry makes a second call return false until the trigger is set again.
bool Animator::consumeTrigger(std::string_view name) {
  auto it = triggers_.find(name);
  if (it == triggers_.end()) return false;
  triggers_.erase(it);
  return true;
}

void Animator::play(std::string_view state) {
  state_ = state;
  stateStart_ = world().time().time;
}

void Animator::awake() {
  // A state played before waking is kept.
  if (!defaultState.empty() && state_.empty()) play(defaultState);
}

}  // namespace engine
