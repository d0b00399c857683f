#pragma once
// Services: what the game asks of the app and the device around it, held in
// one record per World (World::services). Components reach it through their
// world; a test that wants another service swaps it on the world it builds.
//
//   Preferences   prefs, setPrefs (preferences.h)
//   App           app: data directory, links, quit, orientation (app_services.h)
//   Adverts       ads: the simulated ad services (ad_services/ads.h)
//   Notices       notices: lines the player must see on screen (player_notice.h)
//
// A fresh record holds an empty in-memory preference store, app services
// that record links without launching them and ad services with the default
// settings; the runtime installs the store of the data directory at boot
// (setUpDataDir) and reads the ad settings there. Several worlds may share
// one record (World's constructor); the ad clock runs in the newest of them
// that is alive, as it did in the world of the first ad call.
#include <memory>

#include "platform/ad_services/ads.h"
#include "platform/app_services.h"
#include "platform/player_notice.h"
#include "platform/preferences.h"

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

  /// The advert services.
  AdServices& ads() { return ads_; }

  /// Notices for the player's screen; the store of the data directory posts
  /// to these (setUpDataDir).
  PlayerNotices& notices() { return notices_; }

  // ---- used by World ------------------------------------------------------
  /// `world` was built on these services: the ad clock attaches to it from now on.
  void worldCreated(World& world);
  /// `world` is going: when the ad clock would attach to it, it attaches to none.
  void worldDestroyed(World& world);

 private:
  // Notices before the store: a store opened with them may post until it closes.
  PlayerNotices notices_;
  std::unique_ptr<PreferenceStore> prefs_;
  AppServices app_;
  AdServices ads_;
  World* clockWorld_ = nullptr;  // where the ad clock attaches
};

}  // namespace engine
