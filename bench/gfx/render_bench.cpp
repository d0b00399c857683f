// Frames per second of the windowed client at 1280 x 720 in every scene a
// player meets: the menus of both flows, the 20 levels and the scripted
// levels, each drawn offscreen exactly as --screenshot draws it while the
// game runs on (world, interface and overlays drawn and finished), with the
// adverts turned off so that the scene itself is measured; and a frame that
// only clears (Frame/ClearOnly: the driver's floor, what every frame costs
// before anything is drawn). Prints the worst scene last. For the two-core
// figure of the README:
//   LP_NUM_THREADS=2 taskset -c 0,1 xvfb-run -a -s "-screen 0 1280x720x24"
//       build/release/src/render_bench   (one line)
// (--benchmark_filter=REGEX picks scenes, e.g. 'Level/1[0-9]').
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game_module.h"
#include "platform/gfx/game_client.h"
#include "platform/gfx/gl.h"
#include "platform/gfx/offscreen_target.h"
#include "platform/runtime/runtime.h"
#include "platform/storage/preferences.h"
#include "platform/world.h"

namespace {

/// One scene as the benchmark visits it.
struct Visit {
  std::string label;
  std::string scene;
  /// Preference values stored before the scene opens (a returning player's choices).
  std::vector<std::pair<std::string, int>> prefs;
  /// Frames played before measuring: past loading covers and the first advert.
  int settleFrames = 30;
};

std::vector<Visit> visits() {
  // A returning player: consent given, so the menus show themselves.
  const std::vector<std::pair<std::string, int>> returning = {{"Policy", 2}, {"Consent", 1}};
  std::vector<Visit> out = {
      {"Menu/MainMenu", "MainMenu", returning},
      {"Menu/MainMenuConsent", "MainMenu", {}},
      {"Menu/CharacterStore", "CharacterStore", returning},
      {"Menu/LevelSelection", "LevelSelection", returning},
      {"Menu/Loading", "Loading", returning, 10},
      {"Menu/ScriptedMenu", "ScriptedMenu", returning},
  };
  for (int level = 1; level <= 20; ++level) {
    auto prefs = returning;
    prefs.push_back({"CurrentLevel", level});
    out.push_back({"Level/" + std::to_string(level), "GamePlay", prefs});
  }
  // The scripted levels once their loading cover lifts (two seconds).
  for (int level = 0; level < 6; ++level) {
    auto prefs = returning;
    prefs.push_back({"SelectedLevel", level});
    out.push_back({"Scripted/" + std::to_string(level), "Level1", prefs, 180});
  }
  return out;
}

/// A booted game showing a visit's scene, with a client drawing it.
struct SceneView {
  std::filesystem::path data;
  engine::GameRuntime runtime{game::gameModule()};
  std::unique_ptr<engine::gfx::GameClient> client;

  SceneView(const Visit& visit, benchmark::State& state) {
    data = std::filesystem::temp_directory_path() / ("predator-render-bench-" + std::to_string(::getpid()));
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    // No adverts: they would cover the scene being measured (and skip its drawing).
    std::ofstream(data / "ads.json")
        << R"({"interstitial": {"fillRate": 0}, "video": {"fillRate": 0}, "network": {"fillRate": 0}})";
    if (engine::Status booted = runtime.boot({data.string(), "", "Loading"}); !booted) {
      state.SkipWithError(booted.error().c_str());
      return;
    }
    for (const auto& [key, value] : visit.prefs) {
      if (engine::Status saved = runtime.world().prefs().setInt(key, value); !saved) {
        state.SkipWithError(saved.error().c_str());
        return;
      }
    }
    if (engine::Status loaded = runtime.world().loadSceneNow(visit.scene); !loaded) {
      state.SkipWithError(loaded.error().c_str());
      return;
    }
    runtime.world().runFrames(visit.settleFrames);
    engine::gfx::ClientOptions options;
    options.offscreen = true;
    options.sound = false;
    options.dataDir = data;
    options.assetDir = runtime.assetDir();
    client = std::make_unique<engine::gfx::GameClient>(runtime.world(), options);
    if (engine::Status started = client->start(); !started) {
      state.SkipWithError(("no window (run under xvfb-run): " + started.error()).c_str());
      client.reset();
    }
  }
  ~SceneView() {
    client.reset();
    std::error_code ignored;
    std::filesystem::remove_all(data, ignored);
  }
};

struct Result {
  std::string label;
  double fps;
};
std::vector<Result> results;

/// A whole frame as the player gets it: the game moves on, then it is drawn.
void Frame(benchmark::State& state, const Visit& visit) {
  SceneView view(visit, state);
  if (!view.client) return;
  for (int i = 0; i < 3; ++i) view.client->renderOffscreen();  // first uploads
  view.client->finishDrawing();
  for (auto _ : state) {
    view.client->feedInput();
    view.runtime.world().runFrame(1.0f / 60.0f);
    view.client->renderOffscreen();
    view.client->finishDrawing();
  }
  state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["models"] = view.client->stats().models;
  state.counters["draws"] = view.client->stats().drawCalls;
  state.SetLabel(view.client->rendererName());
}

/// The floor: a frame of the client's size that is cleared and finished, nothing drawn.
void ClearOnly(benchmark::State& state) {
  SceneView view(visits().front(), state);
  if (!view.client) return;
  engine::gfx::OffscreenTarget target;
  if (engine::Status made = target.create(1280, 720); !made) {
    state.SkipWithError(made.error().c_str());
    return;
  }
  target.bind();
  for (auto _ : state) {
    glViewport(0, 0, target.width(), target.height());
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    view.client->finishDrawing();
  }
  engine::gfx::OffscreenTarget::unbind();
  state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

/// Keeps each scene's frame rate for the summary.
class Collector : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.error_occurred || run.run_type != Run::RT_Iteration) continue;
      if (run.run_name.function_name == "Frame/ClearOnly") continue;  // not a scene
      double seconds = run.real_accumulated_time;
      if (seconds > 0) results.push_back({run.run_name.function_name, double(run.iterations) / seconds});
    }
  }
};

}  // namespace

int main(int argc, char** argv) {
  static const std::vector<Visit> all = visits();
  benchmark::RegisterBenchmark("Frame/ClearOnly", ClearOnly)->Unit(benchmark::kMillisecond)->MinTime(1)->UseRealTime();
  for (const Visit& v : all)
    benchmark::RegisterBenchmark(v.label.c_str(), [&v](benchmark::State& s) { Frame(s, v); })
        ->Unit(benchmark::kMillisecond)
        ->MinTime(1)
        ->UseRealTime();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  Collector reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  if (results.empty()) return 0;
  auto worst = std::min_element(results.begin(), results.end(), [](auto& a, auto& b) { return a.fps < b.fps; });
  constexpr double kGoal = 120;
  int below = int(std::count_if(results.begin(), results.end(), [](auto& r) { return r.fps < kGoal; }));
  std::printf("\nworst scene: %s at %.1f fps (goal >= %.0f); %d of %zu scenes below it\n", worst->label.c_str(),
              worst->fps, kGoal, below, results.size());
  return 0;
}
