#pragma once
// CutSceneShot: the camera move of a level's cut scene. While its object is
// active it glides from `from` to `to` in `duration` scaled seconds, looking
// at `lookAt`, and then hides its object, handing the view back to the level
// camera. A skip (the level mode's `skipCutScene`) ends the shot at once.
#include "platform/component.h"
#include "platform/reflection_types.h"
#include "scripted/level_mode_handler.h"

class CutSceneShot : public engine::Component {
 public:
  static void reflect(engine::TypeBuilder<CutSceneShot>& t);

  engine::Vec3 from{};
  engine::Vec3 to{};
  engine::Vec3 lookAt{};
  float duration = 4;
  engine::Ref<LevelMode_Handler> levelMode;

  void onEnable() override;
  void update() override;

 private:
  float elapsed_ = 0;
  void place();
};
