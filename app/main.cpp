// predator: the game's program. Parses the command line, boots the runtime
// and plays in a window or headless; `predator progress show` reads the
// progress file without starting the game.
#include <cstdlib>
#include <iostream>

#include "game_module.h"
#include "headless.h"
#include "level/progress_show.h"
#include "log_tap.h"
#include "options.h"
#include "platform/base/log.h"
#include "platform/host/stop_signal.h"
#include "platform/runtime/runtime.h"
#include "platform/services/app_services.h"
#include "platform/storage/atomic_file.h"
#include "script.h"
#include "windowed.h"

namespace {

constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;
/// Largest script read; real ones are a few kilobytes.
constexpr size_t kMaxScriptBytes = 4 << 20;

#ifdef PREDATOR_HAS_WINDOW
constexpr bool kWindowBuilt = true;
#else
constexpr bool kWindowBuilt = false;
#endif

bool displayAvailable() {
#ifdef __EMSCRIPTEN__
  return true;  // the page's canvas
#endif
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"})
    if (const char* v = std::getenv(name); v && *v) return true;
  return false;
}

int runCommand(const cli::Options& options) {
  // Reading progress must not create a data directory as a side effect.
  std::filesystem::path dir = engine::resolveDataDir(options.dataDir).path;
  std::vector<std::string> args(options.command.begin() + 2, options.command.end());
  return runProgressShow(args, std::cout, std::cerr, (dir / "LevelData.dat").string());
}

/// Reads and parses --script FILE; the error is the line to print.
engine::Result<cli::Script> loadScript(const std::string& file) {
  // A regular file only, opened without blocking: a FIFO named by mistake must not stall the start.
  engine::Result<std::vector<uint8_t>> bytes = engine::readFileBytes(file, kMaxScriptBytes);
  if (!bytes) return engine::Error{"predator: cannot read the script " + file + " (" + bytes.error() + ")"};
  cli::ParseResult parsed =
      cli::parseScript(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
  if (!parsed.ok())
    return engine::Error{file + ':' + std::to_string(parsed.error->line) + ": error: " + parsed.error->message};
  return std::move(parsed.script);
}

}  // namespace

int main(int argc, char** argv) {
  const engine::Result<cli::Options> parsed = cli::parseOptions(std::vector<std::string>(argv + 1, argv + argc));
  if (!parsed) {
    // The one line says what is wrong; the whole usage would bury it.
    std::cerr << "predator: " << parsed.error() << "\n(predator --help lists the options)\n";
    return kExitUsage;
  }
  const cli::Options& options = *parsed;
  if (options.help) {
    std::cout << cli::usageText();
    return 0;
  }
  if (options.version) {
    std::cout << cli::versionText() << '\n';
    return 0;
  }
  if (!options.command.empty()) return runCommand(options);

  cli::Script script;
  const bool hasScript = !options.scriptFile.empty();
  if (hasScript) {
    engine::Result<cli::Script> loaded = loadScript(options.scriptFile);
    if (!loaded) {
      std::cerr << loaded.error() << '\n';
      return kExitUsage;
    }
    script = std::move(*loaded);
  }

  // Scripts and demos run headless, unless a script sets up a screenshot.
  const bool wantsWindow =
      !options.headless && (!options.screenshotFile.empty() || (!hasScript && !options.demo && !options.soakSeconds));
  const bool windowed = wantsWindow && kWindowBuilt && displayAvailable();
  if (!windowed && (options.showFps || options.renderScale || !options.screenshotFile.empty()))
    std::cerr << "predator: --fps, --render-scale and --screenshot need the windowed client; ignored\n";

  // Headless, every log line goes to stdout as "log: ..." (and to the log file).
  // A soak prints its samples only; its log lines go to the log file.
  cli::LogTap tap(windowed || options.soakSeconds ? nullptr : &std::cout, /*keep=*/hasScript);
  if (!windowed) engine::setLogToStderr(false);
  // A window prints log lines on stderr the way a headless run prints them on stdout.
  if (windowed) engine::setLogStderrPrefix("log: ");

#ifdef __EMSCRIPTEN__
  // The browser plays the frame loop after main has unwound (platform/gfx/frame_loop.h).
  static engine::GameRuntime runtime(game::gameModule());
#else
  engine::GameRuntime runtime(game::gameModule());
#endif
  if (engine::Status booted = runtime.boot({options.dataDir, options.assetDir, options.scene}); !booted) {
    std::cerr << "predator: " << booted.error() << '\n';
    return kExitFailed;
  }
  if (windowed) return runWindowed(runtime, options, hasScript ? &script : nullptr);
  engine::catchStopSignals();
  const int status = cli::runHeadless(runtime, options, hasScript ? &script : nullptr, tap, std::cout, std::cerr);
  std::cout.flush();
  if (const int signal = engine::caughtStopSignal()) return engine::exitStatusForSignal(signal);
  return status;
}
