#pragma once
// PlayerAttack: turns the attack input into a timed attack in the levels that
// offer the attack button.
//
// Only the movement-lock flag the level controller sets is here so far; the
// attack itself is added with the predator's attack work.
#include "platform/component.h"
#include "platform/reflection.h"

class PlayerAttack : public engine::Component {
 public:
  static void reflect(engine::TypeBuilder<PlayerAttack>& t);

  /// The most recently created attack component.
  static engine::Ref<PlayerAttack> ins;

  /// Lock movement while attacking; the level controller sets it in attack levels.
  bool isStopToAttack = true;

  void awake() override;
};
