/*
 * Runs the menu by switching panels on and off and hands the chosen level to the level scene
 * through stored settings. `start` prepares the scene and launches the loading sequence, which
 * ends by revealing the main menu; after that the registered operations move between panels.
 * `start` also collects the level buttons that showLevelSelection later enables, and reads the
 * links that the link buttons open. The sound manager, coin bank and ad controller are looked up
 * at each use, and the step is skipped when one is absent.
 */
#include "scripted/menu_script_handler.h"

#include "ad_control/ad_controller.h"
#include "ad_control/cached_interstitial.h"
#include "audio/sound_manager_handler.h"
#include "level/stored_settings.h"
#include "platform/ad_services/ads.h"
#include "platform/audio.h"
#include "platform/base/log.h"
#include "platform/reflection.h"
#include "platform/services/app_services.h"
#include "platform/services/services.h"
#include "platform/world.h"
#include "scripted/link_settings.h"
#include "scripted/store_script_handler.h"

namespace {

// The menu calls the sound manager and the coin bank without asking first;
// a scene that lacks one gets a line in the log instead of a crash.
SoundManager_Handler* soundManagerOrLog() {
  // Gives null after logging, so callers test the result before they play anything.
  SoundManager_Handler* sm = SoundManager_Handler::soundManagerInstance.get();
  if (!sm) engine::log("MenuScript_Handler: no sound manager in this scene");
  return sm;
}

}  // namespace

engine::Ref<MenuScript_Handler> MenuScript_Handler::msh;

void MenuScript_Handler::reflect(engine::TypeBuilder<MenuScript_Handler>& t) {
  t.field("loadingScreen", &MenuScript_Handler::loadingScreen)
      .field("mainMenu", &MenuScript_Handler::mainMenu)
      .field("unlockNextLevelRewardedButton", &MenuScript_Handler::unlockNextLevelRewardedButton)
      .field("levelSelection", &MenuScript_Handler::levelSelection)
      .field("levels_Parent", &MenuScript_Handler::levels_Parent)
      .field("totalLevels", &MenuScript_Handler::totalLevels)
      .field("totalLevelsUnlocked", &MenuScript_Handler::totalLevelsUnlocked)
      .field("inLevelSelection", &MenuScript_Handler::inLevelSelection)
      .field("clearData", &MenuScript_Handler::clearData)
      .field("selectionScene", &MenuScript_Handler::selectionScene)
      .field("inSelectionScene", &MenuScript_Handler::inSelectionScene)
      .field("MMScene", &MenuScript_Handler::MMScene)
      .field("LS_Scene", &MenuScript_Handler::LS_Scene)
      .field("SScene", &MenuScript_Handler::SScene)
      .field("LoadingImage", &MenuScript_Handler::LoadingImage)
      .field("RateUS", &MenuScript_Handler::RateUS)
      .field("PrivacyPolicy", &MenuScript_Handler::PrivacyPolicy)
      .field("MoreApps", &MenuScript_Handler::MoreApps)
      .field("Consent", &MenuScript_Handler::Consent)
      .operation("showLevelSelection", &MenuScript_Handler::showLevelSelection)
      .operation("levelNumber", &MenuScript_Handler::levelNumber)
      .operation("backTO_MainMenu", &MenuScript_Handler::backTO_MainMenu)
      .operation("showSelectionScene", &MenuScript_Handler::showSelectionScene)
      .operation("updateCoins", &MenuScript_Handler::updateCoins)
      .operation("buttonClickSound", &MenuScript_Handler::buttonClickSound)
      .operation("moreButton", &MenuScript_Handler::moreButton)
      .operation("rateUsButton", &MenuScript_Handler::rateUsButton)
      .operation("privacyPolicy", &MenuScript_Handler::privacyPolicy)
      .operation("SoundOn", &MenuScript_Handler::SoundOn)
      .operation("SoundOff", &MenuScript_Handler::SoundOff)
      .operation("ConsentOkBtn", &MenuScript_Handler::ConsentOkBtn)
      .operation("ShowCachedInterstitial", &MenuScript_Handler::ShowCachedInterstitial)
      .operation("rewarededVideo", &MenuScript_Handler::rewarededVideo);
}

void MenuScript_Handler::start() {
  // The first live menu keeps the slot. Since the reference reads empty once its menu is
  // destroyed, the menu of a later scene load can claim it again.
  if (!msh) msh = engine::Ref<MenuScript_Handler>(this);
  // A level may have left the game frozen at a tiny time scale.
  world().setTimeScale(1);
  // The panel comes back on each start until ConsentOkBtn has stored a 1.
  setActive(Consent, game::stored_settings::read(world().prefs(), game::stored_settings::Consent) != 1);
  setLinks();
  // The two-second wait suspends only the sequence; the rest of `start` does not wait for it.
  startSequence(loadingScreenSequence());
  // Rebuilt from the children of levels_Parent, replacing whatever the field held. Child order
  // matters: the unlock count enables buttons from the front of this list. Without a parent the
  // list stays empty.
  totalLevels.clear();
  if (levels_Parent)
    for (engine::GameObject* child : levels_Parent->transform().children()) totalLevels.push_back(child->ref());
  if (SoundManager_Handler* sm = soundManagerOrLog()) sm->playMusic_MainMenu();
  world().services().get<engine::AdServices>().network().cacheInterstitial(engine::kMainMenuPlacement);
}

// From an empty gauge it takes 112 frames to add up to a full 1, a little under two seconds at 60
// frames per second. The gauge follows no real loading progress.
void MenuScript_Handler::update() {
  // A fixed step per frame, not per second: the gauge only has to look busy.
  if (LoadingImage) LoadingImage->setFillAmount(LoadingImage->fillAmount() + 0.009f);
}

engine::Sequence MenuScript_Handler::loadingScreenSequence() {
  setActive(loadingScreen, true);
  // A fixed pause: this sequence loads nothing and checks nothing while it waits.
  co_await engine::wait(2.0f);  // given
  setActive(loadingScreen, false);
  setActive(mainMenu, true);
}

void MenuScript_Handler::setLinks() {
  engine::Result<LinkSettings> links = readLinkSettings(linkSettingsFile(world()));
  // Returns before the first assignment, so the three addresses are set together or not at all,
  // and a bad settings file does not stop the menu from starting.
  if (!links) {
    engine::log(links.error() + "; the menu's links stay empty");
    return;
  }
  RateUS = rateUsLink(*links, engine::appIdentifier());
  MoreApps = moreAppsLink(*links);
  PrivacyPolicy = links->privacyPolicy;
}

void MenuScript_Handler::showLevelSelection() {
  setActive(mainMenu, false);
  // Done before the panel is shown, so it appears with its buttons already matching the stored
  // unlocks.
  intialize_levelSelection_Levels();
  setActive(levelSelection, true);
}

// Only ever enables buttons, so locked ones must start out non-interactable in the scene. With 10
// buttons and a stored count of 3, indexes 0 to 2 are enabled and the rewarded button is left
// alone; with a count of 12 the loop stops at index 9 and the rewarded button is hidden. A count
// of 0 enables nothing.
void MenuScript_Handler::intialize_levelSelection_Levels() {
  inLevelSelection = true;
  totalLevelsUnlocked = game::stored_settings::read(world().prefs(), game::stored_settings::TotalLevel_Unlocked);
  int buttons = int(totalLevels.size());
  for (int i = 0; i < totalLevelsUnlocked && i < buttons; ++i)
    if (engine::GameObject* o = totalLevels[size_t(i)].get())
      if (auto* button = o->getComponent<engine::Button>()) button->interactable = true;
  // With every level open (or more: the count has no upper bound) there is
  // nothing left for the rewarded button to unlock.
  if (totalLevelsUnlocked >= buttons) setActive(unlockNextLevelRewardedButton, false);
}

void MenuScript_Handler::levelNumber(int levelNum) {
  setActive(loadingScreen, true);
  // Written before the load is requested: the same scene is loaded whatever the number, so the
  // stored value is what tells the levels apart.
  game::stored_settings::write(world().prefs(), game::stored_settings::SelectedLevel, levelNum);
  if (SoundManager_Handler* sm = soundManagerOrLog()) sm->playButtonClickSound();
  world().loadScene("Level1");
}

void MenuScript_Handler::backTO_MainMenu() {
  setActive(mainMenu, true);
  setActive(levelSelection, false);
}

// Switches off both other panels, so it works from the main menu and from level selection alike.
// The balance is refreshed before the interstitial is requested.
void MenuScript_Handler::showSelectionScene() {
  inSelectionScene = true;
  inLevelSelection = false;
  setActive(selectionScene, true);
  setActive(mainMenu, false);
  setActive(levelSelection, false);
  updateCoins();
  if (ADController* ads = ADController::instance(world())) ads->ShowInterstitial();
}

// SelectionStoreHandler also calls this through `msh` after a purchase, so the text follows the
// balance while the panel is open.
void MenuScript_Handler::updateCoins() {
  StoreScriptHandler* bank = StoreScriptHandler::storeScript.get();
  if (!bank) {
    engine::log("MenuScript_Handler: no coin bank in this scene");
    return;
  }
  if (SScene) SScene->setText(std::to_string(bank->getTotalEarnedCoins()));
}

void MenuScript_Handler::buttonClickSound() {
  if (SoundManager_Handler* sm = soundManagerOrLog()) sm->playButtonClickSound();
}

// Passes on what setLinks stored; the address can still be empty if the settings could not be
// read. The same holds for the next two buttons.
void MenuScript_Handler::moreButton() { world().services().app().openLink(MoreApps); }

void MenuScript_Handler::rateUsButton() { world().services().app().openLink(RateUS); }

void MenuScript_Handler::privacyPolicy() { world().services().app().openLink(PrivacyPolicy); }

void MenuScript_Handler::SoundOn() { world().audio().setListenerVolume(1); }

void MenuScript_Handler::SoundOff() { world().audio().setListenerVolume(0); }

void MenuScript_Handler::ConsentOkBtn() {
  // `start` compares against exactly this 1 to keep the panel hidden on later runs.
  game::stored_settings::write(world().prefs(), game::stored_settings::Consent, 1);
  setActive(Consent, false);
}

void MenuScript_Handler::ShowCachedInterstitial() { showCachedMainMenuInterstitial(world()); }

void MenuScript_Handler::rewarededVideo() {}
