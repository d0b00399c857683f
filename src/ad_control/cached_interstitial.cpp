#include "ad_control/cached_interstitial.h"

#include <string>

#include "platform/ad_services/ads.h"
#include "platform/log.h"

void showCachedMainMenuInterstitial(engine::AdServices& ads) {
  engine::InterstitialNetwork& network = ads.network();
  network.showInterstitial(engine::kMainMenuPlacement);
  network.cacheInterstitial(engine::kMainMenuPlacement);
  engine::log("Interstitial network: show and cache \"" + std::string(engine::kMainMenuPlacement) + "\"");
}
