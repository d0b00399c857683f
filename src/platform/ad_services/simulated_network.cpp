// The second interstitial network, simulated: named placements are cached
// after the configured delay at the configured fill rate.
#include <map>

#include "platform/ad_services/ad_simulation.h"

namespace engine {
namespace {

// Simulates a network that is addressed by placement name instead of by ad object. Caching takes a
// placement from Empty through Loading to Cached, or back to Empty on a miss, and showing empties
// it again. Caching and showing both start the network on first use, while asking whether a
// placement is cached does not. Delayed results come back through callbacks that use this object
// directly, so it must still exist when they run.
class SimulatedNetwork : public InterstitialNetwork {
 public:
  static constexpr AdKind kKind = AdKind::NetworkInterstitial;

  explicit SimulatedNetwork(AdSimulation& sim) : sim_(sim) {}

  void cacheInterstitial(std::string_view placement) override {
    sim_.attachClock();
    startIfNeeded();
    std::string name(placement);
    // A name seen for the first time is inserted as Empty, because a new map value is zero and
    // Empty is the first enumerator. Keep it first.
    State& state = placements_[name];
    if (state == State::Cached) {
      sim_.record(kKind, "cache", name, "already cached");
      return;
    }
    if (state == State::Loading) {
      sim_.record(kKind, "cache", name, "already loading");
      return;
    }
    state = State::Loading;
    size_t index = sim_.record(kKind, "cache", name, "pending");
    bool filled = sim_.nextFill(kKind);
    sim_.after(sim_.behaviour(kKind).loadDelaySeconds, [this, name, index, filled] {
      // The entry is looked up again by name rather than through the reference above, which
      // belongs to the finished call.
      placements_[name] = filled ? State::Cached : State::Empty;
      sim_.setResult(index, filled ? "filled" : "no fill");
    });
  }

  bool hasInterstitial(std::string_view placement) const override {
    // find() does not insert, so asking about an unknown placement leaves the map unchanged. The
    // map's std::less<> allows the lookup without building a string.
    auto it = placements_.find(placement);
    bool cached = it != placements_.end() && it->second == State::Cached;
    sim_.record(kKind, "hasInterstitial", placement, cached ? "cached" : "not cached");
    return cached;
  }

  void showInterstitial(std::string_view placement) override {
    sim_.attachClock();
    startIfNeeded();
    std::string name(placement);
    auto it = placements_.find(name);
    if (it == placements_.end() || it->second != State::Cached) {
      sim_.record(kKind, "show", name, "not cached");
      return;
    }
    if (sim_.showing()) {
      sim_.record(kKind, "show", name, "busy");
      return;
    }
    // Emptied before the ad is presented, so each fill is shown once and the placement must be
    // cached again. The busy case above keeps the fill.
    it->second = State::Empty;
    size_t index = sim_.record(kKind, "show", name, "shown");
    sim_.present(AdPresentation{kKind, name, sim_.behaviour(kKind).showSeconds, VideoOutcome::Finished},
                 [this, index](VideoOutcome o) { sim_.setResult(index, toString(o)); });
  }

 private:
  enum class State { Empty, Loading, Cached };

  // The network starts itself from its own settings on first use.
  void startIfNeeded() {
    if (started_) return;
    started_ = true;
    sim_.record(kKind, "initialize", "own settings", "ok");
  }

  AdSimulation& sim_;
  bool started_ = false;
  std::map<std::string, State, std::less<>> placements_;
};

}  // namespace

std::unique_ptr<InterstitialNetwork> makeSimulatedNetwork(AdSimulation& sim) {
  return std::make_unique<SimulatedNetwork>(sim);
}

}  // namespace engine
