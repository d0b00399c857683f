#include "platform/motors/character_motor.h"

#include <cmath>

#include "platform/animator.h"
#include "platform/cameras/camera_math.h"
#include "platform/input.h"
#include "platform/main_camera.h"
#include "platform/motors/ground_mover.h"
#include "platform/render_model.h"
#include "platform/world.h"

namespace engine {

PREDATOR_COMPONENT(CharacterMotor);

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

Vec3 stickToWorld(Vec2 stick, float cameraHeadingDegrees) {
  float x = std::isfinite(stick.x) ? stick.x : 0;
  float y = std::isfinite(stick.y) ? stick.y : 0;
  float len = std::sqrt(x * x + y * y);
  if (len > 1) { x /= len; y /= len; }
  return Quat::angleAxis(cameraHeadingDegrees, Vec3::up()) * Vec3{x, 0, y};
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
    step.planar = stickToWorld(stick, steeringHeading(world(), camera.get())) * (running ? runSpeed : walkSpeed);
    if (in.buttonDown("Jump")) step.jumpSpeed = jumpSpeed;
  }
  if (!stepGroundMover(*this, step, velocity_, grounded_, missingController_)) return;
  if (auto* animator = getComponent<Animator>()) {
    animator->setFloat("Speed", length(Vec3{velocity_.x, 0, velocity_.z}));
    animator->setBool("Grounded", grounded_);
  }
}

}  // namespace engine
