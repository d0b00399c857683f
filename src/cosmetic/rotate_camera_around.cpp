/*
 * Fills unset references once in start; each update then aims the camera at the pivot and swings
 * it about the vertical through that point.
 */
#include "cosmetic/rotate_camera_around.h"

#include "platform/components/main_camera.h"
#include "platform/components/render_model.h"
#include "platform/reflection.h"
#include "platform/world.h"

void RotateCameraAround::reflect(engine::TypeBuilder<RotateCameraAround>& t) {
  t.field("cam", &RotateCameraAround::cam)
      .field("ObjectLookAt", &RotateCameraAround::ObjectLookAt)
      .field("speed", &RotateCameraAround::speed);
}

void RotateCameraAround::start() {
  // With no main camera either, cam stays unset and update does nothing.
  if (!cam)
    if (engine::Camera* main = engine::mainCamera(world())) cam = main->gameObject().ref();
  if (!ObjectLookAt) ObjectLookAt = gameObject().ref();
}

void RotateCameraAround::update() {
  if (!cam) return;
  // The pivot may have gone with a scene change; orbit our own object then.
  engine::GameObject* pivot = ObjectLookAt ? ObjectLookAt.get() : &gameObject();
  // Read afresh each frame, so the aim follows a moving pivot.
  engine::Vec3 centre = pivot->transform().position();
  engine::Transform& t = cam->transform();
  t.lookAt(centre);
  // At speed 10 a full orbit takes 36 game seconds.
  t.rotateAround(centre, engine::Vec3::up(), speed * world().time().deltaTime);
}
