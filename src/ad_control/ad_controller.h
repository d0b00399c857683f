#pragma once
// ADController: the one component in front of the interstitial and video
// services. It starts both services once, keeps one interstitial loaded
// ahead, and shows an interstitial (or, when none is loaded, a video) or a
// video when the game asks. Every request is fire-and-forget: a video's
// outcome only writes a debug line and credits nothing.
//
// The controller survives scene loads; copies in later scenes remove
// themselves before they touch the services. Callers reach it through
// instance(world): each world has its own, also when worlds share their
// services. The ids are editor values of the scene (ad_controller.json).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ad_services/ad_services.h"
#include "platform/component.h"
#include "platform/reflection_types.h"

class ADController : public engine::Component {
 public:
  static void reflect(engine::TypeBuilder<ADController>& t);

  /// The live controller of `world`, found in its scene when none is
  /// registered yet; null (with a log line) when no scene holds one.
  static ADController* instance(engine::World& world);

  /// Shows the loaded interstitial and starts loading the next one; with none
  /// loaded, asks for a video instead.
  void ShowInterstitial();
  /// Shows a video of the service's default placement, if one is ready.
  void ShowVideoAd();
  /// Shows a rewarded video (empty placement = the default one) and hands its
  /// outcome to `onOutcome` after the usual outcome line; Failed at once (with
  /// a line of its own) when no video is ready.
  void ShowRewardedVideo(const std::string& placement, std::function<void(engine::VideoOutcome)> onOutcome);

  void awake() override;
  void start() override;

 private:
  void ShowVideo(const std::string& zone, std::function<void(engine::VideoOutcome)> onOutcome = {});
  void RequestInterstitial();
  static void AdCallbackhandler(engine::VideoOutcome result);  // given

  std::string appId;
  std::string interstitialUnitID;
  std::shared_ptr<engine::InterstitialAd> interstitial;
  std::string videoAdID = "";

  /// The live controller of every world. Worlds on shared services (a
  /// relaunch built beside the world it replaces) each keep their own, so
  /// one world's requests never reach the other's scene.
  class LivePerWorld {
   public:
    /// The live controller of `world`, or null.
    ADController* of(const engine::World& world) const;
    /// Makes `controller` the one of its world (forgetting controllers that are gone).
    void set(ADController& controller);

   private:
    std::vector<engine::Ref<ADController>> live_;
  };
  static LivePerWorld _instance;
};
