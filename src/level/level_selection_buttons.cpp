/*
 * Passes the level selection's button presses on to the instance LevelManger::ins holds at the
 * moment of the press; it is looked up each time, so no reference is kept across scene loads.
 */
#include "level/level_selection_buttons.h"

#include "ad_control/cached_interstitial.h"
#include "level/level_manger.h"
#include "platform/base/log.h"
#include "platform/reflection.h"
#include "platform/world.h"

void LevelSelectionButtons::reflect(engine::TypeBuilder<LevelSelectionButtons>& t) {
  t.operation("MainMenu", &LevelSelectionButtons::MainMenu)
      .operation("Reset", &LevelSelectionButtons::Reset)
      .operation("ShowCachedInterstitial", &LevelSelectionButtons::ShowCachedInterstitial);
}

void LevelSelectionButtons::MainMenu() {
  if (LevelManger* progress = LevelManger::ins.get()) {
    progress->MainMenu();
  } else {
    // Leaving the scene needs no progress data, so this button still works while ins is empty.
    world().loadScene("MainMenu");
  }
}

void LevelSelectionButtons::Reset() {
  if (LevelManger* progress = LevelManger::ins.get()) {
    progress->Reset();
  } else {
    engine::log("LevelSelectionButtons: no progress component; nothing to reset");
  }
}

void LevelSelectionButtons::ShowCachedInterstitial() { showCachedMainMenuInterstitial(world()); }
