/*
 * Shows what the network holds for the main-menu placement, then asks for a refill; the log line
 * is written without checking whether an advert appeared.
 */
#include "ad_control/cached_interstitial.h"

#include <string>

#include "platform/ad_services/ads.h"
#include "platform/base/log.h"
#include "platform/services/services.h"
#include "platform/world.h"

void showCachedMainMenuInterstitial(engine::World& world) {
  engine::InterstitialNetwork& network = world.services().get<engine::AdServices>().network();
  network.showInterstitial(engine::kMainMenuPlacement);
  network.cacheInterstitial(engine::kMainMenuPlacement);
  engine::log("Interstitial network: show and cache \"" + std::string(engine::kMainMenuPlacement) + "\"");
}
