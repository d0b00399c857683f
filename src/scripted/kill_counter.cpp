/*
 * Adds to a kill count kept in the level mode rather than here, so counters that point at the same
 * level mode share one total. A call updates the count first, then the label, the feedback cue,
 * the tip and finally the completion event.
 */
#include "scripted/kill_counter.h"

#include "cosmetic/event_feedback.h"
#include "platform/base/log.h"
#include "platform/reflection.h"
#include "scripted/gameplay_script_handler.h"

void KillCounter::reflect(engine::TypeBuilder<KillCounter>& t) {
  t.field("levelMode", &KillCounter::levelMode)
      .field("amount", &KillCounter::amount)
      .field("progressText", &KillCounter::progressText)
      .field("progressLabel", &KillCounter::progressLabel)
      .field("onAllCounted", &KillCounter::onAllCounted)
      .field("tipPerCount", &KillCounter::tipPerCount)
      .field("feedback", &KillCounter::feedback)
      .operation("countKill", &KillCounter::countKill);
}

void KillCounter::start() { showProgress(); }

void KillCounter::countKill() {
  LevelMode_Handler* mode = levelMode.get();
  if (!mode) {
    engine::log("KillCounter on \"" + gameObject().name() + "\": levelMode is not set");
    return;
  }
  // Taken before the addition so that onAllCounted fires only on the crossing: with a total of 3
  // and amount 1, the third call goes from false to true, and a fourth finds it already met.
  bool wasMet = mode->EnemiesToBeKilled >= mode->TotalEnemies;
  mode->EnemiesToBeKilled += amount;
  showProgress();
  if (!feedback.empty()) {
    if (const EventCue* cue = cueNamed(feedback))
      EventFeedback::announce(world(), cue->event);
    else
      engine::log("KillCounter on \"" + gameObject().name() + "\": no feedback called \"" + feedback + "\"");
  }
  bool met = mode->EnemiesToBeKilled >= mode->TotalEnemies;
  // Counts 1 and 2 of 3 show secondary objectives 0 and 1; the third meets the total and shows
  // none.
  if (tipPerCount && !met && mode->EnemiesToBeKilled > 0)
    if (GamePlay_Script_Handler* flow = GamePlay_Script_Handler::gsh.get())
      flow->initSecondaryObjectives(mode->EnemiesToBeKilled - 1);
  if (!wasMet && met) onAllCounted.invoke();
}

void KillCounter::showProgress() {
  LevelMode_Handler* mode = levelMode.get();
  if (!mode || !progressText) return;
  progressText->setText(progressLabel + " " + std::to_string(mode->EnemiesToBeKilled) + "/" +
                        std::to_string(mode->TotalEnemies));
}
