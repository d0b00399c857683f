#pragma once
// LevelTimer: the scripted levels' time limit. Counts down scaled time from
// `seconds` while its object is active (a paused level freezes it), from the
// moment the flow handler has shown the level's objective on; shows
// the rest as m:ss, and invokes `onTimeUp` once when it runs out (wired to
// the flow handler's callingDelayLevelFail).
#include "platform/component.h"
#include "platform/components/ui.h"
#include "platform/reflection_types.h"

class LevelTimer : public engine::Component {
 public:
  static void reflect(engine::TypeBuilder<LevelTimer>& t);

  float seconds = 120;
  engine::Ref<engine::Text> timerText;
  engine::EventList onTimeUp;
  /// Seconds left; stops at 0.
  float remaining() const { return remaining_; }
  /// Stops the count without firing (the level was won).
  void stopTimer();

  void start() override;
  void update() override;

  /// "m:ss" of a number of seconds, rounded up.
  static std::string clockText(float seconds);

 private:
  float remaining_ = 0;
  bool running_ = false;
};
