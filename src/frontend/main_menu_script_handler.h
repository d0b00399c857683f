#pragma once
// MainMenuScriptHandler: the selection menu of the "MainMenu" scene. Moves
// from its main panel through a selection panel (control scheme) to a level
// selection whose buttons are locked by a first-child overlay, starts the
// chosen level through "SelectedLevel" and build index 1, shows a start-up
// loading overlay and bar, and seeds the coin bank with 100 coins at every start.
#include <vector>

#include "platform/component.h"
#include "platform/components/ui.h"
#include "platform/reflection_types.h"

class MainMenuScriptHandler : public engine::Component {
 public:
  static void reflect(engine::TypeBuilder<MainMenuScriptHandler>& t);

  engine::ObjectRef loadingImage;
  float loadingDelayTime = 2;
  engine::ObjectRef mainMenu;
  engine::ObjectRef levelSelection;
  bool inLevelSelection = false;
  engine::ObjectRef levelsParent;
  std::vector<engine::ObjectRef> Levels;
  int totalLevelsUnlocked = 0;
  engine::ObjectRef selectionScene;
  bool inSelectionScene = false;
  engine::Ref<engine::Text> MMScene;
  engine::Ref<engine::Text> LS_Scene;
  engine::Ref<engine::Text> SScene;
  /// The first live instance; empty once it was destroyed.
  static engine::Ref<MainMenuScriptHandler> mmsh;
  engine::ObjectRef Settings;
  engine::Ref<engine::Image> Fillbar;
  bool isloading = true;
  engine::ObjectRef tick1;
  engine::ObjectRef tick2;
  // Wired in the scene, used by no operation here.
  engine::ObjectRef settingsDialoug;  // given: spelt so
  engine::Ref<engine::Image> soundButton;
  engine::SpriteRef soundOn;
  engine::SpriteRef SoundOff;
  bool soundState = true;
  bool crossPromotion = false;
  bool clearData = false;

  /// Opens the selection panel.
  void showSelectionScene();
  /// Opens the level selection with the lock overlays refreshed.
  void showLevelSelection();
  /// One step back: level selection → selection panel → main panel.
  void backFromLevelSelection();
  /// Starts level button `temp` when it is unlocked; an index outside the buttons is logged and ignored.
  void selectLevel(int temp);
  /// Records control scheme `temp` and moves its check mark.
  void ControllerSel(int temp);
  /// Shows the settings panel.
  void GotoSettings();
  /// Button targets with no effect.
  void PlayButtonClickSound();
  void moreAppsButtonClicked();
  void rateUsApp();

  void start() override;
  void update() override;

 private:
  void initLevelSelection();
  void updateCoins();
  engine::Sequence showLoadingImage();
};
