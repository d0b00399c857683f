/*
 * Lets a key press flip the run setting, hands it with the other fields to StickWalk, and reports
 * the speed reached to the Animator.
 */
#include "platform/motors/stick_motor.h"

#include "platform/components/animator.h"
#include "platform/input.h"
#include "platform/reflection.h"
#include "platform/world.h"

namespace engine {

void StickMotor::reflect(TypeBuilder<StickMotor>& t) {
  t.field("cameraTransform", &StickMotor::cameraTransform)
      .field("speed", &StickMotor::speed)
      .field("runSpeed", &StickMotor::runSpeed)
      .field("run", &StickMotor::run)
      .field("gravity", &StickMotor::gravity)
      .field("jumpSpeed", &StickMotor::jumpSpeed)
      .field("turnSpeed", &StickMotor::turnSpeed)
      .field("controlEnabled", &StickMotor::controlEnabled);
}

void StickMotor::update() {
  // Comes before the step so the new pace counts in this frame; it flips even while controlEnabled
  // is false.
  if (world().input().keyDown("R")) run = !run;
  if (!walk_.step(*this, {cameraTransform.get(), controlEnabled, speed, runSpeed, run, gravity, jumpSpeed, turnSpeed}))
    return;
  // This speed comes from the distance really covered, so a character blocked by a wall reports
  // about 0.
  if (auto* animator = getComponent<Animator>()) animator->setFloat("Speed", walk_.planarSpeed());
}

}  // namespace engine
