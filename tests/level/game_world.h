#pragma once
// A world that runs the shipped scenes with everything a level touches kept
// per test: the preference store in memory, a data directory of its own,
// fresh advert services and a log capture.
#include <string>

#include "platform/ads/ads.h"
#include "platform/app_services.h"
#include "platform/log.h"
#include "platform/preferences.h"
#include "platform/world.h"
#include "support/temp_dir.h"

class GameWorld {
 public:
  GameWorld() {
    engine::appServices().setDataDir(dir.path());
    engine::setLogToStderr(false);
    std::string error;
    loaded = w.loadBuildList(std::string(PREDATOR_ASSET_DIR) + "/scenes/build.json", &error);
    buildError = error;
  }
  ~GameWorld() { engine::setLogToStderr(true); }

  /// The progress file of this world's data directory.
  std::string progressFile() const { return dir.file("LevelData.dat"); }

  TempDir dir;
  engine::ScopedPrefs prefs;
  engine::ScopedAppServices services;
  engine::ScopedAds ads;
  engine::LogCapture log;
  bool loaded = false;
  std::string buildError;
  engine::World w;
};
