/*
 * Runs one level from set-up to outcome. awake() picks the stored level and animal, and start()
 * sets the goal and the opening text; after that the level moves between playing, paused, failed
 * and won through the flags paused_, failed_, won_ and successShown_. enterPause(), endPause(),
 * LevelFailed() and endFailure() change panels and time scale together with their flag, so the
 * three stay in agreement. Delayed steps are sequences, and those of a failure are kept so that a
 * revive can cancel them.
 */
#include "level/game_playz.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "ad_control/ad_controller.h"
#include "cosmetic/event_feedback.h"
#include "facts/balance_names.h"
#include "facts/game_tags.h"
#include "facts/given.h"
#include "facts/level_table.h"
#include "level/level_animal.h"
#include "level/level_manger.h"
#include "level/stored_settings.h"
#include "platform/components/animator.h"
#include "platform/input.h"
#include "platform/audio.h"
#include "platform/base/log.h"
#include "platform/npc/npc_controller.h"
#include "platform/reflection.h"
#include "platform/world.h"

// The strings are what callers outside C++ use; the focus-loss pause, for one, asks for
// "PauseLevel". A member can be renamed freely as long as its string stays.
void GamePlayz::reflect(engine::TypeBuilder<GamePlayz>& t) {
  t.field("Beach", &GamePlayz::Beach)
      .field("Villagejungle", &GamePlayz::Villagejungle)
      .field("countEnemies", &GamePlayz::countEnemies)
      .field("countenemiesText", &GamePlayz::countenemiesText)
      .field("currentScore", &GamePlayz::currentScore)
      .field("count", &GamePlayz::count)
      .field("pos", &GamePlayz::pos)
      .field("players", &GamePlayz::players)
      .field("playersTextures", &GamePlayz::playersTextures)
      .field("indexLevel", &GamePlayz::indexLevel)
      .field("_lvlScore", &GamePlayz::_lvlScore)
      .field("lvl_no", &GamePlayz::lvl_no)
      .field("playerId", &GamePlayz::playerId)
      .field("Level", &GamePlayz::Level)
      .field("targets", &GamePlayz::targets)
      .field("WinLevelUp", &GamePlayz::WinLevelUp)
      .field("WinFailed", &GamePlayz::WinFailed)
      .field("WinPause", &GamePlayz::WinPause)
      .field("RateUsPnl", &GamePlayz::RateUsPnl)
      .field("map", &GamePlayz::map)
      .field("Instructions", &GamePlayz::Instructions)
      .field("RevivePanel", &GamePlayz::RevivePanel)
      .field("mobileInput", &GamePlayz::mobileInput)
      .field("tutorial", &GamePlayz::tutorial)
      .field("Lowhpinstructions", &GamePlayz::Lowhpinstructions)
      .field("AttackBtn", &GamePlayz::AttackBtn)
      .field("LowhpinsTrigger", &GamePlayz::LowhpinsTrigger)
      .field("SuccessReward", &GamePlayz::SuccessReward)
      .field("FailReward", &GamePlayz::FailReward)
      .field("LevelInstruction", &GamePlayz::LevelInstruction)
      .field("LevelInstructionText", &GamePlayz::LevelInstructionText)
      .field("txt_totalSuccess", &GamePlayz::txt_totalSuccess)
      .field("txt_LvlUp", &GamePlayz::txt_LvlUp)
      .field("txt_totalFail", &GamePlayz::txt_totalFail)
      .field("txt_LvlFail", &GamePlayz::txt_LvlFail)
      .field("txt_FailReason", &GamePlayz::txt_FailReason)
      .field("ad", &GamePlayz::ad)
      .field("CurrentPlayer", &GamePlayz::CurrentPlayer)
      .field("tutorialActive", &GamePlayz::tutorialActive)
      .field("MarrowjawMesh", &GamePlayz::MarrowjawMesh)
      .field("MarrowjawTextures", &GamePlayz::MarrowjawTextures)
      .field("mmap", &GamePlayz::mmap)
      .field("Camera", &GamePlayz::Camera)
      .operation("LevelsInstructions", &GamePlayz::LevelsInstructions)
      .operation("CheckLevelSuccess", &GamePlayz::CheckLevelSuccess)
      .operation("TagPlayer", &GamePlayz::TagPlayer)
      .operation("LevelFailed", &GamePlayz::LevelFailed)
      .operation("OnPause", &GamePlayz::OnPause)
      .operation("PauseLevel", &GamePlayz::PauseLevel)
      .operation("OnResume", &GamePlayz::OnResume)
      .operation("OnReplay", &GamePlayz::OnReplay)
      .operation("HomeButton", &GamePlayz::HomeButton)
      .operation("HomeButtonSuccess", &GamePlayz::HomeButtonSuccess)
      .operation("nextLevel", &GamePlayz::nextLevel)
      .operation("RevivePlayer", &GamePlayz::RevivePlayer)
      .operation("videoWatched", &GamePlayz::videoWatched)
      .sequence("interstitialad", &GamePlayz::interstitialad)
      .sequence("LevelsInstructionsoff", &GamePlayz::LevelsInstructionsoff)
      .sequence("LevelSuccessTime", &GamePlayz::LevelSuccessTime)
      .sequence("TimescaleZero", &GamePlayz::TimescaleZero)
      .sequence("Showaddelayer", &GamePlayz::Showaddelayer);
}

// One handle for the whole process, not one per world: awake() overwrites it, so it refers to the
// controller that woke last.
engine::Ref<GamePlayz> GamePlayz::ins;

namespace {

// Why the failure panel is up: the only way to lose a level of this flow is
// running out of health.
constexpr const char* kOutOfHealth = "Out of health";
// A paid revive spends the level's own score, not any coins.
const std::string kTooFewCoins = std::string(game::balance_names::LevelScore) + " too low to revive: 1000 needed";

// Lets callers index scene-filled tables without checking first: a table of 3 gives an address for
// 0 to 2 and null for -1 or 3. The pointer leads into the vector itself, so it must not be kept
// across a change of that vector's size.
template <class T>
const T* entryAt(const std::vector<T>& table, int index) {
  return index >= 0 && size_t(index) < table.size() ? &table[size_t(index)] : nullptr;
}

void setText(const engine::Ref<engine::Text>& text, std::string value) {
  if (text) text->setText(std::move(value));
}

}  // namespace

// ---- set-up ------------------------------------------------------------------

void GamePlayz::awake() {
  ins = engine::Ref<GamePlayz>(this);
  count = true;
  indexLevel = chooseLevel();
  pId = game::stored_settings::read(world().prefs(), game::stored_settings::PlayerIndex);
  // Overwrites whatever the two reflected reward fields held before, so a different reward has to
  // be set here.
  SuccessReward = 500;  // given
  FailReward = 200;     // given
  reportUnsetReferences();

  // All groups go off before the chosen one goes on, so at most one of them is left switched on
  // whatever the scene saved. The other order would switch the chosen group off again.
  for (const engine::ObjectRef& group : Level) setActive(group, false);
  if (const engine::ObjectRef* group = entryAt(Level, levelSlot())) setActive(*group, true);

  const engine::ObjectRef* chosen = entryAt(players, chosenAnimal());
  CurrentPlayer = chosen ? *chosen : engine::ObjectRef();
  if (engine::GameObject* player = CurrentPlayer.get()) {
    player->setActive(true);
    if (const engine::ObjectRef* spawn = entryAt(pos, levelSlot()); spawn && *spawn) {
      player->transform().setPosition((*spawn)->transform().position());
      player->transform().setRotation((*spawn)->transform().rotation());
    }
  }
  if (mmap) mmap->setFollowTarget(CurrentPlayer.get());
  if (Camera) {
    Camera->target = CurrentPlayer;
    Camera->targetBody = CurrentPlayer;
  }

  // Leaves awake() altogether, so set-up that does not concern the attack button belongs above
  // this line.
  if (!AttackBtn) return;
  // Levels that offer the attack button also lock movement while attacking.
  if (game::level_table::attackButtonShownIn(indexLevel)) {
    AttackBtn->setActive(true);
    if (engine::GameObject* first = animal())
      if (AnimalAttack* attack = first->getComponent<AnimalAttack>()) attack->holdStillWhileAttacking();
  } else {
    AttackBtn->setActive(false);
  }
}

void GamePlayz::start() {
  LowhpinsTrigger = false;
  const int* goal = entryAt(targets, levelSlot());
  // A level without an entry gets goal 0, which CheckLevelSuccess() takes as already reached when
  // it is called.
  countEnemies = goal ? *goal : 0;
  setText(countenemiesText, std::to_string(countEnemies));
  _totalScore = game::stored_settings::read(world().prefs(), game::stored_settings::TotalScore);
  _lvlScore = 0;
  setText(LevelInstructionText, "");
  setActive(WinLevelUp, false);
  setActive(WinFailed, false);
  setActive(WinPause, false);
  LevelsInstructions();
  const engine::TextureRef* texture = entryAt(MarrowjawTextures, chosenTexture(chosenAnimal()));
  if (MarrowjawMesh && texture) MarrowjawMesh->material().mainTexture = *texture;
  game::given::log(game::stored_settings::read(world().prefs(), game::stored_settings::currentSelectedPlayer));
  startSequence(interstitialad());
}

void GamePlayz::LevelsInstructions() {
  if (!LevelInstructionText) return;
  LevelInstructionText->gameObject().setActive(true);
  const std::string* goalText = entryAt(LevelInstruction, levelSlot());
  LevelInstructionText->setText(goalText ? *goalText : std::string());
  startSequence(LevelsInstructionsoff());
}

engine::Sequence GamePlayz::LevelsInstructionsoff() {
  co_await engine::wait(4.5f);  // given
  if (LevelInstructionText) {
    LevelInstructionText->gameObject().setActive(false);
    LevelInstructionText->setText("");
  }
}

engine::Sequence GamePlayz::interstitialad() {
  co_await engine::wait(1.0f);  // given
  if (ADController* ads = ADController::instance(world())) ads->ShowInterstitial();
}

// Levels count from 1, so with 10 groups the stored values 1 to 10 are kept, while 0 and 11 are
// logged and become 1. The result is 1 even when Level is empty, which is why the groups are
// looked up through entryAt().
int GamePlayz::chooseLevel() {
  int stored = game::stored_settings::read(world().prefs(), game::stored_settings::CurrentLevel);
  int levels = int(Level.size());
  if (stored >= 1 && stored <= levels) return stored;
  engine::log("GamePlayz: stored level " + std::to_string(stored) + " is not one of the levels 1 to " +
              std::to_string(levels) + "; level 1 is played");
  return 1;
}

// Animals count from 0, unlike levels. awake() and start() both ask, so animalReported_ keeps a
// bad stored value from being logged twice. With no players at all the answer is still 0, which
// entryAt() turns into null.
int GamePlayz::chosenAnimal() {
  int stored = game::stored_settings::read(world().prefs(), game::stored_settings::currentSelectedPlayer);
  if (stored >= 0 && size_t(stored) < players.size()) return stored;
  if (!animalReported_) {
    animalReported_ = true;
    engine::log("GamePlayz: stored animal " + std::to_string(stored) + " is not one of the " +
                std::to_string(players.size()) + " animals; animal 0 is played");
  }
  return 0;
}

int GamePlayz::chosenTexture(int animal) {
  if (size_t(animal) < MarrowjawTextures.size()) return animal;
  if (!textureReported_) {
    textureReported_ = true;
    engine::log("GamePlayz: animal " + std::to_string(animal) + " has no texture among the " +
                std::to_string(MarrowjawTextures.size()) + "; texture 0 is used");
  }
  return 0;
}

void GamePlayz::reportUnsetReferences() {
  const std::string where = "GamePlayz on " + gameObject().path() + ": ";
  auto report = [&](bool missing, const std::string& what) {
    if (missing) engine::log(where + what + "; the steps that need it are skipped");
  };
  const std::string forLevel = " for level " + std::to_string(indexLevel);
  const engine::ObjectRef* spawn = entryAt(pos, levelSlot());
  report(!entryAt(Level, levelSlot()), "Level has no group" + forLevel);
  report(!spawn || !*spawn, "pos has no spawn point" + forLevel);
  report(!entryAt(targets, levelSlot()), "targets has no goal" + forLevel + " (goal 0)");
  report(!entryAt(LevelInstruction, levelSlot()), "LevelInstruction has no goal text" + forLevel);
  report(players.empty() || !players[0], "players has no element 0");
  // Each of these is reported by its field name.
  const std::pair<bool, const char*> unset[] = {
      {!countenemiesText, "countenemiesText"},
      {!WinLevelUp, "WinLevelUp"},
      {!WinFailed, "WinFailed"},
      {!WinPause, "WinPause"},
      {!map, "map"},
      {!mobileInput, "mobileInput"},
      {!Lowhpinstructions, "Lowhpinstructions"},
      {!LevelInstructionText, "LevelInstructionText"},
      {!txt_LvlUp, "txt_LvlUp"},
      {!txt_LvlFail, "txt_LvlFail"},
      {!MarrowjawMesh, "MarrowjawMesh"},
      {!mmap, "mmap"},
      {!Camera, "Camera"},
  };
  for (const auto& [missing, field] : unset) report(missing, std::string(field) + " is not set");
}

// Gives players[0], or null when the list is empty or that entry is unset. Health checks, tags,
// revives and the attack lock go through it, while the camera and the map follow CurrentPlayer.
engine::GameObject* GamePlayz::animal() const { return players.empty() ? nullptr : players[0].get(); }

AnimalHealth* GamePlayz::animalHealth() const {
  engine::GameObject* first = animal();
  return first ? first->getComponent<AnimalHealth>() : nullptr;
}

// ---- while playing --------------------------------------------------------------

void GamePlayz::update() {
  // Read before the health lookup, because the early return below would otherwise disable the back
  // key in a level without an animal.
  if (world().input().keyDown("Escape")) backPressed();
  AnimalHealth* health = animalHealth();
  if (!health) return;
  // LowhpinsTrigger remembers which side of 40 the health was on, so the panel is switched only on
  // a crossing: 41 to 40 shows it, 40 to 40.5 hides it, and 40 to 30 does nothing. The flag also
  // outlasts hideHints(), which lets resetPlayer() bring the warning back.
  if (health->health() <= 40.0f && !LowhpinsTrigger) {  // given
    setActive(Lowhpinstructions, true);
    LowhpinsTrigger = true;
  }
  if (health->health() > 40.0f && LowhpinsTrigger) {
    setActive(Lowhpinstructions, false);
    LowhpinsTrigger = false;
  }
}

// Judges the counter but takes no catch off it; that has to happen before the call. A value of -1
// is raised to 0 and wins, if the level is neither won nor failed.
void GamePlayz::CheckLevelSuccess() {
  // The counter stops at 0: catches after the goal count for nothing.
  countEnemies = std::max(countEnemies, 0);
  // A dead animal wins nothing: a goal met while the failure panel is up (a
  // wreck counting late, a bite already in flight) waits for a revive, and
  // the failure panel stays until then.
  if (countEnemies == 0 && !won_ && !failed_) {
    // Set before the 2 second delay of LevelSuccessTime(), not after it: from here on a second
    // call cannot start the success steps again, and LevelFailed() returns at once.
    won_ = true;
    count = false;
    startSequence(LevelSuccessTime());
  }
  setText(countenemiesText, std::to_string(countEnemies));
}

void GamePlayz::setControls(bool playing) {
  setActive(mobileInput, playing);
  if (map) map->setEnabled(playing);
}

void GamePlayz::hideHints() {
  // Hints belong to play: none shows through an outcome panel. A revive
  // brings the low-health warning back while it still holds.
  if (LevelInstructionText) LevelInstructionText->gameObject().setActive(false);
  setActive(Lowhpinstructions, false);
}

// ---- outcome ----------------------------------------------------------------------

engine::Sequence GamePlayz::LevelSuccessTime() {
  // The level can still be paused during this delay, because enterPause() tests successShown_ and
  // not won_. That is why a pause may have to be ended next.
  co_await engine::wait(2.0f);  // given
  endPause();                   // the success panel takes the pause panel's place
  successShown_ = true;
  if (engine::AudioSource* music = getComponent<engine::AudioSource>()) music->setEnabled(false);
  EventFeedback::announce(world(), GameEvent::Success);
  setControls(false);
  hideHints();
  setActive(WinLevelUp, true);
  setText(txt_LvlUp, std::to_string(SuccessReward));
  // What was won: the stars, kept in the progress by Next or Home; the
  // points are the level's own and no balance receives them.
  setText(txt_totalSuccess,
          "Next or Home keeps 3 stars for level " + std::to_string(indexLevel) + "; the points go to no balance");
  TagPlayer();
  startSequence(Showaddelayer());
}

// Takes the animal out of the hunt: its tag becomes Untagged and the NPC targets are cleared
// across the world. resetPlayer() is the step that gives the Player tag back.
void GamePlayz::TagPlayer() {
  if (engine::GameObject* first = animal()) first->setTag(game::tags::Untagged);
  engine::NpcController::clearAllTargets(world());
}

void GamePlayz::LevelFailed() {
  if (won_) return;  // the goal was reached: a death no longer fails the level
  endPause();
  // Failing again (a paid revive without the budget) starts the steps over.
  endFailure();
  // Set after endFailure(), which clears this flag and would otherwise cancel the new failure at
  // once.
  failed_ = true;
  world().setTimeScale(1.0f);
  if (engine::AudioSource* music = getComponent<engine::AudioSource>()) music->setEnabled(false);
  EventFeedback::announce(world(), GameEvent::Failure);
  setControls(false);
  hideHints();
  setActive(WinFailed, true);
  setText(txt_LvlFail, std::to_string(FailReward));
  setText(txt_FailReason, kOutOfHealth);
  // Both handles are kept for endFailure(). The video is asked for after 1 second and the paused
  // time scale is set after 2, so a revive at 1.5 seconds comes too late for the video but still
  // stops the slow-down.
  failureSlowdown_ = startSequence(TimescaleZero());
  failureVideo_ = startSequence(Showaddelayer());
}

// Undoes a failure and does nothing when there is none, so LevelFailed() and RevivePlayer() can
// call it without checking. The sequences have to be stopped here: left running, TimescaleZero()
// would put the paused time scale on a level in play.
void GamePlayz::endFailure() {
  if (!failed_) return;
  failed_ = false;
  stopSequence(failureSlowdown_);
  stopSequence(failureVideo_);
  setActive(WinFailed, false);
  world().setTimeScale(1.0f);
}

engine::Sequence GamePlayz::TimescaleZero() {
  co_await engine::wait(2.0f);  // given
  world().setTimeScale(kPausedTimeScale);
}

engine::Sequence GamePlayz::Showaddelayer() {
  co_await engine::wait(1.0f);  // given
  if (ADController* ads = ADController::instance(world())) ads->ShowVideoAd();
}

void GamePlayz::RevivePlayer(bool useCash) {
  float fraction = 0.4f;  // given
  if (useCash) {
    // Checked before anything is spent or revived: the early return leaves failed_ set, so the
    // level still counts as failed and no score is lost.
    if (currentScore < kPaidReviveCost) {
      // The panel's button hid the panel and resumed: put the failure back
      // as it was and say why, rather than fail the level over again.
      setActive(WinFailed, true);
      setControls(false);
      world().setTimeScale(kPausedTimeScale);
      setText(txt_FailReason, kTooFewCoins);
      return;
    }
    currentScore -= kPaidReviveCost;
    fraction = 0.7f;  // given
  }
  AnimalHealth* health = animalHealth();
  // With a full health of 100, the float product 100 * 0.7f rounds to exactly 70 and floor() keeps
  // 70. Held in double it would be about 69.999999, and floor() would give 69. Without a health
  // component the product is 0.
  float product = (health ? health->fullHealth() : 0.0f) * fraction;  // single precision, as the budget table says
  resetPlayer(int(std::floor(product)));
  // Has to run before the check below, because CheckLevelSuccess() does not win while failed_ is
  // set.
  endFailure();  // no slow-down or video still to come: the level plays on
  // The goal met while the animal lay dead is won now that it stands again.
  if (countEnemies <= 0) CheckLevelSuccess();
}

void GamePlayz::videoWatched() { RevivePlayer(false); }

void GamePlayz::resetPlayer(int hp) {
  if (map) map->setEnabled(true);
  engine::GameObject* first = animal();
  if (first) first->setTag(game::tags::Player);
  setActive(mobileInput, true);
  if (!first) return;
  first->setActive(true);
  if (AnimalHealth* health = first->getComponent<AnimalHealth>()) health->revive(float(hp));
  // Shown from the remembered flag; the next update() hides it again if the revived health is
  // above 40.
  setActive(Lowhpinstructions, LowhpinsTrigger);
  engine::Animator* animator = first->getComponent<engine::Animator>();
  if (!animator) animator = first->getComponentInChildren<engine::Animator>(true);
  if (animator) animator->setBool("Revive", true);
  EventFeedback::announce(world(), GameEvent::Revive);
}

// ---- in-level controls --------------------------------------------------------

void GamePlayz::OnPause() {
  // The video is asked for only when the pause took effect, so pressing pause over an outcome
  // panel asks for none.
  if (!enterPause()) return;
  if (ADController* ads = ADController::instance(world())) ads->ShowVideoAd();
}

void GamePlayz::backPressed() {
  // Back (Escape, gamepad Start) pauses a running level, and on the pause
  // panel resumes it; over an outcome panel PauseLevel does nothing.
  if (isPaused())
    OnResume();
  else
    PauseLevel();
}

void GamePlayz::PauseLevel() { enterPause(); }

// Refuses when the level is already paused or an outcome panel is up, and tells the caller so. The
// refusal keeps paused_ from being set while failed_ is, so OnResume() does nothing over the
// failure panel.
bool GamePlayz::enterPause() {
  if (paused_ || successShown_ || failed_) return false;
  paused_ = true;
  setActive(WinPause, true);
  setControls(false);
  world().setTimeScale(kPausedTimeScale);
  return true;
}

void GamePlayz::OnResume() {
  if (!paused_) return;
  endPause();
  setControls(true);
}

// Does not switch the controls back on: OnResume() does that itself, while LevelSuccessTime() and
// LevelFailed() go on to keep them off.
void GamePlayz::endPause() {
  if (!paused_) return;
  paused_ = false;
  setActive(WinPause, false);
  world().setTimeScale(1.0f);
}

void GamePlayz::OnReplay() {
  game::given::log("replay");
  world().loadScene(world().activeSceneName());
  // The load happens at the end of the frame; what carries over is the time scale.
  setControls(true);
  world().setTimeScale(1.0f);
}

// Goes to scene 0 without recording the level; HomeButtonSuccess() is the way home that records it
// first.
void GamePlayz::HomeButton() { world().loadScene(0); }

void GamePlayz::HomeButtonSuccess() { recordLevelAndLoad("MainMenu"); }

void GamePlayz::nextLevel() { recordLevelAndLoad("LevelSelect"); }

void GamePlayz::recordLevelAndLoad(const char* scene) {
  // LevelCompleted asks for the level to be reloaded; the request made after
  // it wins, so the player arrives in `scene`.
  if (LevelManger* progress = LevelManger::ins.get()) {
    progress->LevelCompleted(3);
  } else {
    engine::log(
        "GamePlayz: no progress component (the level was not started from the level list); the level is not recorded");
  }
  world().loadScene(scene);
}
