/*
 * Both panels schedule their object's removal once, in start(); loadingPanel first restores normal
 * time, so a pause does not hold up its countdown.
 */
#include "cosmetic/loading_panels.h"

#include "platform/reflection.h"
#include "platform/world.h"

void loadingPanel::reflect(engine::TypeBuilder<loadingPanel>&) {}

void loadingPanel::start() {
  world().setTimeScale(1);
  world().destroy(gameObject(), kLoadingPanelSeconds);
}

void loadingPnl::reflect(engine::TypeBuilder<loadingPnl>&) {}

void loadingPnl::start() { world().destroy(gameObject(), kLoadingPanelSeconds); }
