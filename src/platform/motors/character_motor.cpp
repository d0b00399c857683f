/*
 * Hands the component's fields to the shared StickWalk on each update, then passes the resulting
 * speed and ground state to the Animator.
 */
#include "platform/motors/character_motor.h"

#include "platform/components/animator.h"
#include "platform/reflection.h"

namespace engine {

void CharacterMotor::reflect(TypeBuilder<CharacterMotor>& t) {
  t.field("controlEnabled", &CharacterMotor::controlEnabled)
      .field("camera", &CharacterMotor::camera)
      .field("walkSpeed", &CharacterMotor::walkSpeed)
      .field("runSpeed", &CharacterMotor::runSpeed)
      .field("run", &CharacterMotor::run)
      .field("gravity", &CharacterMotor::gravity)
      .field("jumpSpeed", &CharacterMotor::jumpSpeed)
      .field("turnSpeed", &CharacterMotor::turnSpeed);
}

void CharacterMotor::update() {
  // The braces fill StickWalkSettings by position, so their order must match its members; two
  // swapped floats would still compile. When the step returns false, the Animator is not written.
  if (!walk_.step(*this, {camera.get(), controlEnabled, walkSpeed, runSpeed, run, gravity, jumpSpeed, turnSpeed}))
    return;
  if (auto* animator = getComponent<Animator>()) {
    animator->setFloat("Speed", walk_.planarSpeed());
    animator->setBool("Grounded", walk_.grounded());
  }
}

}  // namespace engine
