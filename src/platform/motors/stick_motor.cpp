#include "platform/motors/stick_motor.h"

#include "platform/animator.h"
#include "platform/input.h"
#include "platform/motors/character_motor.h"
#include "platform/motors/ground_mover.h"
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
  TouchInput& in = world().input();
  GroundStep step;
  step.gravity = gravity;
  step.turnSpeed = turnSpeed;
  if (in.keyDown("R")) run = !run;
  if (controlEnabled) {
    Vec2 stick{in.axis("Horizontal"), in.axis("Vertical")};
    bool running = run || in.button("Run");
    const float dt = world().time().deltaTime;
    Vec3 wish = frame_.wish(stick, steeringHeading(world(), cameraTransform.get()), playerTurnsCamera(in), dt);
    turnOnTheSpot(transform(), frame_, dt);
    step.planar = steerPlanar(transform(), wish, running ? runSpeed : speed, turnSpeed, dt);
    if (in.buttonDown("Jump")) step.jumpSpeed = jumpSpeed;
  }
  if (!stepGroundMover(*this, step, velocity_, grounded_, missingController_)) return;
  if (auto* animator = getComponent<Animator>()) animator->setFloat("Speed", length(Vec3{velocity_.x, 0, velocity_.z}));
}

}  // namespace engine
