// The windowed client: plays the booted game in a window (until it is closed,
// or for --frames N frames), at most at the frame-rate cap; or, with
// --screenshot FILE, renders --frames N frames offscreen (after --script,
// when given) and writes the last one as a PNG.
#ifdef PREDATOR_HAS_WINDOW

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>

#include "log_tap.h"
#include "platform/base/log.h"
#include "platform/components/render_scale.h"
#include "platform/controls/focus_pause.h"
#include "platform/gfx/frame_loop.h"
#include "platform/gfx/game_client.h"
#include "platform/host/stop_signal.h"
#include "platform/runtime/runtime.h"
#include "platform/services/app_services.h"
#include "platform/services/services.h"
#include "platform/world.h"
#include "script.h"
#include "script_runner.h"
#include "web_probe.h"
#include "windowed.h"

namespace {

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

#ifdef __EMSCRIPTEN__
/// A phone's browser draws its 3D scene at no more than this many device
/// pixels per CSS pixel (a screen of three gets two; its interface all three):
/// measured in docs/web.md.
constexpr float kBrowserSceneDensity = 2.0f;
#endif

/// The render scale of a window: --render-scale over the player's picture
/// quality (which the client took up as it started); in the browser, the cap
/// on the scene's pixels per CSS pixel.
void applyRenderScale(engine::World& world, const cli::Options& options) {
  engine::RenderScale& scale = world.services().get<engine::RenderScale>();
#ifdef __EMSCRIPTEN__
  scale.setDensityCap(kBrowserSceneDensity);
#endif
  if (!options.renderScale) return;
  if (*options.renderScale > 0)
    scale.setFixed(*options.renderScale);
  else
    scale.setAutomatic();
}

/// A script's clicks and pictures go through the window client, as a mouse
/// and the --screenshot picture would. A script's pictures with a relative
/// name land in the folder of the --screenshot picture, not in the working
/// directory, so one option names where a whole run's pictures go.
class ClientScreen final : public cli::ScriptScreen {
 public:
  ClientScreen(engine::gfx::GameClient& client, const engine::World& world, std::filesystem::path folder, int width,
               int height)
      : client_(client), world_(world), folder_(std::move(folder)), width_(width), height_(height) {}
  engine::ClickResult clickAt(float x, float y) override { return client_.clickAt({x, y}); }
  void key(const std::string& name, bool down) override { client_.namedKey(name, down); }
  void feedInput() override { client_.feedInput(); }
  engine::Status screenshot(const std::string& file) override {
    const std::filesystem::path path =
        std::filesystem::path(file).is_absolute() ? std::filesystem::path(file) : folder_ / file;
    client_.renderOffscreen();
    if (engine::Status written = client_.writeScreenshot(path.string()); !written) return written;
    std::cout << "screenshot: " << path.string() << " (" << width_ << "x" << height_ << ", scene "
              << world_.activeSceneName() << ")\n";
    return {};
  }

 private:
  engine::gfx::GameClient& client_;
  const engine::World& world_;
  std::filesystem::path folder_;
  int width_, height_;
};

/// The folder of the --screenshot picture (empty: the working directory),
/// created when missing.
engine::Result<std::filesystem::path> pictureFolder(const std::string& screenshotFile) {
  std::filesystem::path folder = std::filesystem::path(screenshotFile).parent_path();
  if (folder.empty()) return folder;
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) return engine::Error{"cannot create " + folder.string() + ": " + ec.message()};
  return folder;
}

int runScreenshot(engine::GameRuntime& runtime, const cli::Options& options, const cli::Script* script) {
  engine::World& world = runtime.world();
  engine::gfx::ClientOptions config = clientOptions(runtime, options);
  config.offscreen = true;
  config.width = options.shotWidth;
  config.height = options.shotHeight;
  config.sound = false;  // a picture needs no sound device
  engine::Result<std::filesystem::path> folder = pictureFolder(options.screenshotFile);
  if (!folder) {
    std::cerr << "predator: --screenshot: " << folder.error() << '\n';
    return 1;
  }
  engine::gfx::GameClient client(world, config);
  if (engine::Status started = client.start(); !started) {
    std::cerr << "predator: --screenshot: " << started.error() << '\n';
    return 1;
  }
  applyRenderScale(world, options);
  // SDL turns TERM and INT into a quit event, which a script run never reads:
  // the run takes the signals itself and stops between frames as headless does.
  engine::catchStopSignals();
  cli::LogTap tap(nullptr, /*keep=*/true);
  cli::ScriptRunner runner(world, tap, std::cout);
  ClientScreen screen(client, world, *folder, options.shotWidth, options.shotHeight);
  runner.useScreen(&screen);
  runner.onFrame([&] {
    client.pollEvents();
    client.renderOffscreen();
  });
  if (script) {
    cli::ScriptOutcome outcome = runner.run(*script);
    if (engine::Status ended = outcome.status(options.scriptFile); !ended) {
      std::cerr << ended.error() << '\n';
      return outcome.exitCode();
    }
  }
  int frames = options.frames.value_or(script ? 1 : kDefaultShotFrames);
  for (int i = 0; i < std::max(frames, 1) && runner.frame(); ++i) {}
  // A stopped run takes no picture of where it stopped.
  if (const int signal = engine::caughtStopSignal()) return engine::exitStatusForSignal(signal);
  if (engine::Status saved = screen.screenshot(std::filesystem::absolute(options.screenshotFile).string()); !saved) {
    std::cerr << "predator: --screenshot " << options.screenshotFile << ": " << saved.error() << '\n';
    return 1;
  }
  return 0;
}

int runInteractive(engine::GameRuntime& runtime, const cli::Options& options) {
  engine::World& world = runtime.world();
  // The client and the pace live on the heap, owned by the loop: in the
  // browser the loop outlives this function (platform/gfx/frame_loop.h).
  auto client = std::make_shared<engine::gfx::GameClient>(world, clientOptions(runtime, options));
  if (engine::Status started = client->start(); !started) {
    std::cerr << "predator: " << started.error() << "; run with --headless to play without a window\n";
    return 1;
  }
  applyRenderScale(world, options);
  cli::installWebProbe(world);
  // A player in a window expects the rate, privacy and developer links to open
  // (in the browser, in a new tab); screenshot and headless runs only record them.
  world.services().app().setLinkLaunching(true);
  client->onFocusLost = [&world, c = client.get()] {
    if (c->windowSettings().pauseOnFocusLoss) engine::pauseLevelOnFocusLoss(world);
  };
  using Clock = std::chrono::steady_clock;
  struct Pace {
    Clock::time_point opened = Clock::now(), last = opened;
    long frames = 0;
  };
  auto pace = std::make_shared<Pace>();
  const std::optional<int> frameLimit = options.frames;
  engine::gfx::runFrameLoop(
      [&world, client, pace, frameLimit] {
        if ((frameLimit && pace->frames >= *frameLimit) || !client->pollEvents()) return false;
        Clock::time_point now = Clock::now();
        float dt = std::clamp(std::chrono::duration<float>(now - pace->last).count(), 0.0f, kMaxFrameSeconds);
        pace->last = now;
        client->feedInput();
        world.runFrame(dt > 0 ? dt : 1.0f / 60.0f);
        if (world.services().app().quitRequested()) return false;
        client->present();
        ++pace->frames;
        return true;
      },
      client->frameRateCap(),
      [pace] {
        // One line for bug reports (and bench/browser_fps.js): how long the window ran and how smoothly.
        double seconds = std::chrono::duration<double>(Clock::now() - pace->opened).count();
        char line[96];
        std::snprintf(line, sizeof line, "window: closed after %ld frames in %.1f s (%.0f frames per second)",
                      pace->frames, seconds, seconds > 0 ? double(pace->frames) / seconds : 0.0);
        engine::log(line);
      });
  return 0;
}

}  // namespace

int runWindowed(engine::GameRuntime& runtime, const cli::Options& options, const cli::Script* script) {
  // The same autoplay as headless, so a player can watch the demo play.
  if (options.autoplay && !runtime.startAutoplay()) {
    std::cerr << "predator: --autoplay: this build has no autoplay\n";
    return 1;
  }
  return options.screenshotFile.empty() ? runInteractive(runtime, options) : runScreenshot(runtime, options, script);
}

#endif  // PREDATOR_HAS_WINDOW
