// The interstitial service, simulated: loads fill after the configured delay
// at the configured rate; a shown ad stays on screen for the show time.
#include <memory>

#include "platform/ad_services/ad_simulation.h"

namespace engine {
namespace {

// Acts out the life of an interstitial ad on a shared AdSimulation. The service hands out ads, and
// each ad keeps its own state as load() and show() move it along. Requests are recorded at once,
// and the index of a record lets a later callback replace "pending" or "shown" with the final
// result. The expected order is initialize, load, wait for the fill, show; a call out of order is
// recorded with its reason and changes no state. Ads hold the simulation weakly, so they may
// outlive it.
constexpr AdKind kKind = AdKind::Interstitial;

class SimulatedInterstitial : public InterstitialAd, public std::enable_shared_from_this<SimulatedInterstitial> {
 public:
  SimulatedInterstitial(std::weak_ptr<AdSimulation> sim, std::string unitId, const bool& serviceReady)
      : sim_(std::move(sim)), unitId_(std::move(unitId)), serviceReady_(serviceReady) {}

  const std::string& unitId() const override { return unitId_; }

  void load(const AdRequest&) override {
    auto sim = sim_.lock();
    if (!sim) return;
    sim->attachClock();
    if (!serviceReady_) {
      sim->record(kKind, "load", unitId_, "not initialized");
      return;
    }
    if (state_ == State::Loading) {
      sim->record(kKind, "load", unitId_, "already loading");
      return;
    }
    if (state_ == State::Loaded) {
      sim->record(kKind, "load", unitId_, "already loaded");
      return;
    }
    // Idle, Failed and Shown all reach this point, so an ad can be loaded again after a miss or
    // after it was shown.
    state_ = State::Loading;
    size_t index = sim->record(kKind, "load", unitId_, "pending");
    // The fill is drawn when the load is requested, not when the delay ends, so results follow the
    // order of the load calls.
    bool filled = sim->nextFill(kKind);
    std::weak_ptr<SimulatedInterstitial> self = weak_from_this();
    sim->after(sim->behaviour(kKind).loadDelaySeconds, [self, index, filled, simWeak = sim_] {
      auto me = self.lock();
      auto s = simWeak.lock();
      // The delay may end after the ad or the simulation is gone; then there is nothing left to
      // update.
      if (!me || !s) return;
      me->state_ = filled ? State::Loaded : State::Failed;
      s->setResult(index, filled ? "filled" : "no fill");
    });
  }

  bool isLoaded() const override {
    bool loaded = state_ == State::Loaded;
    if (auto sim = sim_.lock()) sim->record(kKind, "isLoaded", unitId_, loaded ? "loaded" : "not loaded");
    return loaded;
  }

  void show() override {
    auto sim = sim_.lock();
    if (!sim) return;
    sim->attachClock();
    if (state_ != State::Loaded) {
      sim->record(kKind, "show", unitId_, "not loaded");
      return;
    }
    // A busy screen leaves the state at Loaded, so the same ad can be shown later without a new
    // load.
    if (sim->showing()) {
      sim->record(kKind, "show", unitId_, "busy");
      return;
    }
    // Leaving Loaded before presenting makes one fill good for one show.
    state_ = State::Shown;
    size_t index = sim->record(kKind, "show", unitId_, "shown");
    AdPresentation ad{kKind, unitId_, sim->behaviour(kKind).showSeconds, VideoOutcome::Finished};
    std::weak_ptr<AdSimulation> simWeak = sim_;
    // Only the index and the simulation are captured, so the result is still recorded if the ad is
    // destroyed while on screen.
    sim->present(ad, [simWeak, index](VideoOutcome o) {
      if (auto s = simWeak.lock()) s->setResult(index, toString(o));
    });
  }

 private:
  enum class State { Idle, Loading, Loaded, Failed, Shown };
  std::weak_ptr<AdSimulation> sim_;
  std::string unitId_;
  // Refers to the service's own flag, so an ad created before initialize() can load afterwards.
  // The flag must outlive the ad's load() calls.
  const bool& serviceReady_;
  State state_ = State::Idle;
};

class SimulatedInterstitials : public InterstitialService {
 public:
  explicit SimulatedInterstitials(AdSimulation& sim) : sim_(sim) {}

  void initialize(std::string_view appId) override {
    sim_.attachClock();
    initialized_ = true;
    sim_.record(kKind, "initialize", appId, "ok");
  }

  std::shared_ptr<InterstitialAd> create(std::string_view unitId) override {
    sim_.record(kKind, "create", unitId, initialized_ ? "ok" : "not initialized");
    // An ad is returned even before initialize(). weak_from_this() gives a usable pointer only
    // while a shared_ptr owns the simulation; otherwise the ad's load() and show() return without
    // a record.
    return std::make_shared<SimulatedInterstitial>(sim_.weak_from_this(), std::string(unitId), initialized_);
  }

 private:
  AdSimulation& sim_;
  bool initialized_ = false;
};

}  // namespace

std::unique_ptr<InterstitialService> makeSimulatedInterstitials(AdSimulation& sim) {
  return std::make_unique<SimulatedInterstitials>(sim);
}

}  // namespace engine
