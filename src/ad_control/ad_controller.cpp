#include "ad_control/ad_controller.h"

#include <optional>

#include "facts/given.h"
#include "platform/ad_services/ads.h"
#include "platform/base/log.h"
#include "platform/reflection.h"
#include "platform/services/services.h"
#include "platform/world.h"

void ADController::reflect(engine::TypeBuilder<ADController>& t) {
  t.field("appId", &ADController::appId)
      .field("interstitialUnitID", &ADController::interstitialUnitID)
      .field("videoAdID", &ADController::videoAdID)
      .operation("ShowInterstitial", &ADController::ShowInterstitial)
      .operation("ShowVideoAd", &ADController::ShowVideoAd);
}

ADController::LivePerWorld ADController::_instance;

ADController* ADController::LivePerWorld::of(const engine::World& world) const {
  for (const engine::Ref<ADController>& c : live_)
    if (c && &c->world() == &world) return c.get();
  return nullptr;
}

void ADController::LivePerWorld::set(ADController& controller) {
  std::erase_if(live_, [&](const engine::Ref<ADController>& c) { return !c || &c->world() == &controller.world(); });
  live_.emplace_back(&controller);
}

ADController* ADController::instance(engine::World& world) {
  if (ADController* live = _instance.of(world)) return live;
  ADController* found = world.findObjectOfType<ADController>();
  if (!found) {
    // The game opened without the main menu (a level started directly):
    // there is nobody to show adverts, and the game goes on without them.
    engine::log("ADController: no ad controller in any scene; the advert is skipped");
    return nullptr;
  }
  _instance.set(*found);
  world.dontDestroyOnLoad(found->gameObject());
  return found;
}

void ADController::awake() {
  ADController* live = _instance.of(world());
  if (!live) {
    _instance.set(*this);
    world().dontDestroyOnLoad(gameObject());
  } else if (live != this) {
    world().destroy(gameObject());
  }
}

void ADController::start() {
  // A copy waits for the end of the frame to be removed; it must not start
  // the services a second time meanwhile.
  if (_instance.of(world()) != this) return;
  engine::AdServices& services = world().services().get<engine::AdServices>();
  services.videos().initialize(videoAdID, false);
  services.interstitials().initialize(appId);
  RequestInterstitial();
}

void ADController::RequestInterstitial() {
  // The previous handle is dropped, not destroyed: an ad on screen finishes.
  interstitial = world().services().get<engine::AdServices>().interstitials().create(interstitialUnitID);
  interstitial->load(engine::AdRequest::defaults());
}

void ADController::ShowInterstitial() {
  if (interstitial && interstitial->isLoaded()) {
    interstitial->show();
    RequestInterstitial();  // the next one loads while this one is on screen
  } else {
    ShowVideoAd();
  }
}

void ADController::ShowVideoAd() { ShowVideo(""); }

void ADController::ShowRewardedVideo(const std::string& placement,
                                     std::function<void(engine::VideoOutcome)> onOutcome) {
  ShowVideo(placement, std::move(onOutcome));
}

void ADController::ShowVideo(const std::string& zone, std::function<void(engine::VideoOutcome)> onOutcome) {
  std::optional<std::string_view> placement;
  if (!zone.empty()) placement = zone;
  engine::VideoService& videos = world().services().get<engine::AdServices>().videos();
  if (!videos.isReady(placement)) {
    // A rewarded request is answered at once, with a line saying why nothing is credited.
    if (onOutcome) {
      engine::log("Rewarded video not ready; no reward");
      onOutcome(engine::VideoOutcome::Failed);
    }
    return;
  }
  engine::ShowOptions options;
  options.resultCallback = [onOutcome = std::move(onOutcome)](engine::VideoOutcome result) {
    AdCallbackhandler(result);
    if (onOutcome) onOutcome(result);
  };
  videos.show(placement, std::move(options));
}

void ADController::AdCallbackhandler(engine::VideoOutcome result) {
  switch (result) {
    case engine::VideoOutcome::Failed:
      game::given::log("I swear this has never happened to me before");
      break;
    case engine::VideoOutcome::Skipped:
      game::given::log("Ad skipped. Son, I am dissapointed in you");
      break;
    case engine::VideoOutcome::Finished:
      game::given::log("Ad Finished. Rewarding player...");
      break;
  }
}
