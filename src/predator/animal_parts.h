#pragma once
// Where the animal's parts sit: the animation controller is on the animal
// itself or on its model below it.
#include "platform/components/animator.h"
#include "platform/game_object.h"

namespace game::predator {

/// The animal's animation controller: its own, else the first below it; or null.
inline engine::Animator* animalAnimator(const engine::GameObject& animal) {
  if (auto* own = animal.getComponent<engine::Animator>()) return own;
  return animal.getComponentInChildren<engine::Animator>(true);
}

}  // namespace game::predator
