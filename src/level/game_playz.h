#pragma once
// GamePlayz: the level controller of the "GamePlay" scene.
//
//   Set-up      creation: the chosen level's group, the chosen animal at its
//               spawn point followed by camera and minimap, the attack button;
//               first frame: goal counter, goal text for 4.5 s, panels hidden,
//               the animal's texture, an interstitial 1 s in
//   Goal        CheckLevelSuccess after each counted catch; success 2 s after
//               the counter reaches 0
//   Outcome     LevelFailed on death; RevivePlayer / videoWatched; pause,
//               resume, replay, home, next; the back key (Escape, gamepad
//               Start) pauses a running level and resumes a paused one
//   Hint        the low-health hint while health is at or below 40
//
// One outcome per level run: once the counter reaches 0 (it stops there) the
// level is won, and a later death neither fails it nor shows the failure
// panel; the success panel and its video come once. A dead animal wins
// nothing: the failure panel stays up until a revive or the player leaves,
// and a goal met meanwhile wins only once the animal is revived. A revive ends the
// failure's pending slow-down and video and plays on at full speed. Pause
// and resume pair up however often they are pressed: a second pause changes
// nothing, a resume without a pause does nothing, and an open outcome panel
// takes no pause.
//
// Health, the "Player" tag, the attack flag and revival act on element 0 of
// `players`; activation, placement, camera and minimap on the chosen animal.
//
// Out-of-range stored choices never crash: a level number outside the level
// table plays level 1, an animal index outside `players` plays animal 0, a
// texture index outside `MarrowjawTextures` uses texture 0; each is logged
// once. Scene references left unset are reported once when the level starts,
// and the steps that need them are skipped.
#include <string>
#include <vector>

#include "platform/cameras/orbit_camera.h"
#include "platform/component.h"
#include "platform/components/render_model.h"
#include "platform/components/ui.h"
#include "platform/minimap/minimap_controller.h"
#include "platform/reflection_types.h"
#include "platform/sequence.h"

class AnimalHealth;

class GamePlayz : public engine::Component {  // given
 public:
  static void reflect(engine::TypeBuilder<GamePlayz>& t);

  /// Time scale of a paused or failed level: tiny, never 0.
  static constexpr float kPausedTimeScale = 0.0003f;  // given
  /// Budget a paid revive takes from `currentScore`.
  static constexpr int kPaidReviveCost = 1000;  // given

  engine::ObjectRef Beach;
  engine::ObjectRef Villagejungle;  // given
  /// Catches still needed to finish the level.
  int countEnemies = 0;
  engine::Ref<engine::Text> countenemiesText;  // given
  /// Budget from which a paid revive takes 1000.
  int currentScore = 0;
  /// True until the goal is reached.
  bool count = false;  // given: a flag, not a count
  std::vector<engine::ObjectRef> pos;
  std::vector<engine::ObjectRef> players;
  std::vector<engine::TextureRef> playersTextures;
  /// The level number being played (1-based).
  int indexLevel = 0;
  int _lvlScore = 0;  // given
  int lvl_no = 1;     // given
  int playerId = 1;
  std::vector<engine::ObjectRef> Level;
  std::vector<int> targets;
  engine::ObjectRef WinLevelUp;
  engine::ObjectRef WinFailed;
  engine::ObjectRef WinPause;
  engine::ObjectRef RateUsPnl;
  engine::Ref<engine::Canvas> map;
  engine::ObjectRef Instructions;
  engine::ObjectRef RevivePanel;
  engine::ObjectRef mobileInput;
  engine::ObjectRef tutorial;
  engine::ObjectRef Lowhpinstructions;  // given
  /// The on-screen attack button; may be left unset.
  engine::ObjectRef AttackBtn;
  bool LowhpinsTrigger = false;  // given
  int SuccessReward = 0;
  int FailReward = 0;
  std::vector<std::string> LevelInstruction;
  engine::Ref<engine::Text> LevelInstructionText;
  engine::Ref<engine::Text> txt_totalSuccess;
  engine::Ref<engine::Text> txt_LvlUp;
  engine::Ref<engine::Text> txt_totalFail;
  engine::Ref<engine::Text> txt_LvlFail;
  /// Says on the failure panel why the level was lost, or why a revive was refused.
  engine::Ref<engine::Text> txt_FailReason;
  /// The most recently created level controller.
  static engine::Ref<GamePlayz> ins;
  bool ad = false;
  /// The chosen animal, as activated and placed.
  engine::ObjectRef CurrentPlayer;
  int tutorialActive = 0;
  engine::Ref<engine::MeshRenderer> MarrowjawMesh;
  std::vector<engine::TextureRef> MarrowjawTextures;
  engine::Ref<engine::MinimapController> mmap;
  engine::Ref<engine::OrbitCamera> Camera;

  /// Shows the level's goal text and hides it again 4.5 s later.
  void LevelsInstructions();
  /// Success test after the counter was lowered: the counter stops at 0, and
  /// the first time it is there the success sequence starts. Refreshes the text.
  void CheckLevelSuccess();
  /// Untags the animal and makes every agent drop its target.
  void TagPlayer();
  /// Failure panel, a video 1 s later, time scale 0.0003 after 2 s; nothing
  /// once the level is won. Failing again starts these steps over at full speed.
  void LevelFailed();
  /// Pause panel, time scale 0.0003, a video at once (the pause button).
  void OnPause();
  /// Pause panel and time scale 0.0003 without an advert (losing focus, the
  /// back key). Nothing when already paused or an outcome panel is open.
  void PauseLevel();
  /// Back to playing at time scale 1; nothing when the level is not paused.
  void OnResume();
  /// True while the pause panel is up.
  bool isPaused() const { return paused_; }
  /// The back key (Escape, gamepad Start): pauses a running level, resumes a paused one.
  void backPressed();
  /// Loads the level again at time scale 1.
  void OnReplay();
  /// Loads the scene of build index 0; the time scale stays as it is.
  void HomeButton();
  /// Records the level with 3 stars and loads "MainMenu".
  void HomeButtonSuccess();
  /// Records the level with 3 stars and loads "LevelSelect".
  void nextLevel();
  /// Paid (1000 of `currentScore`, 70% health) or free (40% health) revive;
  /// a paid revive without the budget leaves the failure panel up and says so.
  void RevivePlayer(bool useCash);
  /// Free revive after a watched video.
  void videoWatched();

  engine::Sequence interstitialad();         // given
  engine::Sequence LevelsInstructionsoff();  // given
  engine::Sequence LevelSuccessTime();
  engine::Sequence TimescaleZero();
  engine::Sequence Showaddelayer();  // given

  void awake() override;
  void start() override;
  void update() override;

 private:
  void resetPlayer(int hp);
  bool enterPause();
  void endPause();
  void endFailure();
  void recordLevelAndLoad(const char* scene);
  void reportUnsetReferences();
  int chooseLevel();
  int chosenAnimal();
  int chosenTexture(int animal);
  int levelSlot() const { return indexLevel - 1; }
  engine::GameObject* animal() const;
  AnimalHealth* animalHealth() const;  // of element 0 of `players`, or null
  void setControls(bool playing);
  void hideHints();

  bool isComplete = false;
  int pId = 0;
  int _totalScore = 0;
  bool animalReported_ = false;
  bool textureReported_ = false;
  bool won_ = false;           // the counter reached 0: this run is won, whatever follows
  bool successShown_ = false;  // the success panel is up
  bool failed_ = false;        // the failure panel is up (until a revive or the goal)
  bool paused_ = false;
  engine::SequenceId failureSlowdown_, failureVideo_;
};
