/*
 * Eases a per-frame turn and the camera's field of view toward goals chosen by the pointer's drag,
 * then turns the object around its target. The turn x carries over between frames, so letting go
 * slows it gradually to the idle drift.
 */
#include "cosmetic/rotate_controller.h"

#include <algorithm>
#include <cmath>

#include "platform/components/main_camera.h"
#include "platform/components/render_model.h"
#include "platform/input.h"
#include "platform/reflection.h"
#include "platform/world.h"

namespace {

constexpr float kIdleFieldOfView = 43;     // given
constexpr float kDragFieldOfView = 37;     // given
constexpr float kDragFieldOfViewMax = 45;  // given
constexpr float kMaxDrag = 2;              // given

// Clamping t makes a long frame land on the goal instead of overshooting it.
float ease(float from, float to, float t) { return from + (to - from) * std::clamp(t, 0.0f, 1.0f); }

}  // namespace

void RotateController::reflect(engine::TypeBuilder<RotateController>& t) {
  t.field("target", &RotateController::target)
      .field("rotateSpeed", &RotateController::rotateSpeed)
      .field("x", &RotateController::x);
}

void RotateController::update() {
  float dt = world().time().deltaTime;
  float drag = world().input().axis("Mouse X");
  engine::Camera* camera = engine::mainCamera(world());
  float goal;
  // A NaN drag counts as idle; once eased into x it would stay there, since each new x is built
  // from the last.
  if (drag == 0 || std::isnan(drag)) {
    // With rotateSpeed 5 the drift settles at 0.1 degrees per frame, against at most 10 while
    // dragging.
    x = ease(x, rotateSpeed * 0.02f, dt * 10);
    goal = kIdleFieldOfView;
  } else {
    x = ease(x, std::clamp(drag, -kMaxDrag, kMaxDrag) * rotateSpeed, dt * 4);
    // A view outside 37 to 45 snaps to the nearer bound before easing starts.
    if (camera) camera->fieldOfView = std::clamp(camera->fieldOfView, kDragFieldOfView, kDragFieldOfViewMax);
    goal = kDragFieldOfView;
  }
  if (camera) camera->fieldOfView = ease(camera->fieldOfView, goal, dt);
  // The turn is per frame, not per second: the showcase keeps turning even
  // when the game is paused.
  if (target) transform().rotateAround(target->transform().position(), engine::Vec3::up(), x);
}
