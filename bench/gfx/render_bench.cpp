// Frames per second of the windowed client at 1280 x 720 on level scenes,
// drawn offscreen exactly as --screenshot draws them. Run it under Xvfb to
// measure Mesa's software rasterizer:
//   xvfb-run -a -s "-screen 0 1280x720x24" build/release/src/render_bench
// "fps" is the rate of whole frames: world, interface and overlays drawn and
// finished; the Frame benchmarks add the game's own frame (World::runFrame).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/ads/ads.h"
#include "platform/app_services.h"
#include "platform/gfx/game_client.h"
#include "platform/preferences.h"
#include "platform/runtime.h"
#include "platform/world.h"

namespace {

/// A booted game showing `scene`, settled for `settleFrames`, with a client drawing it.
struct LevelView {
  engine::ScopedAppServices services;
  engine::ScopedAds ads;
  std::filesystem::path data;
  engine::GameRuntime runtime;
  std::unique_ptr<engine::gfx::GameClient> client;

  /// `level` > 0 chooses the first flow's level before the scene opens.
  LevelView(const std::string& scene, int settleFrames, benchmark::State& state, int level = 0) {
    data = std::filesystem::temp_directory_path() / ("predator-render-bench-" + std::to_string(::getpid()));
    std::filesystem::remove_all(data);
    std::string error;
    if (!runtime.boot({data.string(), "", level > 0 ? "MainMenu" : scene}, error) ||
        (level > 0 && (!engine::prefs().setInt("CurrentLevel", level) || !runtime.world().loadSceneNow(scene, &error)))) {
      state.SkipWithError(error.c_str());
      return;
    }
    runtime.world().runFrames(settleFrames);
    engine::gfx::ClientOptions options;
    options.offscreen = true;
    options.sound = false;
    options.dataDir = data;
    options.assetDir = runtime.assetDir();
    client = std::make_unique<engine::gfx::GameClient>(runtime.world(), options);
    if (!client->start(error)) {
      state.SkipWithError(("no window (run under xvfb-run): " + error).c_str());
      client.reset();
    }
  }
  ~LevelView() {
    client.reset();
    std::error_code ignored;
    std::filesystem::remove_all(data, ignored);
  }
};

void report(benchmark::State& state, const engine::gfx::GameClient& client) {
  state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["models"] = client.stats().models;
  state.counters["draws"] = client.stats().drawCalls;
  state.SetLabel(client.rendererName());
}

/// Drawing alone: the scene stands still.
void Draw(benchmark::State& state, const std::string& scene, int settle) {
  LevelView view(scene, settle, state, int(state.range(0)));
  if (!view.client) return;
  for (auto _ : state) {
    view.client->renderOffscreen();
    view.client->finishDrawing();
  }
  report(state, *view.client);
}

/// A whole frame as the player gets it: the game moves on, then it is drawn.
void Frame(benchmark::State& state, const std::string& scene, int settle) {
  LevelView view(scene, settle, state, int(state.range(0)));
  if (!view.client) return;
  for (auto _ : state) {
    view.client->feedInput();
    view.runtime.world().runFrame(1.0f / 60.0f);
    view.client->renderOffscreen();
    view.client->finishDrawing();
  }
  report(state, *view.client);
}

// The first flow's levels 1, 10 and 20 (their first advert comes a second
// in, so the view settles half a second) and the scripted level once its
// loading cover lifts (argument 0: the level it stores by default).
BENCHMARK_CAPTURE(Draw, GamePlay, std::string("GamePlay"), 30)->Arg(1)->Arg(10)->Arg(20)->ArgName("level")
    ->Unit(benchmark::kMillisecond)->MinTime(2)->UseRealTime();
BENCHMARK_CAPTURE(Frame, GamePlay, std::string("GamePlay"), 30)->Arg(1)->Arg(10)->Arg(20)->ArgName("level")
    ->Unit(benchmark::kMillisecond)->MinTime(2)->UseRealTime();
BENCHMARK_CAPTURE(Draw, Level1, std::string("Level1"), 180)->Arg(0)->ArgName("level")
    ->Unit(benchmark::kMillisecond)->MinTime(2)->UseRealTime();
BENCHMARK_CAPTURE(Frame, Level1, std::string("Level1"), 180)->Arg(0)->ArgName("level")
    ->Unit(benchmark::kMillisecond)->MinTime(2)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
