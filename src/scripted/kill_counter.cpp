#include "scripted/kill_counter.h"

#include "platform/log.h"

void KillCounter::reflect(engine::TypeBuilder<KillCounter>& t) {
  t.field("levelMode", &KillCounter::levelMode)
      .field("amount", &KillCounter::amount)
      .field("progressText", &KillCounter::progressText)
      .field("progressLabel", &KillCounter::progressLabel)
      .field("onAllCounted", &KillCounter::onAllCounted)
      .operation("countKill", &KillCounter::countKill);
}
PREDATOR_COMPONENT(KillCounter);

void KillCounter::start() { showProgress(); }

void KillCounter::countKill() {
  LevelMode_Handler* mode = levelMode.get();
  if (!mode) {
    engine::log("KillCounter on \"" + gameObject().name() + "\": levelMode is not set");
    return;
  }
  bool wasMet = mode->EnemiesToBeKilled >= mode->TotalEnemies;
  mode->EnemiesToBeKilled += amount;
  showProgress();
  if (!wasMet && mode->EnemiesToBeKilled >= mode->TotalEnemies) onAllCounted.invoke();
}

void KillCounter::showProgress() {
  LevelMode_Handler* mode = levelMode.get();
  if (!mode || !progressText) return;
  progressText->setText(progressLabel + " " + std::to_string(mode->EnemiesToBeKilled) + "/" +
                        std::to_string(mode->TotalEnemies));
}
