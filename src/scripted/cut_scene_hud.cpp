/*
 * Checks each frame whether a cut scene is playing and switches the listed objects only when the
 * answer changes.
 */
#include "scripted/cut_scene_hud.h"

#include "platform/reflection.h"
#include "scripted/gameplay_script_handler.h"
#include "scripted/level_mode_handler.h"

void CutSceneHud::reflect(engine::TypeBuilder<CutSceneHud>& t) { t.field("hide", &CutSceneHud::hide); }

bool CutSceneHud::cutScenePlaying() const {
  GamePlay_Script_Handler* flow = GamePlay_Script_Handler::gsh.get();
  LevelMode_Handler* mode = flow ? flow->returnLevelModelHandler() : nullptr;
  return mode && mode->hasCutScene && !flow->objectiveShown();
}

void CutSceneHud::update() {
  int shown = cutScenePlaying() ? 0 : 1;
  // The initial -1 matches neither 0 nor 1, so the first frame always applies the state.
  if (shown == shown_) return;
  shown_ = shown;
  for (const engine::ObjectRef& o : hide) engine::setActive(o, shown == 1);
}
