#pragma once
// Game runtime: boots a World the way the shipped game runs it.
//
//   Boot order   1 data directory: prefs.sqlite (the world's preference store)
//                  and predator.log opened there
//                  (a log file that cannot be opened is reported, not fatal)
//                2 asset directory: scenes/build.json, resources.json
//                3 services: physics, navigation, the world's ad services (ads.json in the data dir)
//                4 the game module's boot hooks, in its order
//                5 the first scene (the options' or the module's), loaded at once
//   Module       the GameRuntime is made for one game module (module.h): it
//                installs the module (types, models, tags...) and keeps its
//                boot hooks, first scene and autoplay
//   Autoplay     startAutoplay: the module's driver that plays the game by
//                itself for demos, when the module has one
//
// Both front ends (the windowed client and the headless runner) boot through
// GameRuntime, so tests, demos and players see the same world.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/base/status.h"
#include "platform/runtime/module.h"

namespace engine {

class World;

/// Where a run reads and writes; empty strings take the defaults.
struct RuntimeOptions {
  std::string dataDir;     // --data-dir; else $PREDATOR_DATA_DIR, $XDG_DATA_HOME/predator, ~/.local/share/predator
  std::string assetDir;    // --assets; else $PREDATOR_ASSETS, else the directory built in
  std::string firstScene;  // --scene; else the module's (GameModule::firstScene)
};

/// File name of the debug log inside the data directory.
inline constexpr std::string_view kLogFileName = "predator.log";

// ---- Asset directory -------------------------------------------------------

/// An asset directory and where the choice came from (for messages).
struct AssetDirChoice {
  std::filesystem::path path;
  std::string source;  // "--assets", "$PREDATOR_ASSETS", "installed" or "built in"
};

/// Picks the asset directory: `argument` when not empty, else
/// $PREDATOR_ASSETS, else share/predator/assets beside the program's bin
/// directory when it holds the game's scenes (an installed game), else the
/// directory the program was built with.
AssetDirChoice resolveAssetDir(std::string_view argument);

// ---- Runtime ---------------------------------------------------------------

class GameRuntime {
 public:
  /// Installs `game` (installGameModule) and keeps it for boot and autoplay;
  /// the module must outlive the runtime.
  explicit GameRuntime(const GameModule& game);
  /// A temporary module would be gone before the boot runs its hooks.
  explicit GameRuntime(GameModule&&) = delete;
  /// Frees the world (and with it its services and preference store), then
  /// closes the log file.
  ~GameRuntime();
  GameRuntime(const GameRuntime&) = delete;
  GameRuntime& operator=(const GameRuntime&) = delete;

  /// Boots in the order above. On failure the error is one line saying what
  /// and where (the caller exits with status 1).
  Status boot(const RuntimeOptions& options);

  /// Installs the module's autoplay on the world; false when it has none.
  bool startAutoplay();

  /// The booted world.
  World& world() { return *world_; }
  /// The data directory in use (after boot).
  const std::filesystem::path& dataDir() const { return dataDir_; }
  /// The asset directory in use (after boot).
  const std::filesystem::path& assetDir() const { return assetDir_; }

 private:
  const GameModule& game_;
  std::unique_ptr<World> world_;
  std::filesystem::path dataDir_;
  std::filesystem::path assetDir_;
  bool ownsLogFile_ = false;
};

}  // namespace engine
