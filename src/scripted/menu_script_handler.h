#pragma once
// MenuScript_Handler: the scripted flow's menu. Drives the loading screen,
// the main menu, the consent panel, the numbered level buttons (interactable
// up to "TotalLevel_Unlocked") and the character-selection panel; stores the
// chosen level under "SelectedLevel" and loads "Level1". Also opens the three
// outbound links, switches all sound on and off and shows the coin balance.
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/components/ui.h"
#include "platform/reflection_types.h"

class MenuScript_Handler : public engine::Component {  // given
 public:
  static void reflect(engine::TypeBuilder<MenuScript_Handler>& t);

  engine::ObjectRef loadingScreen;
  engine::ObjectRef mainMenu;
  engine::ObjectRef unlockNextLevelRewardedButton;
  engine::ObjectRef levelSelection;
  engine::ObjectRef levels_Parent;  // given
  std::vector<engine::ObjectRef> totalLevels;
  int totalLevelsUnlocked = 0;
  bool inLevelSelection = false;
  bool clearData = false;
  /// The live menu; empty once it was destroyed.
  static engine::Ref<MenuScript_Handler> msh;
  engine::ObjectRef selectionScene;
  bool inSelectionScene = false;
  engine::Ref<engine::Text> MMScene;
  engine::Ref<engine::Text> LS_Scene;
  engine::Ref<engine::Text> SScene;
  engine::Ref<engine::Image> LoadingImage;
  std::string RateUS;
  std::string PrivacyPolicy;
  std::string MoreApps;
  engine::ObjectRef Consent;

  /// Main menu → level selection, with the buttons set up from the stored unlocks.
  void showLevelSelection();
  /// Stores `levelNum` as the chosen level and loads "Level1".
  void levelNumber(int levelNum);
  /// Level selection → main menu.
  void backTO_MainMenu();  // given
  /// Opens the character-selection panel and asks for an interstitial.
  void showSelectionScene();
  /// Shows the coin bank's balance on the selection panel.
  void updateCoins();
  /// The button click sound.
  void buttonClickSound();
  /// Opens the makers' developer page.
  void moreButton();
  /// Opens this app's store page.
  void rateUsButton();
  /// Opens the privacy policy.
  void privacyPolicy();
  /// All sound on (global listener volume 1), for this run.
  void SoundOn();
  /// All sound off (global listener volume 0), for this run.
  void SoundOff();
  /// Accepts the consent panel for good.
  void ConsentOkBtn();
  /// Shows the second network's main-menu interstitial and caches the next.
  void ShowCachedInterstitial();
  /// Rewarded video for the next level: no effect.
  void rewarededVideo();  // given: spelt so

  void start() override;
  void update() override;

 private:
  engine::Sequence loadingScreenSequence();
  void intialize_levelSelection_Levels();  // given: spelt so
  void setLinks();
};
