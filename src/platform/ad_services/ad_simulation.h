#pragma once
// Inside of the simulated advert services: their clock, the results waiting
// for it, the fill decisions, the request record and what is on screen.
// Only the ads/ sources include this.
#include <array>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ad_services/ad_presenter.h"
#include "platform/ad_services/ad_requests.h"
#include "platform/ad_services/ad_services.h"
#include "platform/ad_services/ad_settings.h"

namespace engine {

class Services;

class AdSimulation : public std::enable_shared_from_this<AdSimulation> {
 public:
  AdSimulation();
  ~AdSimulation();

  // ---- clock ---------------------------------------------------------------
  /// Runs `fn` in the first advance at least `seconds` from now; never at once.
  void after(double seconds, std::function<void()> fn);
  /// Runs `fn` in the next advance; safe from any thread.
  void post(std::function<void()> fn);
  /// Moves the clock on and runs what is due, in due order.
  void advance(float realSeconds);
  double now() const { return now_; }
  /// Attaches the clock to the owner's world, if there is one (every service call does).
  void attachClock();
  Services* owner = nullptr;  // whose world runs the clock; null: none

  // ---- behaviour --------------------------------------------------------------
  AdSettings settings;
  const AdBehaviour& behaviour(AdKind kind) const;
  /// The next fill decision for a service (even spreading, see AdBehaviour).
  bool nextFill(AdKind kind);

  // ---- record ---------------------------------------------------------------
  /// Requests kept; beyond it the older half is dropped, so a long session
  /// does not grow with every advert it asks for.
  static constexpr size_t kMaxRecords = 1024;
  /// Appends a request and returns its number (stable for later updates, also
  /// once older requests were dropped).
  size_t record(AdKind service, std::string_view operation, std::string_view subject, std::string_view result);
  /// Sets the result of request `number`; nothing when it is no longer kept.
  void setResult(size_t number, std::string_view result);
  /// Forgets every request kept; results still pending for them go nowhere.
  void clearRecords();
  std::vector<AdRequestRecord> records;

  // ---- screen ---------------------------------------------------------------
  /// Shows an ad through the presenter; `ended` runs in a frame once it is off screen.
  void present(const AdPresentation& ad, std::function<void(VideoOutcome)> ended);
  bool showing() const { return onScreen_ > 0; }
  std::unique_ptr<AdPresenter> presenter;  // null = the headless timer

  // ---- services ---------------------------------------------------------------
  InterstitialService& interstitials() { return *interstitials_; }
  VideoService& videos() { return *videos_; }
  InterstitialNetwork& network() { return *network_; }

 private:
  struct Due {
    double at;
    uint64_t order;
    std::function<void()> fn;
  };
  double now_ = 0;
  uint64_t order_ = 0;
  size_t droppedRecords_ = 0;  // requests numbered before records[0]
  std::vector<Due> due_;
  std::mutex inboxMutex_;
  std::vector<std::function<void()>> inbox_;
  std::array<double, 3> fillCredit_{};
  int onScreen_ = 0;
  std::unique_ptr<InterstitialService> interstitials_;
  std::unique_ptr<VideoService> videos_;
  std::unique_ptr<InterstitialNetwork> network_;
};

std::unique_ptr<InterstitialService> makeSimulatedInterstitials(AdSimulation& sim);
std::unique_ptr<VideoService> makeSimulatedVideos(AdSimulation& sim);
std::unique_ptr<InterstitialNetwork> makeSimulatedNetwork(AdSimulation& sim);

}  // namespace engine
