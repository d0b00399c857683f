#include "platform/services.h"

#include <utility>

#include "platform/world_internal.h"

namespace engine {
namespace {

// Advances the advert clock by each frame's real time. Real time, because a
// paused game must not freeze an advert that is on screen.
class AdClockSystem : public FrameSystem {
 public:
  AdClockSystem(World& world, AdServices& ads) : world_(world), ads_(ads) {}
  void update(float) override { ads_.advance(world_.time().unscaledDeltaTime); }

 private:
  World& world_;
  AdServices& ads_;
};

void attachAdClock(World& world, AdServices& ads) {
  if (world.system<AdClockSystem>()) return;
  world.addSystem(std::make_unique<AdClockSystem>(world, ads));
  // A full-screen advert takes the phone's foreground: the game stands still
  // under it and goes on as it was once it closes.
  world.setTimeHold([&ads] { return ads.showing(); });
}

}  // namespace

Services::Services() : prefs_(PreferenceStore::inMemory()) {}
Services::~Services() = default;

std::unique_ptr<PreferenceStore> Services::setPrefs(std::unique_ptr<PreferenceStore> store) {
  // After the swap `store` holds the previous one.
  std::swap(prefs_, store);
  if (!prefs_) prefs_ = PreferenceStore::inMemory();
  return store;
}

void Services::worldCreated(World& world) {
  clockWorld_ = &world;
  ads_.setClockAttacher([this, &world] { attachAdClock(world, ads_); });
}

void Services::worldDestroyed(World& world) {
  if (clockWorld_ != &world) return;
  clockWorld_ = nullptr;
  ads_.setClockAttacher(nullptr);
}

}  // namespace engine
