#pragma once
// The `predator` command line: options, the `progress show` subcommand and
// the usage text. One table (options.cpp) drives both parsing and --help, so
// every option is documented by construction.
#include <optional>
#include <string>
#include <vector>

#include "platform/base/status.h"

namespace cli {

/// What the command line asked for.
struct Options {
  bool help = false;
  bool version = false;
  std::string dataDir;                // --data-dir
  std::string assetDir;               // --assets
  std::string scene = "MainMenu";     // --scene
  bool headless = false;              // --headless
  std::optional<int> frames;          // --frames
  std::optional<double> seconds;      // --seconds (game time)
  std::string scriptFile;             // --script
  bool demo = false;                  // --demo
  bool autoplay = false;              // --autoplay
  std::optional<double> soakSeconds;  // --soak (game time)
  bool showFps = false;               // --fps (windowed client)
  bool touchControls = false;         // --touch (windowed client)
  /// --render-scale (windowed client): the 3D scene's share of the window,
  /// 0 for automatic; unset, the player's picture quality decides.
  std::optional<float> renderScale;
  std::string screenshotFile;              // --screenshot (windowed client)
  int shotWidth = 1280, shotHeight = 720;  // --screenshot-size (windowed client)
  /// A subcommand and its own arguments ({"progress", "show", "--file", "x"});
  /// empty for a game run.
  std::vector<std::string> command;
};

/// Parses the arguments that follow the program name; the error is one
/// line saying what is wrong.
engine::Result<Options> parseOptions(const std::vector<std::string>& args);

/// The text --help prints (and that follows a usage error).
std::string usageText();

/// "predator <version>".
std::string versionText();

}  // namespace cli
