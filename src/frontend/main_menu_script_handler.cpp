/*
 * Drives a menu of panels, its level buttons and a start-up overlay. start collects the level
 * buttons and launches a sequence that shows the overlay, waits, hides it and then fills in the
 * coin texts. Two flags, inSelectionScene and inLevelSelection, record which panel is open, and
 * the back step relies on them. A button's lock is its overlay's active state, which
 * initLevelSelection clears from the stored count and selectLevel tests. The chosen level reaches
 * the next scene through a stored setting.
 */
#include "frontend/main_menu_script_handler.h"

#include <string>

#include "facts/given.h"
#include "level/stored_settings.h"
#include "platform/base/log.h"
#include "platform/reflection.h"
#include "platform/world.h"
#include "scripted/store_script_handler.h"

namespace {

// A level button is locked while its first child (the lock overlay) is active.
engine::GameObject* lockOverlayOf(const engine::ObjectRef& button) {
  // Null means there is no lock: initLevelSelection skips such a button and selectLevel treats it
  // as open.
  return button ? button->transform().child(0) : nullptr;
}

}  // namespace

engine::Ref<MainMenuScriptHandler> MainMenuScriptHandler::mmsh;

void MainMenuScriptHandler::reflect(engine::TypeBuilder<MainMenuScriptHandler>& t) {
  t.field("loadingImage", &MainMenuScriptHandler::loadingImage)
      .field("loadingDelayTime", &MainMenuScriptHandler::loadingDelayTime)
      .field("mainMenu", &MainMenuScriptHandler::mainMenu)
      .field("levelSelection", &MainMenuScriptHandler::levelSelection)
      .field("inLevelSelection", &MainMenuScriptHandler::inLevelSelection)
      .field("levelsParent", &MainMenuScriptHandler::levelsParent)
      .field("Levels", &MainMenuScriptHandler::Levels)
      .field("totalLevelsUnlocked", &MainMenuScriptHandler::totalLevelsUnlocked)
      .field("selectionScene", &MainMenuScriptHandler::selectionScene)
      .field("inSelectionScene", &MainMenuScriptHandler::inSelectionScene)
      .field("MMScene", &MainMenuScriptHandler::MMScene)
      .field("LS_Scene", &MainMenuScriptHandler::LS_Scene)
      .field("SScene", &MainMenuScriptHandler::SScene)
      .field("Settings", &MainMenuScriptHandler::Settings)
      .field("Fillbar", &MainMenuScriptHandler::Fillbar)
      .field("isloading", &MainMenuScriptHandler::isloading)
      .field("tick1", &MainMenuScriptHandler::tick1)
      .field("tick2", &MainMenuScriptHandler::tick2)
      .field("settingsDialoug", &MainMenuScriptHandler::settingsDialoug)
      .field("soundButton", &MainMenuScriptHandler::soundButton)
      .field("soundOn", &MainMenuScriptHandler::soundOn)
      .field("SoundOff", &MainMenuScriptHandler::SoundOff)
      .field("soundState", &MainMenuScriptHandler::soundState)
      .field("crossPromotion", &MainMenuScriptHandler::crossPromotion)
      .field("clearData", &MainMenuScriptHandler::clearData)
      .operation("showSelectionScene", &MainMenuScriptHandler::showSelectionScene)
      .operation("showLevelSelection", &MainMenuScriptHandler::showLevelSelection)
      .operation("backFromLevelSelection", &MainMenuScriptHandler::backFromLevelSelection)
      .operation("selectLevel", &MainMenuScriptHandler::selectLevel)
      .operation("ControllerSel", &MainMenuScriptHandler::ControllerSel)
      .operation("GotoSettings", &MainMenuScriptHandler::GotoSettings)
      .operation("PlayButtonClickSound", &MainMenuScriptHandler::PlayButtonClickSound)
      .operation("moreAppsButtonClicked", &MainMenuScriptHandler::moreAppsButtonClicked)
      .operation("rateUsApp", &MainMenuScriptHandler::rateUsApp);
}

void MainMenuScriptHandler::start() {
  // Sets, not adds: this is the coin bank's only income.
  if (StoreScriptHandler* bank = StoreScriptHandler::storeScript.get())
    bank->setTotalEarnedCoins(100);
  else
    engine::log("MainMenuScriptHandler: no coin bank in this scene; the balance stays as stored");
  // A later instance leaves the reference alone but still runs the rest of start, as its buttons
  // and texts are its own.
  if (!mmsh) mmsh = engine::Ref<MainMenuScriptHandler>(this);
  world().setTimeScale(1);
  // Rebuilt from the children, replacing whatever the scene put in this reflected field, so that
  // index 0 is the first child. Without levelsParent the list stays empty and selectLevel refuses
  // each index.
  Levels.clear();
  if (levelsParent)
    for (engine::GameObject* child : levelsParent->transform().children()) Levels.push_back(child->ref());
  startSequence(showLoadingImage());
}

void MainMenuScriptHandler::update() {
  if (!isloading || !Fillbar) return;
  // Counts frames, not time: the bar fills in 167 frames whatever the delay.
  Fillbar->setFillAmount(Fillbar->fillAmount() + 0.006f);
  // The exact comparison relies on the fill amount being held at 1: from an empty bar 166 steps
  // give 0.996 and the next would give 1.002.
  if (Fillbar->fillAmount() == 1.0f) Fillbar->gameObject().setActive(false);
}

engine::Sequence MainMenuScriptHandler::showLoadingImage() {
  setActive(loadingImage, true);
  co_await engine::wait(loadingDelayTime);
  setActive(loadingImage, false);
  // Uses up a one-time mark: 1 goes back to 0, and any other stored value is left untouched.
  if (game::stored_settings::read(world().prefs(), game::stored_settings::ComingFromGP) == 1)
    game::stored_settings::write(world().prefs(), game::stored_settings::ComingFromGP, 0);
  // The coin texts keep what the scene gave them until the delay has passed, 2 seconds by default.
  updateCoins();
}

void MainMenuScriptHandler::updateCoins() {
  // The amount comes from the bank object rather than from the stored settings, so without a bank
  // the texts stay as they are.
  StoreScriptHandler* bank = StoreScriptHandler::storeScript.get();
  if (!bank) return;
  for (const engine::Ref<engine::Text>& text : {LS_Scene, MMScene, SScene})
    if (text) text->setText(std::to_string(bank->getTotalEarnedCoins()));
}

void MainMenuScriptHandler::showSelectionScene() {
  // The two flags must never both be true, so each panel opener sets one and clears the other.
  inSelectionScene = true;
  inLevelSelection = false;
  setActive(selectionScene, true);
  setActive(mainMenu, false);
  setActive(levelSelection, false);
}

void MainMenuScriptHandler::showLevelSelection() {
  inSelectionScene = false;
  inLevelSelection = true;
  // Done at each opening rather than once in start, so a level unlocked since the last look loses
  // its overlay.
  initLevelSelection();
  setActive(mainMenu, false);
  setActive(levelSelection, true);
  setActive(selectionScene, false);
}

void MainMenuScriptHandler::initLevelSelection() {
  totalLevelsUnlocked = game::stored_settings::read(world().prefs(), game::stored_settings::TotalLevelsUnlocked);
  // A negative count opens nothing. The loop below includes the count itself, so 0 opens button 0
  // and 3 opens buttons 0 to 3; its size test stops a count larger than the menu.
  if (totalLevelsUnlocked < 0) return;
  // Only ever hides overlays; higher buttons keep what the scene set.
  for (int i = 0; i <= totalLevelsUnlocked && size_t(i) < Levels.size(); ++i)
    if (engine::GameObject* lock = lockOverlayOf(Levels[size_t(i)])) lock->setActive(false);
}

void MainMenuScriptHandler::backFromLevelSelection() {
  // Tested first and joined by else, because showSelectionScene sets the other flag and a separate
  // test would then go back two steps at once. On the main panel both flags are false and nothing
  // happens.
  if (inLevelSelection) {
    inLevelSelection = false;
    showSelectionScene();
  } else if (inSelectionScene) {
    inSelectionScene = false;
    setActive(selectionScene, false);
    setActive(mainMenu, true);
  }
}

void MainMenuScriptHandler::selectLevel(int temp) {
  if (temp < 0 || size_t(temp) >= Levels.size()) {
    engine::log("selectLevel: no level button " + std::to_string(temp) + " (the menu has " +
                std::to_string(Levels.size()) + ")");
    return;
  }
  engine::GameObject* lock = lockOverlayOf(Levels[size_t(temp)]);
  if (lock && lock->activeSelf()) return;
  setActive(loadingImage, true);
  // Stored before the scene change so that the loaded scene can read it. The value is the button
  // index, counted from 0.
  game::stored_settings::write(world().prefs(), game::stored_settings::SelectedLevel, temp);
  world().loadScene(1);
}

void MainMenuScriptHandler::ControllerSel(int temp) {
  // The value is stored unchecked; anything but 0 or 1 leaves both check marks as they were.
  game::stored_settings::write(world().prefs(), game::stored_settings::Controller, temp);
  if (temp == 1) {
    setActive(tick1, false);
    setActive(tick2, true);
  } else if (temp == 0) {
    setActive(tick1, true);
    setActive(tick2, false);
  }
  // Reads the setting back, so the log shows what was stored rather than what was passed in.
  game::given::log(game::stored_settings::read(world().prefs(), game::stored_settings::Controller));
}

void MainMenuScriptHandler::GotoSettings() { setActive(Settings, true); }

void MainMenuScriptHandler::PlayButtonClickSound() {}

void MainMenuScriptHandler::moreAppsButtonClicked() {}

void MainMenuScriptHandler::rateUsApp() {}
