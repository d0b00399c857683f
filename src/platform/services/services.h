#pragma once
// Services: what the game asks of the app and the device around it, held in
// one record per World (World::services). Components reach it through their
// world; a test that wants another service swaps it on the world it builds.
//
//   Preferences   prefs, setPrefs (preferences.h)
//   App           app: data directory, links, quit, orientation (app_services.h)
//   Notices       notices: lines the player must see on screen (player_notice.h)
//   Others        get<T>: a service of a layer above this one, made on first
//                 use (the ad services: get<AdServices>(), ad_services/ads.h)
//
// A fresh record holds an empty in-memory preference store, app services
// that record links without launching them and no notices; the runtime
// installs the store of the data directory at boot (setUpDataDir). Several
// worlds may share one record (World's constructor): world() is the newest
// of them that is alive.
#include <memory>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/base/player_notice.h"
#include "platform/services/app_services.h"
#include "platform/storage/preferences.h"

namespace engine {

class World;

class Services {
 public:
  Services();
  ~Services();
  Services(const Services&) = delete;
  Services& operator=(const Services&) = delete;

  /// The preference store the game reads and writes. Do not keep the
  /// reference across setPrefs.
  PreferenceStore& prefs() { return *prefs_; }
  /// Installs `store` (null installs a fresh in-memory one) and returns the
  /// previous store.
  std::unique_ptr<PreferenceStore> setPrefs(std::unique_ptr<PreferenceStore> store);

  /// The app's services.
  AppServices& app() { return app_; }
  const AppServices& app() const { return app_; }

  /// Notices for the player's screen; the store of the data directory posts
  /// to these (setUpDataDir).
  PlayerNotices& notices() { return notices_; }

  /// The service of type T, made on first use as T(*this) (or T() when it
  /// takes no record); it lives as long as the record.
  template <class T>
  T& get() {
    const std::type_index type(typeid(T));
    for (auto& slot : slots_)
      if (slot->type == type) return static_cast<Held<T>&>(*slot).service;
    auto held = std::make_unique<Held<T>>(*this);
    T& service = held->service;
    slots_.push_back(std::move(held));
    return service;
  }

  /// The newest live world built on these services, or null.
  World* world() const { return world_; }

  // ---- used by World ------------------------------------------------------
  /// `world` was built on these services: it is world() from now on.
  void worldCreated(World& world) { world_ = &world; }
  /// `world` is going: when it is world(), there is none any more.
  void worldDestroyed(World& world) {
    if (world_ == &world) world_ = nullptr;
  }

 private:
  struct Slot {
    explicit Slot(std::type_index t) : type(t) {}
    virtual ~Slot() = default;
    std::type_index type;
  };
  template <class T>
  struct Held : Slot {
    explicit Held(Services& owner) : Slot(typeid(T)), service(make(owner)) {}
    static T make(Services& owner) {
      if constexpr (std::is_constructible_v<T, Services&>)
        return T(owner);
      else
        return T();
    }
    T service;
  };

  // Notices before the store: a store opened with them may post until it closes.
  PlayerNotices notices_;
  std::unique_ptr<PreferenceStore> prefs_;
  AppServices app_;
  World* world_ = nullptr;
  std::vector<std::unique_ptr<Slot>> slots_;  // last, so they go first
};

}  // namespace engine
