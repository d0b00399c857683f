#include "scripted/gameplay_script_handler.h"

#include "audio/sound_manager_handler.h"
#include "level/stored_settings.h"
#include "platform/base/log.h"
#include "platform/input.h"
#include "platform/motors/stick_motor.h"
#include "platform/reflection.h"
#include "platform/world.h"
#include "scripted/level_mode_handler.h"

namespace {

// The frozen time scale of a paused or finished level: tiny, never 0, so
// that nothing divides by it.
constexpr float kFrozenTimeScale = 0.0000001f;  // given
constexpr float kOutcomeDelaySeconds = 4;       // given
constexpr float kLoadingSeconds = 2;            // given

// Looked up afresh on each call and null when no sound manager is alive, so callers test the
// result before using it.
SoundManager_Handler* soundManager() { return SoundManager_Handler::soundManagerInstance.get(); }

}  // namespace

engine::Ref<GamePlay_Script_Handler> GamePlay_Script_Handler::gsh;

void GamePlay_Script_Handler::reflect(engine::TypeBuilder<GamePlay_Script_Handler>& t) {
  t.field("loadingScreen", &GamePlay_Script_Handler::loadingScreen)
      .field("gp1", &GamePlay_Script_Handler::gp1)
      .field("gp2", &GamePlay_Script_Handler::gp2)
      .field("gp3", &GamePlay_Script_Handler::gp3)
      .field("pauseGame", &GamePlay_Script_Handler::pauseGame)
      .field("levelFail_Dialoug", &GamePlay_Script_Handler::levelFail_Dialoug)
      .field("levelComplete_Dialoug", &GamePlay_Script_Handler::levelComplete_Dialoug)
      .field("objectiveDialoug", &GamePlay_Script_Handler::objectiveDialoug)
      .field("levelObjectives", &GamePlay_Script_Handler::levelObjectives)
      .field("levelsParentObject", &GamePlay_Script_Handler::levelsParentObject)
      .field("total_Levels", &GamePlay_Script_Handler::total_Levels)
      .field("skipButton", &GamePlay_Script_Handler::skipButton)
      .field("level_Complete_fail_event", &GamePlay_Script_Handler::level_Complete_fail_event)
      .field("displayAds_Event", &GamePlay_Script_Handler::displayAds_Event)
      .field("levelComplete_test", &GamePlay_Script_Handler::levelComplete_test)
      .field("levelFail_test", &GamePlay_Script_Handler::levelFail_test)
      .field("showingPrimaryObjectives", &GamePlay_Script_Handler::showingPrimaryObjectives)
      .field("failReasonText", &GamePlay_Script_Handler::failReasonText)
      .field("failReasonBanner", &GamePlay_Script_Handler::failReasonBanner)
      .field("selectedLevel_Prefs", &GamePlay_Script_Handler::selectedLevel_Prefs)
      .field("levelUnlocked_Prefs", &GamePlay_Script_Handler::levelUnlocked_Prefs)
      .field("Players", &GamePlay_Script_Handler::Players)
      .field("BloodParticles", &GamePlay_Script_Handler::BloodParticles)
      .field("MyCam", &GamePlay_Script_Handler::MyCam)
      .field("MMCam", &GamePlay_Script_Handler::MMCam)
      .field("missingLevelPanel", &GamePlay_Script_Handler::missingLevelPanel)
      .field("missingLevelText", &GamePlay_Script_Handler::missingLevelText)
      .operation("pauseButton", &GamePlay_Script_Handler::pauseButton)
      .operation("resumeButton", &GamePlay_Script_Handler::resumeButton)
      .operation("restartButton", &GamePlay_Script_Handler::restartButton)
      .operation("homeButton", &GamePlay_Script_Handler::homeButton)
      .operation("nextButton", &GamePlay_Script_Handler::nextButton)
      .operation("okButton", &GamePlay_Script_Handler::okButton)
      .operation("skipCutScene", &GamePlay_Script_Handler::skipCutScene)
      .operation("buttonClickSound", &GamePlay_Script_Handler::buttonClickSound)
      .operation("callingDelayLevelComplete", &GamePlay_Script_Handler::callingDelayLevelComplete)
      .operation("callingDelayLevelFail", &GamePlay_Script_Handler::callingDelayLevelFail)
      .operation("levelComplete_EventCall", &GamePlay_Script_Handler::levelComplete_EventCall)
      .operation("levelFail_EventCall", &GamePlay_Script_Handler::levelFail_EventCall)
      .operation("initLevelObjectives", &GamePlay_Script_Handler::initLevelObjectives)
      .operation("initSecondaryObjectives", &GamePlay_Script_Handler::initSecondaryObjectives)
      .operation("setFailReason", &GamePlay_Script_Handler::setFailReason)
      .operation("hideAll_gpButtons", &GamePlay_Script_Handler::hideAll_gpButtons)
      .operation("showAll_gpButtons", &GamePlay_Script_Handler::showAll_gpButtons);
}

// ---- creation and frames ---------------------------------------------------

void GamePlay_Script_Handler::awake() {
  if (!gsh) gsh = engine::Ref<GamePlay_Script_Handler>(this);
  if (SoundManager_Handler* sm = soundManager()) {
    sm->playMusic_Gameplay();
    sm->changeMusic_Volume(0.5f);
  }
  startSequence(loadingSequence());
  world().setTimeScale(1);
  selectedLevel_Prefs = game::stored_settings::read(world().prefs(), game::stored_settings::SelectedLevel);
  levelUnlocked_Prefs = game::stored_settings::read(world().prefs(), game::stored_settings::TotalLevel_Unlocked);
  total_Levels.clear();
  if (levelsParentObject)
    for (engine::GameObject* child : levelsParentObject->transform().children()) total_Levels.push_back(child->ref());
  if (selectedLevel_Prefs >= 0 && size_t(selectedLevel_Prefs) < total_Levels.size())
    totalLevels_Unlocker(selectedLevel_Prefs);
  else
    engine::log("SelectedLevel " + std::to_string(selectedLevel_Prefs) + " names no level object (the scene has " +
                std::to_string(total_Levels.size()) + ")");
  game::stored_settings::write(world().prefs(), game::stored_settings::showAds_backMM, 1);
}

void GamePlay_Script_Handler::update() {
  const engine::TouchInput& input = world().input();
  holdPlayerWhileClockWaits();
  // Enter, Space and the pad's A (it presses Space) close an objective panel,
  // as its OK and a tap on it do.
  if (objectivePanelUp() && (input.keyDown("Return") || input.keyDown("Space"))) okButton();
  // The back key pauses, and on the pause panel resumes (as in the first flow).
  if (input.keyDown("Escape")) paused_ ? resumeButton() : pauseButton();
}

// The animal waits while the level clock does (before the first objective and
// while an objective panel is up), so no ground is gained on a stopped clock.
// Set before the close key is read, so the Space that closes a panel does not
// also jump.
void GamePlay_Script_Handler::holdPlayerWhileClockWaits() {
  LevelMode_Handler* mode = returnLevelModelHandler();
  engine::GameObject* player = mode ? mode->Player.get() : nullptr;
  if (auto* motor = player ? player->getComponent<engine::StickMotor>() : nullptr)
    motor->controlEnabled = objectiveShown() && !objectivePanelUp();
}

bool GamePlay_Script_Handler::objectivePanelUp() const { return objectiveDialoug && objectiveDialoug->activeSelf(); }

void GamePlay_Script_Handler::totalLevels_Unlocker(int levelNumber) {
  setActive(total_Levels[size_t(levelNumber)], true);
}

// Uses the number read in awake, not the stored one, so it keeps naming the level in play after
// nextButton has written the following number. The result is null for a number out of range, an
// object that is gone or a level without the component.
LevelMode_Handler* GamePlay_Script_Handler::returnLevelModelHandler() const {
  if (selectedLevel_Prefs < 0 || size_t(selectedLevel_Prefs) >= total_Levels.size()) return nullptr;
  engine::GameObject* level = total_Levels[size_t(selectedLevel_Prefs)].get();
  return level ? level->getComponent<LevelMode_Handler>() : nullptr;
}

// ---- start of the level ------------------------------------------------------

engine::Sequence GamePlay_Script_Handler::loadingSequence() {
  setActive(loadingScreen, true);
  co_await engine::wait(kLoadingSeconds);
  setActive(loadingScreen, false);
  LevelMode_Handler* mode = returnLevelModelHandler();
  if (!mode) {
    showMissingLevel();
    co_return;
  }
  if (mode->hasCutScene) {
    hideAll_gpButtons();  // the cut scene plays without the HUD; the objective brings it back
    startSequence(mode->cutSceneInit());
    // Runs alongside the cut scene rather than after it, so both count from about the same moment.
    startSequence(showSkipButton(mode->cutSceneTime));
  } else {
    initLevelObjectives();
  }
}

void GamePlay_Script_Handler::showMissingLevel() {
  // A level number from an older or tampered store must not leave a dead
  // scene: say so and offer the way home (the panel's button calls homeButton).
  hideAll_gpButtons();
  std::string message = "Level " + std::to_string(selectedLevel_Prefs) + " is not part of this game.";
  engine::log(message);
  if (missingLevelText) missingLevelText->setText(message + " Go home and pick another level.");
  setActive(missingLevelPanel, true);
}

engine::Sequence GamePlay_Script_Handler::showSkipButton(float cutSceneTime) {
  // For an 8 s cut scene the button appears after 4 s and is taken away after 8 s. A skip in the
  // second half hides it through skipCutScene, and hiding it again at the end changes nothing.
  co_await engine::wait(cutSceneTime * 0.5f);
  // A cut scene skipped already needs no button; one that ends takes it away.
  LevelMode_Handler* mode = returnLevelModelHandler();
  if (!mode || mode->skipCutScene) co_return;
  setActive(skipButton, true);
  co_await engine::wait(cutSceneTime * 0.5f);
  setActive(skipButton, false);
}

void GamePlay_Script_Handler::skipCutScene() {
  LevelMode_Handler* mode = returnLevelModelHandler();
  if (!mode || mode->skipCutScene) return;
  // Raised before the event is called, so a repeated press returns early; CutSceneShot reads the
  // same flag and ends its shot on its next update.
  mode->skipCutScene = true;
  setActive(skipButton, false);
  mode->skipCutScene_Event();
}

void GamePlay_Script_Handler::initLevelObjectives() {
  LevelMode_Handler* mode = returnLevelModelHandler();
  if (!mode) return;
  // Once an outcome panel is open the controls stay hidden, even if an objective is requested
  // late.
  if (!level_Complete_fail_event) showAll_gpButtons();
  objectiveShown_ = true;
  setActive(objectiveDialoug, true);
  if (levelObjectives) levelObjectives->setText(mode->levelPrimaryObjectives);
}

void GamePlay_Script_Handler::setFailReason(std::string reason) {
  // The first outcome is final: a loss after it (or after a win) says nothing.
  if (outcomePending_ || level_Complete_fail_event) return;
  if (failReasonText) failReasonText->setText(reason);
  // The player learns why at once; the panel follows when its delay is up.
  if (failReasonBanner) {
    failReasonBanner->setText(std::move(reason));
    failReasonBanner->gameObject().setActive(true);
  }
}

void GamePlay_Script_Handler::initSecondaryObjectives(int temp) {
  LevelMode_Handler* mode = returnLevelModelHandler();
  if (!mode) return;
  // With three secondary objectives, 0 to 2 are accepted. KillCounter passes its count less one,
  // so a level with fewer tips than kills ends up here with a log line instead of reading past the
  // list.
  if (temp < 0 || size_t(temp) >= mode->levelSecondaryObjectives.size()) {
    engine::log("initSecondaryObjectives: the level has no secondary objective " + std::to_string(temp));
    return;
  }
  setActive(objectiveDialoug, true);
  if (levelObjectives) levelObjectives->setText(mode->levelSecondaryObjectives[size_t(temp)]);
}

// Closes the panel for primary and secondary objectives alike; the flag turns true on this
// confirmation and is not turned back by this class.
void GamePlay_Script_Handler::okButton() {
  showingPrimaryObjectives = true;
  setActive(objectiveDialoug, false);
}

// ---- pause and the buttons that leave --------------------------------------------

void GamePlay_Script_Handler::pauseButton() {
  if (paused_ || level_Complete_fail_event) return;
  paused_ = true;
  // The pause panel is never drawn over an objective: it goes (the Goal button brings it back).
  if (objectivePanelUp()) okButton();
  hideAll_gpButtons();
  setActive(pauseGame, true);
  if (SoundManager_Handler* sm = soundManager()) sm->stopMusic_Gameplay();
  pauseFreeze_ = startSequence(delayedAdCall_Pause());
}

void GamePlay_Script_Handler::resumeButton() {
  if (!paused_) return;
  paused_ = false;
  // Stopping comes before the scale is set; a freeze still waiting would otherwise strike after
  // the resume and leave the game standing with no pause panel.
  stopSequence(pauseFreeze_);
  // During the wait before an outcome panel the controls were hidden on purpose, so a resume must
  // not bring them back.
  if (!outcomePending_) showAll_gpButtons();
  world().setTimeScale(1);
  if (SoundManager_Handler* sm = soundManager()) sm->resumeMusic_Gameplay();
  setActive(pauseGame, false);
}

engine::Sequence GamePlay_Script_Handler::delayedAdCall_Pause() {
  co_await engine::wait(0.01f);  // given
  world().setTimeScale(kFrozenTimeScale);
}

engine::Sequence GamePlay_Script_Handler::delayedAdCall_Complete() {
  co_await engine::wait(0.01f);  // given
  world().setTimeScale(kFrozenTimeScale);
}

// The reloaded scene picks its level in awake from "SelectedLevel", so the same call serves a
// retry and, after nextButton has raised that number, the following level.
void GamePlay_Script_Handler::restartButton() {
  setActive(loadingScreen, true);
  world().loadScene(world().activeSceneIndex());
}

void GamePlay_Script_Handler::homeButton() {
  setActive(loadingScreen, true);
  world().loadScene(0);
}

void GamePlay_Script_Handler::nextButton() {
  world().setTimeScale(1);
  setActive(loadingScreen, true);
  if (selectedLevel_Prefs >= int(total_Levels.size()) - 1) {
    world().loadScene(0);
    return;
  }
  game::stored_settings::write(world().prefs(), game::stored_settings::SelectedLevel,
                               game::stored_settings::read(world().prefs(), game::stored_settings::SelectedLevel) + 1);
  restartButton();
}

void GamePlay_Script_Handler::buttonClickSound() {
  if (SoundManager_Handler* sm = soundManager()) sm->playButtonClickSound();
}

void GamePlay_Script_Handler::hideAll_gpButtons() {
  setActive(gp1, false);
  setActive(gp2, false);
  setActive(gp3, false);
}

void GamePlay_Script_Handler::showAll_gpButtons() {
  setActive(gp1, true);
  setActive(gp2, true);
  setActive(gp3, true);
}

// ---- outcome -----------------------------------------------------------------

void GamePlay_Script_Handler::callingDelayLevelComplete() { startSequence(delayLevelComplete_Fail(true)); }

void GamePlay_Script_Handler::callingDelayLevelFail() { startSequence(delayLevelComplete_Fail(false)); }

// Nothing stops a second report from starting a second wait. If a win at 10 s is followed by a
// loss at 12 s, the win's panel opens first and levelOutcome turns the loss away.
engine::Sequence GamePlay_Script_Handler::delayLevelComplete_Fail(bool temp) {
  // Stays set for the rest of this handler's life, which resumeButton relies on.
  outcomePending_ = true;
  hideAll_gpButtons();
  setActive(objectiveDialoug, false);  // no tip outlives the level's end
  co_await engine::wait(kOutcomeDelaySeconds);
  if (temp)
    levelComplete_EventCall();
  else
    levelFail_EventCall();
}

void GamePlay_Script_Handler::levelComplete_EventCall() { levelOutcome(true); }

void GamePlay_Script_Handler::levelFail_EventCall() { levelOutcome(false); }

void GamePlay_Script_Handler::levelOutcome(bool complete) {
  if (level_Complete_fail_event) return;  // the first outcome of a level is final
  level_Complete_fail_event = true;
  setActive(objectiveDialoug, false);
  if (failReasonBanner) failReasonBanner->gameObject().setActive(false);  // the panel says it now
  // Should the panel open in the moment before a pause freezes, it replaces the pause.
  if (paused_) {
    paused_ = false;
    stopSequence(pauseFreeze_);
    setActive(pauseGame, false);
  }
  setActive(complete ? levelComplete_Dialoug : levelFail_Dialoug, true);
  if (SoundManager_Handler* sm = soundManager()) {
    sm->stopMusic_Gameplay();
    if (complete)
      sm->playlevelCompleteSound();
    else
      sm->playlevelFailSound();
  }
  if (complete) {
    // Only winning the newest unlocked level opens the next one.
    int played = game::stored_settings::read(world().prefs(), game::stored_settings::SelectedLevel);
    int unlocked = game::stored_settings::read(world().prefs(), game::stored_settings::TotalLevel_Unlocked);
    if (played == unlocked)
      game::stored_settings::write(world().prefs(), game::stored_settings::TotalLevel_Unlocked, unlocked + 1);
  }
  showAds();
}

// What runs here is the delayed freeze behind the outcome panel, and the flag lets it start once
// only.
void GamePlay_Script_Handler::showAds() {
  if (displayAds_Event) return;
  displayAds_Event = true;
  startSequence(delayedAdCall_Complete());
}
