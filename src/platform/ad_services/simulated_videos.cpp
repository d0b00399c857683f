// The video service, simulated: each placement loads after the configured
// delay at the configured fill rate, and a shown video ends with the
// configured outcome after the show time (Failed at once, without a screen).
#include <map>

#include "platform/ad_services/ad_simulation.h"

namespace engine {
namespace {

class SimulatedVideos : public VideoService {
 public:
  static constexpr AdKind kKind = AdKind::Video;

  explicit SimulatedVideos(AdSimulation& sim) : sim_(sim) {}

  void initialize(std::string_view gameId, bool testMode) override {
    sim_.attachClock();
    sim_.record(kKind, "initialize", gameId, testMode ? "ok (test mode)" : "ok");
    if (initialized_) return;
    initialized_ = true;
    startLoad(std::string(kDefaultVideoPlacement));
  }

  bool isInitialized() const override { return initialized_; }

  bool isReady(std::optional<std::string_view> placement) override {
    sim_.attachClock();
    std::string name = placementName(placement);
    if (!initialized_) {
      sim_.record(kKind, "isReady", name, "not initialized");
      return false;
    }
    State& state = placements_[name];
    bool ready = state == State::Ready;
    sim_.record(kKind, "isReady", name, ready ? "ready" : "not ready");
    if (state == State::Empty) startLoad(name);
    return ready;
  }

  void show(std::optional<std::string_view> placement, ShowOptions options) override {
    sim_.attachClock();
    std::string name = placementName(placement);
    auto callback = std::move(options.resultCallback);
    auto fail = [this, callback](size_t index) {
      sim_.after(0, [this, callback, index] {
        sim_.setResult(index, toString(VideoOutcome::Failed));
        if (callback) callback(VideoOutcome::Failed);
      });
    };
    if (!initialized_ || placements_[name] != State::Ready) {
      fail(sim_.record(kKind, "show", name, "not ready"));
      return;
    }
    if (sim_.showing()) {
      fail(sim_.record(kKind, "show", name, "busy"));
      return;
    }
    placements_[name] = State::Empty;
    const AdBehaviour& b = sim_.behaviour(kKind);
    size_t index = sim_.record(kKind, "show", name, "shown");
    if (b.outcome == VideoOutcome::Failed) {
      // A video that fails to play never reaches the screen.
      fail(index);
      startLoad(name);
      return;
    }
    sim_.present(AdPresentation{kKind, name, b.showSeconds, b.outcome}, [this, callback, index, name](VideoOutcome o) {
      sim_.setResult(index, toString(o));
      startLoad(name);
      if (callback) callback(o);
    });
  }

 private:
  enum class State { Empty, Loading, Ready };

  static std::string placementName(std::optional<std::string_view> placement) {
    return placement && !placement->empty() ? std::string(*placement) : std::string(kDefaultVideoPlacement);
  }

  // The service fetches on its own (after initialize, after a show, when
  // asked about an empty placement); each fetch is recorded as a "load".
  void startLoad(const std::string& name) {
    State& state = placements_[name];
    if (state != State::Empty) return;
    state = State::Loading;
    size_t index = sim_.record(kKind, "load", name, "pending");
    bool filled = sim_.nextFill(kKind);
    sim_.after(sim_.behaviour(kKind).loadDelaySeconds, [this, name, index, filled] {
      placements_[name] = filled ? State::Ready : State::Empty;
      sim_.setResult(index, filled ? "filled" : "no fill");
    });
  }

  AdSimulation& sim_;
  bool initialized_ = false;
  std::map<std::string, State> placements_;
};

}  // namespace

std::unique_ptr<VideoService> makeSimulatedVideos(AdSimulation& sim) { return std::make_unique<SimulatedVideos>(sim); }

}  // namespace engine
