/*
 * Turns stick, key and button input into animator parameters and states, and keeps the motor's run
 * flag in step with a static run/walk state. start() fills in the references that update() and the
 * entry points then use; while no animator is known, the animator calls are skipped. The run/walk
 * state is one value for all instances, but each instance passes it only to its own animator and
 * motor.
 */
#include "predator/player_mecanim_animation_c.h"

#include "platform/input.h"
#include "platform/motors/character_motor.h"
#include "platform/reflection.h"
#include "platform/world.h"

namespace {
constexpr float kHurtPulseSeconds = 0.25f;
}  // namespace

void PlayerMecanimAnimationC::reflect(engine::TypeBuilder<PlayerMecanimAnimationC>& t) {
  t.field("player", &PlayerMecanimAnimationC::player)
      .field("mainModel", &PlayerMecanimAnimationC::mainModel)
      .field("animator", &PlayerMecanimAnimationC::animator)
      .field("controller", &PlayerMecanimAnimationC::controller)
      .field("moveHorizontalState", &PlayerMecanimAnimationC::moveHorizontalState)
      .field("moveVerticalState", &PlayerMecanimAnimationC::moveVerticalState)
      .field("jumpState", &PlayerMecanimAnimationC::jumpState)
      .field("hurtState", &PlayerMecanimAnimationC::hurtState)
      .field("attackState", &PlayerMecanimAnimationC::attackState)
      .field("attacking", &PlayerMecanimAnimationC::attacking)
      .field("flinch", &PlayerMecanimAnimationC::flinch)
      .operation("setIsRunning", &PlayerMecanimAnimationC::setIsRunning)
      .operation("RunOrWalk", &PlayerMecanimAnimationC::RunOrWalk)
      .operation("AttackAnimation", &PlayerMecanimAnimationC::AttackAnimation)
      .operation("PlayAnim", &PlayerMecanimAnimationC::PlayAnim)
      .operation("MagicAttack", &PlayerMecanimAnimationC::MagicAttack)
      .operation("AttackAnimationCombo", &PlayerMecanimAnimationC::AttackAnimationCombo)
      .sequence("Hurt", &PlayerMecanimAnimationC::Hurt);
}

void PlayerMecanimAnimationC::takeAnimatorFromModel() {
  // An animator that is already set wins, so repeated calls change nothing.
  if (!animator && mainModel) animator = engine::Ref<engine::Animator>(mainModel->getComponent<engine::Animator>());
}

// The order matters: both fallbacks come first, because the animator is looked up on mainModel and
// the controller on player. The static run state outlives a scene, so it is put back to walking
// here, and a value set before start() does not last.
void PlayerMecanimAnimationC::start() {
  if (!player) player = gameObject().ref();
  if (!mainModel) mainModel = gameObject().ref();
  takeAnimatorFromModel();
  controller = engine::Ref<engine::CharacterController>(player->getComponent<engine::CharacterController>());
  isRunning = false;
  applyRunToMotor();
}

void PlayerMecanimAnimationC::update() {
  engine::TouchInput& in = world().input();
  // Without a controller the animal counts as airborne, so the locomotion parameters stay
  // untouched.
  bool onGround = controller && engine::hasFlag(controller->collisionFlags(), engine::CollisionFlags::Below);
  // Airborne, attacking or eating: the pose keeps its last locomotion values.
  if (animator && onGround && !animator->getBool("Attack")) {
    float h = in.axis("Horizontal");
    float v = in.axis("Vertical");
    animator->setFloat(moveHorizontalState, h);
    animator->setFloat(moveVerticalState, v);
    // The test is against exact zero, so even an axis value of 0.01 counts as movement.
    animator->setBool("movement", h != 0 || v != 0);
  }
  if (in.keyDown("R")) RunOrWalk();
  if (in.buttonDown("Jump") && animator) animator->play(jumpState);
}

void PlayerMecanimAnimationC::setIsRunning(bool value) {
  isRunning = value;
  takeAnimatorFromModel();
  if (animator) animator->setBool("isRunning", isRunning);
  applyRunToMotor();
}

void PlayerMecanimAnimationC::RunOrWalk() {
  isRunning = !isRunning;
  if (animator) animator->setBool("isRunning", isRunning);
  applyRunToMotor();
}

void PlayerMecanimAnimationC::applyRunToMotor() {
  // The toggle changes the animal's speed, not only its pose: the motor
  // runs at its run speed while the state says running.
  engine::GameObject& body = player ? *player : gameObject();
  if (auto* motor = body.getComponent<engine::CharacterMotor>()) motor->run = isRunning;
}

// jumpState names a bool parameter here but a state in update(), so the animation controller needs
// both under that name.
void PlayerMecanimAnimationC::AttackAnimation(const std::string& anim) {
  if (!animator) return;
  animator->setBool(jumpState, false);
  animator->play(anim);
}

void PlayerMecanimAnimationC::PlayAnim(const std::string& anim) {
  if (animator) animator->play(anim);
}

void PlayerMecanimAnimationC::MagicAttack(int skillId) {
  if (animator) animator->setBool(skillId == 0 ? "attack1" : "attack2", true);
}

// The remainder picks the flag: steps 0, 1, 2 give attack1, attack2, attack1. A negative odd step
// leaves -1, which is not 0, and so also gives attack2.
void PlayerMecanimAnimationC::AttackAnimationCombo(int c) {
  if (animator) animator->setBool(c % 2 == 0 ? "attack1" : "attack2", true);
}

void PlayerMecanimAnimationC::SetWeaponType(int val, const std::string& idle) {
  if (!animator) return;
  animator->setInteger("weaponType", val);
  animator->play(idle);
}

engine::Sequence PlayerMecanimAnimationC::Hurt() {
  if (animator) animator->setBool(hurtState, true);
  co_await engine::wait(kHurtPulseSeconds);
  // The animator is tested again because the reference may have become empty during the wait.
  if (animator) animator->setBool(hurtState, false);
}
