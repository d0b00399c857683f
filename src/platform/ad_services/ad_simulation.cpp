#include "platform/ad_services/ad_simulation.h"

#include <algorithm>

#include "platform/services/services.h"
#include "platform/world_internal.h"

namespace engine {
namespace {

// Advances the advert clock by each frame's real time. Real time, because a
// paused game must not freeze an advert that is on screen.
class AdClockSystem : public FrameSystem {
 public:
  AdClockSystem(World& world, std::weak_ptr<AdSimulation> sim) : world_(world), sim_(std::move(sim)) {}
  void update(float) override {
    if (auto sim = sim_.lock()) sim->advance(world_.time().unscaledDeltaTime);
  }

 private:
  World& world_;
  std::weak_ptr<AdSimulation> sim_;
};

// Stands in for the player when no window shows the ad: it runs to its end.
class TimedPresenter : public AdPresenter {
 public:
  explicit TimedPresenter(AdSimulation& sim) : sim_(sim) {}
  void present(const AdPresentation& ad, AdPresentationDone done) override {
    VideoOutcome outcome = ad.unattendedOutcome;
    sim_.after(ad.seconds, [done = std::move(done), outcome] { done(outcome); });
  }

 private:
  AdSimulation& sim_;
};

}  // namespace

AdSimulation::AdSimulation()
    : interstitials_(makeSimulatedInterstitials(*this)),
      videos_(makeSimulatedVideos(*this)),
      network_(makeSimulatedNetwork(*this)) {}

AdSimulation::~AdSimulation() = default;

void AdSimulation::after(double seconds, std::function<void()> fn) {
  due_.push_back(Due{now_ + std::max(0.0, seconds), order_++, std::move(fn)});
}

void AdSimulation::post(std::function<void()> fn) {
  std::lock_guard lock(inboxMutex_);
  inbox_.push_back(std::move(fn));
}

void AdSimulation::advance(float realSeconds) {
  // Only what was scheduled before this advance may run in it, so a result
  // scheduled "now" by a callback still waits for the next frame.
  size_t scheduled = due_.size();
  now_ += std::max(0.0f, realSeconds);
  std::vector<Due> ready;
  std::vector<Due> later;
  for (size_t i = 0; i < due_.size(); ++i)
    (i < scheduled && due_[i].at <= now_ + 1e-9 ? ready : later).push_back(std::move(due_[i]));
  due_ = std::move(later);
  std::sort(ready.begin(), ready.end(),
            [](const Due& a, const Due& b) { return a.at != b.at ? a.at < b.at : a.order < b.order; });
  for (Due& d : ready) d.fn();

  // Ends reported by a presenter (from any thread, or by the timers above).
  std::vector<std::function<void()>> inbox;
  {
    std::lock_guard lock(inboxMutex_);
    inbox.swap(inbox_);
  }
  for (auto& fn : inbox) fn();
}

void AdSimulation::attachClock() {
  World* world = owner ? owner->world() : nullptr;
  if (!world || WorldInternals::system<AdClockSystem>(*world)) return;
  WorldInternals::addSystem(*world, std::make_unique<AdClockSystem>(*world, weak_from_this()));
  // A full-screen advert takes the phone's foreground: the game stands still
  // under it and goes on as it was once it closes.
  world->setTimeHold([sim = weak_from_this()] {
    auto held = sim.lock();
    return held && held->showing();
  });
}

const AdBehaviour& AdSimulation::behaviour(AdKind kind) const {
  switch (kind) {
    case AdKind::Video:
      return settings.video;
    case AdKind::NetworkInterstitial:
      return settings.network;
    case AdKind::Interstitial:
      break;
  }
  return settings.interstitial;
}

bool AdSimulation::nextFill(AdKind kind) {
  double& credit = fillCredit_[size_t(kind)];
  credit += behaviour(kind).fillRate;
  if (credit < 1.0 - 1e-6) return false;
  credit -= 1.0;
  return true;
}

size_t AdSimulation::record(AdKind service, std::string_view operation, std::string_view subject,
                            std::string_view result) {
  if (records.size() >= kMaxRecords) {
    const size_t drop = kMaxRecords / 2;
    records.erase(records.begin(), records.begin() + drop);
    droppedRecords_ += drop;
  }
  records.push_back(AdRequestRecord{service, std::string(operation), std::string(subject), std::string(result), now_});
  return droppedRecords_ + records.size() - 1;
}

void AdSimulation::setResult(size_t number, std::string_view result) {
  if (number >= droppedRecords_ && number - droppedRecords_ < records.size())
    records[number - droppedRecords_].result = std::string(result);
}

void AdSimulation::clearRecords() {
  droppedRecords_ += records.size();
  records.clear();
}

void AdSimulation::present(const AdPresentation& ad, std::function<void(VideoOutcome)> ended) {
  ++onScreen_;
  // The presenter may answer from another thread or synchronously; either
  // way the game hears of it in a frame, through the inbox.
  std::weak_ptr<AdSimulation> self = weak_from_this();
  auto done = [self, ended = std::move(ended), reported = std::make_shared<std::once_flag>()](VideoOutcome o) {
    std::call_once(*reported, [&] {
      if (auto sim = self.lock())
        sim->post([sim = sim.get(), ended, o] {
          --sim->onScreen_;
          ended(o);
        });
    });
  };
  if (presenter) {
    presenter->present(ad, std::move(done));
  } else {
    TimedPresenter(*this).present(ad, std::move(done));
  }
}

}  // namespace engine
