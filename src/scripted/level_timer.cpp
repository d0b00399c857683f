#include "scripted/level_timer.h"

#include <cmath>
#include <cstdio>

#include "platform/reflection.h"
#include "platform/world.h"
#include "scripted/gameplay_script_handler.h"

void LevelTimer::reflect(engine::TypeBuilder<LevelTimer>& t) {
  t.field("seconds", &LevelTimer::seconds)
      .field("timerText", &LevelTimer::timerText)
      .field("onTimeUp", &LevelTimer::onTimeUp)
      .operation("stopTimer", &LevelTimer::stopTimer);
}

// Rounding up keeps 0:00 for the moment time is really out: 59.2 gives 60 and "1:00", 0.01 gives
// "0:01".
std::string LevelTimer::clockText(float seconds) {
  int total = seconds > 0 ? int(std::ceil(seconds)) : 0;
  char text[16];
  std::snprintf(text, sizeof text, "%d:%02d", total / 60, total % 60);
  return text;
}

void LevelTimer::start() {
  remaining_ = seconds;
  running_ = true;
  if (timerText) timerText->setText(clockText(remaining_));
}

void LevelTimer::stopTimer() { running_ = false; }

void LevelTimer::update() {
  if (!running_) return;
  // The clock starts with the objective, not during the loading screen or cut
  // scene, and waits while an objective panel is up to be read.
  if (GamePlay_Script_Handler* flow = GamePlay_Script_Handler::gsh.get();
      flow && (!flow->objectiveShown() || flow->objectivePanelUp()))
    return;
  remaining_ = std::max(0.0f, remaining_ - world().time().deltaTime);
  if (timerText) timerText->setText(clockText(remaining_));
  if (remaining_ > 0) return;
  running_ = false;
  onTimeUp.invoke();
}
