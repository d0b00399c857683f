#pragma once
// PlayerHealth: the animal's health pool.
//
// Only what the level controller reads and restores is here so far (health,
// maximum, dead flag); drain, regeneration, the bar, damage and death are
// added with the predator's health work.
#include "platform/component.h"
#include "platform/reflection.h"

class PlayerHealth : public engine::Component {
 public:
  static void reflect(engine::TypeBuilder<PlayerHealth>& t);

  /// Maximum and starting health.
  float startingHealth = 100;
  /// Current health; not clamped.
  float currentHealth = 100;
  /// Set at death; cleared by a revive.
  bool isDead = false;
};
