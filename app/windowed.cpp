// The windowed client: plays the booted game in a window, or, with
// --screenshot FILE, renders --frames N frames offscreen (after --script,
// when given) and writes the last one as a PNG.
#ifdef PREDATOR_HAS_WINDOW

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <thread>

#include "log_tap.h"
#include "platform/app_services.h"
#include "platform/controls/focus_pause.h"
#include "platform/gfx/game_client.h"
#include "platform/log.h"
#include "platform/runtime.h"
#include "platform/world.h"
#include "script.h"
#include "script_runner.h"
#include "windowed.h"

namespace {

/// Picture size of --screenshot, the reference size of the interface.
constexpr int kShotWidth = cli::kScreenWidth, kShotHeight = cli::kScreenHeight;
/// Frames a screenshot run plays when --frames is not given.
constexpr int kDefaultShotFrames = 30;
/// Longest real frame the game is shown; a stall beyond it is not replayed.
constexpr float kMaxFrameSeconds = 0.1f;

engine::gfx::ClientOptions clientOptions(engine::GameRuntime& runtime, const cli::Options& options) {
  engine::gfx::ClientOptions c;
  c.dataDir = runtime.dataDir();
  c.assetDir = runtime.assetDir();
  c.showFps = options.showFps;
  c.touchControls = options.touchControls;
  return c;
}

/// A script's clicks and pictures go through the window client, as a mouse
/// and the --screenshot picture would.
class ClientScreen final : public cli::ScriptScreen {
 public:
  explicit ClientScreen(engine::gfx::GameClient& client, const engine::World& world) : client_(client), world_(world) {}
  std::string clickAt(float x, float y) override { return client_.clickAt({x, y}); }
  std::string screenshot(const std::string& file) override {
    client_.renderOffscreen();
    std::string error;
    if (!client_.writeScreenshot(file, error)) return error;
    std::cout << "screenshot: " << file << " (" << kShotWidth << "x" << kShotHeight << ", scene "
              << world_.activeSceneName() << ")\n";
    return "";
  }

 private:
  engine::gfx::GameClient& client_;
  const engine::World& world_;
};

int runScreenshot(engine::GameRuntime& runtime, const cli::Options& options, const cli::Script* script) {
  engine::World& world = runtime.world();
  engine::gfx::ClientOptions config = clientOptions(runtime, options);
  config.offscreen = true;
  config.width = kShotWidth;
  config.height = kShotHeight;
  config.sound = false;  // a picture needs no sound device
  engine::gfx::GameClient client(world, config);
  std::string error;
  if (!client.start(error)) {
    std::cerr << "predator: --screenshot: " << error << '\n';
    return 1;
  }
  cli::LogTap tap(nullptr, /*keep=*/true);
  cli::ScriptRunner runner(world, tap, std::cout);
  runner.useBindings(client.bindings());
  ClientScreen screen(client, world);
  runner.useScreen(&screen);
  runner.onFrame([&] {
    client.pollEvents();
    client.renderOffscreen();
  });
  if (script) {
    cli::ScriptOutcome outcome = runner.run(*script);
    if (std::string failed = outcome.report(options.scriptFile); !failed.empty()) {
      std::cerr << failed << '\n';
      return outcome.exitCode();
    }
  }
  int frames = options.frames.value_or(script ? 1 : kDefaultShotFrames);
  for (int i = 0; i < std::max(frames, 1) && runner.frame(); ++i) {
  }
  if (std::string failed = screen.screenshot(options.screenshotFile); !failed.empty()) {
    std::cerr << "predator: --screenshot " << options.screenshotFile << ": " << failed << '\n';
    return 1;
  }
  return 0;
}

int runInteractive(engine::GameRuntime& runtime, const cli::Options& options) {
  engine::World& world = runtime.world();
  engine::gfx::GameClient client(world, clientOptions(runtime, options));
  std::string error;
  if (!client.start(error)) {
    std::cerr << "predator: " << error << "; run with --headless to play without a window\n";
    return 1;
  }
  client.onFocusLost = [&world, &client] {
    if (client.windowSettings().pauseOnFocusLoss) engine::pauseLevelOnFocusLoss(world);
  };
  using Clock = std::chrono::steady_clock;
  const Clock::time_point opened = Clock::now();
  Clock::time_point last = opened;
  long frames = 0;
  while (client.pollEvents()) {
    Clock::time_point now = Clock::now();
    float dt = std::clamp(std::chrono::duration<float>(now - last).count(), 0.0f, kMaxFrameSeconds);
    last = now;
    client.feedInput();
    world.runFrame(dt > 0 ? dt : 1.0f / 60.0f);
    if (engine::appServices().quitRequested()) break;
    client.present();
    ++frames;
    // Without vsync the loop would spin; a short rest keeps it near 250 fps at most.
    if (Clock::now() - now < std::chrono::milliseconds(4)) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // One line for bug reports: how long the window ran and how smoothly.
  double seconds = std::chrono::duration<double>(Clock::now() - opened).count();
  char line[96];
  std::snprintf(line, sizeof line, "window: closed after %ld frames in %.1f s (%.0f frames per second)", frames, seconds,
                seconds > 0 ? double(frames) / seconds : 0.0);
  engine::log(line);
  return 0;
}

}  // namespace

int runWindowed(engine::GameRuntime& runtime, const cli::Options& options, const cli::Script* script) {
  return options.screenshotFile.empty() ? runInteractive(runtime, options) : runScreenshot(runtime, options, script);
}

#endif  // PREDATOR_HAS_WINDOW
