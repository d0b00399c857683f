#include "platform/motors/character_motor.h"

#include <cmath>

#include "platform/animator.h"
#include "platform/cameras/camera_math.h"
#include "platform/input.h"
#include "platform/main_camera.h"
#include "platform/motors/ground_mover.h"
#include "platform/reflection.h"
#include "platform/render_model.h"
#include "platform/world.h"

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

bool playerTurnsCamera(const TouchInput& input) {
  float look = input.axis("Mouse X");
  return std::isfinite(look) && look != 0;
}

Vec3 steerPlanar(Transform& body, Vec3 wish, float speed, float maxTurnDegrees, float dt) {
  float deflection = std::min(1.0f, length(Vec3{wish.x, 0, wish.z}));
  if (deflection < 1e-3f) return {};
  float v = deflection * speed;
  float heading = steerAlongCurve(headingOf(body), wish, v, maxTurnDegrees, dt);
  body.setRotation(Quat::angleAxis(heading, Vec3::up()));
  return body.forward() * v;
}

float steeringHeading(const World& world, const GameObject* camera) {
  if (camera) return headingOf(camera->transform());
  if (Camera* main = mainCamera(world)) return headingOf(main->transform());
  return 0;
}

void CharacterMotor::update() {
  TouchInput& in = world().input();
  GroundStep step;
  step.gravity = gravity;
  step.turnSpeed = turnSpeed;
  if (controlEnabled) {
    Vec2 stick{in.axis("Horizontal"), in.axis("Vertical")};
    bool running = run || in.button("Run");
    const float dt = world().time().deltaTime;
    Vec3 wish = frame_.wish(stick, steeringHeading(world(), camera.get()), playerTurnsCamera(in), dt);
    turnOnTheSpot(transform(), frame_, dt);
    step.planar = steerPlanar(transform(), wish, running ? runSpeed : walkSpeed, turnSpeed, dt);
    if (in.buttonDown("Jump")) step.jumpSpeed = jumpSpeed;
  }
  if (!stepGroundMover(*this, step, velocity_, grounded_, missingController_)) return;
  if (auto* animator = getComponent<Animator>()) {
    animator->setFloat("Speed", length(Vec3{velocity_.x, 0, velocity_.z}));
    animator->setBool("Grounded", grounded_);
  }
}

}  // namespace engine
