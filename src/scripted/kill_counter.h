#pragma once
// KillCounter: the scripted levels' scene logic for win tests. Each call of
// countKill raises the level mode's `EnemiesToBeKilled` (the same event then
// calls LevelMode_Handler.CheckWinStatus), shows "<label> n/total" and, once
// the count is met, invokes `onAllCounted` (to stop the level's timer).
// With `tipPerCount` each count short of the total shows its own tip.
#include <string>

#include "platform/component.h"
#include "platform/components/ui.h"
#include "platform/reflection_types.h"
#include "scripted/level_mode_handler.h"

class KillCounter : public engine::Component {
 public:
  static void reflect(engine::TypeBuilder<KillCounter>& t);

  engine::Ref<LevelMode_Handler> levelMode;
  /// How much one call counts.
  int amount = 1;
  engine::Ref<engine::Text> progressText;
  std::string progressLabel;
  engine::EventList onAllCounted;
  /// Show the level's secondary objective n-1 after the n-th count short of
  /// the total, so each tip matches the count ("Two more rings to go" at 1/3).
  bool tipPerCount = false;
  /// Short name of the feedback cue each count plays and shows ("step",
  /// "kill", "wreck", "catch"; see cosmetic/event_feedback.h); empty for none.
  std::string feedback;

  /// Adds `amount` to the level mode's EnemiesToBeKilled.
  void countKill();

  void start() override;

 private:
  void showProgress();
};
