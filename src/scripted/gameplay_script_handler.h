#pragma once
// GamePlay_Script_Handler: runs the scripted level scene. Activates the level
// object named by "SelectedLevel" under the level parent, covers the start
// with a loading screen, then plays the level's cut scene (skip button at half
// its time) or shows its objective; offers pause, resume, restart, home and
// next; answers Escape with pause; and opens the complete or fail panel 4 s
// after the level reports its outcome, unlocking the next level on a win.
//
// Pause and resume pair up however they are pressed: a pause while paused
// changes nothing (no second freeze), a resume ends the pending freeze and
// does nothing when not paused. The first outcome panel is final: it takes
// no pause, and no later outcome brings a sound, panel or freeze.
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/components/render_model.h"
#include "platform/components/ui.h"
#include "platform/minimap/minimap_controller.h"
#include "platform/reflection_types.h"

class LevelMode_Handler;

class GamePlay_Script_Handler : public engine::Component {  // given
 public:
  static void reflect(engine::TypeBuilder<GamePlay_Script_Handler>& t);

  engine::ObjectRef loadingScreen;
  engine::ObjectRef gp1;
  engine::ObjectRef gp2;
  engine::ObjectRef gp3;
  engine::ObjectRef pauseGame;
  engine::ObjectRef levelFail_Dialoug;      // given: spelt so
  engine::ObjectRef levelComplete_Dialoug;  // given: spelt so
  engine::ObjectRef objectiveDialoug;       // given: spelt so
  engine::Ref<engine::Text> levelObjectives;
  engine::ObjectRef levelsParentObject;
  std::vector<engine::ObjectRef> total_Levels;  // given
  engine::ObjectRef skipButton;
  bool level_Complete_fail_event = false;
  bool displayAds_Event = false;
  bool levelComplete_test = false;
  bool levelFail_test = false;
  bool showingPrimaryObjectives = false;
  /// Says on the fail panel why the level was lost (set by setFailReason).
  engine::Ref<engine::Text> failReasonText;
  /// Says it on the HUD the moment the level is lost, until the fail panel
  /// opens (may be unset).
  engine::Ref<engine::Text> failReasonBanner;
  int selectedLevel_Prefs = 1;  // given
  int levelUnlocked_Prefs = 1;
  /// The live flow handler; empty once it was destroyed.
  static engine::Ref<GamePlay_Script_Handler> gsh;
  std::vector<engine::TemplateRef> Players;
  engine::ObjectRef BloodParticles;
  engine::Ref<engine::Camera> MyCam;
  engine::Ref<engine::MinimapController> MMCam;
  /// Shown instead of a level when "SelectedLevel" names no level object.
  engine::ObjectRef missingLevelPanel;
  engine::Ref<engine::Text> missingLevelText;

  /// Pauses: controls hidden, pause panel shown, music stopped, game frozen a
  /// moment later. Nothing when already paused or an outcome panel is open.
  void pauseButton();
  /// Resumes at time scale 1 with the music restarted; nothing when not paused.
  void resumeButton();
  /// True while the pause panel is up.
  bool isPaused() const { return paused_; }
  /// Reloads this scene.
  void restartButton();
  /// Loads build index 0.
  void homeButton();
  /// Next level: the following level object, or build index 0 after the last one.
  void nextButton();
  /// Confirms the objective panel.
  void okButton();
  /// Skips the cut scene: the primary objective shows at once.
  void skipCutScene();
  /// The button click sound, when a sound manager exists.
  void buttonClickSound();
  /// Starts the 4-second outcome sequence with success.
  void callingDelayLevelComplete();
  /// Starts the 4-second outcome sequence with failure.
  void callingDelayLevelFail();
  /// Opens the complete panel (once per level, complete or fail).
  void levelComplete_EventCall();
  /// Opens the fail panel (once per level, complete or fail).
  void levelFail_EventCall();
  /// Shows the objective panel with the level's primary objective.
  void initLevelObjectives();
  /// The reason the fail panel gives ("Time is up"); the level's events set
  /// it before they report the failure.
  void setFailReason(std::string reason);
  /// True once the level's objective has been shown: the level's clock runs from then on.
  bool objectiveShown() const { return objectiveShown_; }
  /// True while an objective panel (primary or secondary) is up: the level's clock waits.
  bool objectivePanelUp() const;
  /// Shows the objective panel with the level's secondary objective `temp`.
  void initSecondaryObjectives(int temp);
  /// Hides the three groups of in-level controls.
  void hideAll_gpButtons();
  /// Shows the three groups of in-level controls.
  void showAll_gpButtons();
  /// The level mode of the level being played, or null when there is none.
  LevelMode_Handler* returnLevelModelHandler() const;  // given: Model, not Mode

  /// The outcome sequence: controls hidden, 4 s, then the panel.
  engine::Sequence delayLevelComplete_Fail(bool temp);  // given

  void awake() override;
  void update() override;

 private:
  void totalLevels_Unlocker(int levelNumber);  // given
  void showAds();
  void levelOutcome(bool complete);
  void showMissingLevel();
  void holdPlayerWhileClockWaits();
  engine::Sequence loadingSequence();
  engine::Sequence showSkipButton(float cutSceneTime);
  engine::Sequence delayedAdCall_Pause();
  engine::Sequence delayedAdCall_Complete();

  bool paused_ = false;
  bool outcomePending_ = false;  // an outcome sequence keeps the controls hidden
  engine::SequenceId pauseFreeze_;
  bool objectiveShown_ = false;
};
