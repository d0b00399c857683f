#pragma once
// A world that runs the shipped scenes, with everything a game touches kept
// per test: the preference store in memory, a data directory of its own,
// fresh app and advert services, and the log captured instead of printed.
// Every service is the world's (w.services(), platform/services/services.h): a test
// swaps one there (w.services().setPrefs(...) for another store), and
// another world built on w.sharedServices() is a relaunch that sees the same
// store and data directory.
#include <string>

#include "platform/ad_services/ads.h"
#include "platform/base/log.h"
#include "platform/services/services.h"
#include "platform/world.h"
#include "support/temp_dir.h"

class ShippedWorld {
 public:
  ShippedWorld() {
    w.services().app().setDataDir(dir.path());
    engine::setLogToStderr(false);
    loaded = w.loadBuildList(std::string(PREDATOR_ASSET_DIR "/scenes/build.json"));
  }
  ~ShippedWorld() { engine::setLogToStderr(true); }
  ShippedWorld(const ShippedWorld&) = delete;
  ShippedWorld& operator=(const ShippedWorld&) = delete;

  /// The progress file of this world's data directory.
  std::string progressFile() const { return dir.file("LevelData.dat"); }

  TempDir dir;
  engine::LogCapture log;
  engine::Status loaded;  // reading the build list
  engine::World w;
};
