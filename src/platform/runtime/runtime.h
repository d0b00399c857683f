#pragma once
// Game runtime: boots a World the way the shipped game runs it.
//
//   Boot order   1 data directory: prefs.sqlite and predator.log opened there
//                  (a log file that cannot be opened is reported, not fatal)
//                2 asset directory: scenes/build.json, resources.json
//                3 services: physics, navigation, the ad services (ads.json in the data dir)
//                4 boot hooks registered by game modules, in registration order
//                5 the first scene, loaded at once
//   Hooks        registerBootHook: what every booted world needs from a game
//                module before its first scene (synthesized clips...)
//   Autoplay     registerAutoplay / startAutoplay: the driver that plays the
//                game by itself for demos, when a module provides one
//
// Both front ends (the windowed client and the headless runner) boot through
// GameRuntime, so tests, demos and players see the same world.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class World;

/// Where a run reads and writes; empty strings take the defaults.
struct RuntimeOptions {
  std::string dataDir;   // --data-dir; else $PREDATOR_DATA_DIR, $XDG_DATA_HOME/predator, ~/.local/share/predator
  std::string assetDir;  // --assets; else $PREDATOR_ASSETS, else the directory built in
  std::string firstScene = "MainMenu";
};

/// File name of the debug log inside the data directory.
inline constexpr std::string_view kLogFileName = "predator.log";

// ---- Asset directory -------------------------------------------------------

/// An asset directory and where the choice came from (for messages).
struct AssetDirChoice {
  std::filesystem::path path;
  std::string source;  // "--assets", "$PREDATOR_ASSETS" or "built in"
};

/// Picks the asset directory: `argument` when not empty, else
/// $PREDATOR_ASSETS, else the directory the program was built with.
AssetDirChoice resolveAssetDir(std::string_view argument);

// ---- Boot hooks ------------------------------------------------------------

/// Work a game module does on every booted world before the first scene.
using BootHook = std::function<void(World&)>;

/// Adds a boot hook; hooks run in registration order. Call it from a static
/// initialiser of the module.
void registerBootHook(BootHook hook);

/// Registers a boot hook from a static initialiser:
///   static engine::BootHookRegistration clips{&addSynthesizedClips};
struct BootHookRegistration {
  explicit BootHookRegistration(BootHook hook) { registerBootHook(std::move(hook)); }
};

// ---- Autoplay --------------------------------------------------------------

/// Installs a driver that plays the game by itself (usually a FrameSystem).
using AutoplayInstaller = std::function<void(World&)>;

/// Makes `installer` the game's autoplay; the last registration wins.
void registerAutoplay(AutoplayInstaller installer);
/// True when a module registered an autoplay.
bool autoplayAvailable();
/// Installs the registered autoplay on `world`; false when there is none.
bool startAutoplay(World& world);

// ---- Runtime ---------------------------------------------------------------

class GameRuntime {
 public:
  GameRuntime();
  /// Closes the log file and puts an in-memory preference store back.
  ~GameRuntime();
  GameRuntime(const GameRuntime&) = delete;
  GameRuntime& operator=(const GameRuntime&) = delete;

  /// Boots in the order above. On failure returns false with one line in
  /// `error` saying what and where (the caller exits with status 1).
  bool boot(const RuntimeOptions& options, std::string& error);

  /// The booted world.
  World& world() { return *world_; }
  /// The data directory in use (after boot).
  const std::filesystem::path& dataDir() const { return dataDir_; }
  /// The asset directory in use (after boot).
  const std::filesystem::path& assetDir() const { return assetDir_; }

 private:
  std::unique_ptr<World> world_;
  std::filesystem::path dataDir_;
  std::filesystem::path assetDir_;
  bool ownsLogFile_ = false;
};

}  // namespace engine
