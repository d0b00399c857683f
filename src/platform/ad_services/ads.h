#pragma once
// The advert services of a world and their simulation.
//
//   Owner       the world's services (services.h): services().get<AdServices>()
//   Services    AdServices::interstitials / videos / network
//   Behaviour   AdServices::configure, configureFromDataDir, settings
//   Record      AdServices::requests, countRequests, clearRequests
//   Screen      AdServices::setPresenter, showing
//   Clock       AdServices::advance, attachClock
//
// Clock: the services keep their own real-time clock. The first service call
// attaches a small frame system to the world they belong to (the newest live
// world built on their Services, Services::world), which advances the clock by each frame's
// real (unscaled) time in the update phase and delivers due results there:
// load results, ends of shown ads and video callbacks always arrive on the
// main thread, in a world frame, never inside the call that caused them. The
// same attachment holds the world's game time (World::setTimeHold) in every
// frame that begins while an ad is on screen.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ad_services/ad_presenter.h"
#include "platform/ad_services/ad_requests.h"
#include "platform/ad_services/ad_services.h"
#include "platform/ad_services/ad_settings.h"

namespace engine {

class AdSimulation;
class Services;

class AdServices {
 public:
  /// Services of no world: their clock moves only through advance.
  AdServices();
  /// The services of `owner`'s world (Services::get makes them so).
  explicit AdServices(Services& owner);
  ~AdServices();
  AdServices(const AdServices&) = delete;
  AdServices& operator=(const AdServices&) = delete;

  // ---- Services ---------------------------------------------------------
  /// The interstitial service.
  InterstitialService& interstitials();
  /// The video service.
  VideoService& videos();
  /// The second interstitial network.
  InterstitialNetwork& network();

  // ---- Behaviour ----------------------------------------------------------
  /// Takes new settings; false with a message (and nothing changed) when a value is out of range.
  bool configure(const AdSettings& settings, std::string* error = nullptr);
  /// Reads ads.json from `dataDir` when it exists; a bad file is logged and
  /// changes nothing. False only for a bad file.
  bool configureFromDataDir(const std::filesystem::path& dataDir);
  const AdSettings& settings() const;

  // ---- Record ---------------------------------------------------------------
  /// The requests so far, in order: the latest thousand or so (AdSimulation::kMaxRecords).
  const std::vector<AdRequestRecord>& requests() const;
  /// Number of requests of one service and operation (and subject, if given).
  int countRequests(AdKind service, std::string_view operation, std::string_view subject = {}) const;
  void clearRequests();

  // ---- Screen ------------------------------------------------------------------
  /// Installs the presenter that shows ads (null = the headless timer).
  void setPresenter(std::unique_ptr<AdPresenter> presenter);
  /// True while an ad is on screen.
  bool showing() const;

  // ---- Clock -------------------------------------------------------------------
  /// Advances the advert clock and delivers what is due (main thread).
  void advance(float realSeconds);
  /// Real seconds on the advert clock.
  double now() const;
  /// Makes the owner's world advance the clock every frame and stand its
  /// game time still while an ad is on screen, as the first service call
  /// does; once per world, nothing without one.
  void attachClock();

 private:
  std::shared_ptr<AdSimulation> sim_;
};

}  // namespace engine
