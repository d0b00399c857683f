/*
 * Measures elapsed time from the moment the object is enabled, turns it into an eased position
 * each frame, and deactivates the object when time or a skip ends the shot.
 */
#include "scripted/cut_scene_shot.h"

#include <algorithm>

#include "platform/reflection.h"
#include "platform/world.h"
#include "scripted/level_mode_handler.h"

void CutSceneShot::reflect(engine::TypeBuilder<CutSceneShot>& t) {
  t.field("from", &CutSceneShot::from)
      .field("to", &CutSceneShot::to)
      .field("lookAt", &CutSceneShot::lookAt)
      .field("duration", &CutSceneShot::duration)
      .field("levelMode", &CutSceneShot::levelMode);
}

void CutSceneShot::onEnable() {
  elapsed_ = 0;
  // Without this the view would hold its old position until the first update.
  place();
}

void CutSceneShot::update() {
  elapsed_ += world().time().deltaTime;
  bool skipped = levelMode && levelMode->skipCutScene;
  if (skipped || elapsed_ >= duration) {
    gameObject().setActive(false);
    return;
  }
  place();
}

void CutSceneShot::place() {
  // A zero or negative duration counts as finished, which avoids the division. At 1 s of 4, t is
  // 0.25 and eased about 0.16.
  float t = duration > 0 ? std::clamp(elapsed_ / duration, 0.0f, 1.0f) : 1.0f;
  // Ease in and out so the shot does not start or stop with a jolt.
  float eased = t * t * (3 - 2 * t);
  transform().setPosition(engine::lerp(from, to, eased));
  transform().lookAt(lookAt);
}
