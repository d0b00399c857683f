#pragma once
// PlayerMecanimAnimationC: feeds the animal's animation controller from the
// movement input: the two stick axes and a moving flag while it stands on
// ground and is neither attacking nor eating, the run/walk toggle (key R)
// and the jump state. The run/walk state also sets the animal's motor to its
// run or walk speed. The other operations are entry points for the animal's
// controllers and animation events.
#include <string>

#include "platform/component.h"
#include "platform/components/animator.h"
#include "platform/physics/character_controller.h"
#include "platform/reflection_types.h"

class PlayerMecanimAnimationC : public engine::Component {  // given
 public:
  static void reflect(engine::TypeBuilder<PlayerMecanimAnimationC>& t);

  /// Run/walk state shared by every animal.
  static inline bool isRunning = false;

  /// Holds the character controller; this object when unset.
  engine::ObjectRef player;
  /// Holds the animation controller; this object when unset.
  engine::ObjectRef mainModel;
  engine::Ref<engine::Animator> animator;
  engine::Ref<engine::CharacterController> controller;
  std::string moveHorizontalState = "horizontal";
  std::string moveVerticalState = "vertical";
  std::string jumpState = "jump";
  std::string hurtState = "hurt";
  std::string attackState = "Attack";
  bool attacking = false;
  bool flinch = false;

  /// Sets the run/walk state and its parameter.
  void setIsRunning(bool value);
  /// Flips between running and walking.
  void RunOrWalk();
  /// Clears the jump flag and plays `anim`.
  void AttackAnimation(const std::string& anim);
  /// Plays state `anim`.
  void PlayAnim(const std::string& anim);
  /// "attack1" for skill 0, else "attack2".
  void MagicAttack(int skillId);
  /// "attack1" on even combo steps, "attack2" on odd ones.
  void AttackAnimationCombo(int c);
  /// Sets "weaponType" and plays the idle state `idle`.
  void SetWeaponType(int val, const std::string& idle);
  /// Pulses the hurt flag for 0.25 s.
  engine::Sequence Hurt();

  void start() override;
  void update() override;

 private:
  void takeAnimatorFromModel();
  void applyRunToMotor();
};
