/*
 * Holds the loading screen for kSeconds in a sequence, then opens the level scene. start()
 * launches the sequence by its registered name, so the string there must match the one in
 * reflect().
 */
#include "level/loading.h"

#include "level/stored_settings.h"
#include "platform/base/log.h"
#include "platform/reflection.h"
#include "platform/world.h"

void Loading::reflect(engine::TypeBuilder<Loading>& t) {
  t.field("levelNo", &Loading::levelNo).field("slider", &Loading::slider).field("trig", &Loading::trig);
  t.sequence("StartLoading", &Loading::StartLoading);
}

void Loading::start() {
  levelNo = game::stored_settings::read(world().prefs(), game::stored_settings::CurrentLevel);
  if (!startSequence("StartLoading")) engine::log("Loading: no sequence StartLoading");
}

engine::Sequence Loading::StartLoading() {
  co_await engine::wait(kSeconds);
  world().loadScene("GamePlay");
}
