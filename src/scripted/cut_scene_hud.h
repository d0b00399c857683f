#pragma once
// CutSceneHud: keeps the level's HUD out of its cut scene. While the
// selected level's cut scene plays (it has one and its objective has not
// shown yet: the skip and the end of the shot both show it), the objects in
// `hide` (the goal counter, the clock, the minimap's frame) are hidden;
// afterwards they show. Levels without a cut scene keep them throughout.
#include <vector>

#include "platform/component.h"
#include "platform/reflection_types.h"

class CutSceneHud : public engine::Component {
 public:
  static void reflect(engine::TypeBuilder<CutSceneHud>& t);

  /// Hidden while a cut scene plays.
  std::vector<engine::ObjectRef> hide;

  /// True while the selected level's cut scene plays.
  bool cutScenePlaying() const;

  void update() override;

 private:
  int shown_ = -1;  // -1 until the first frame sets them
};
