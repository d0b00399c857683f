// A full frame of level 1 of "GamePlay", headless: the level controller, the
// animal with its zones and motor, the people, bystanders, jet-ski, props
// and the water volume all live, physics and navigation stepping.
//   level frame   median cost of one 1/60 s frame (goal: <= 0.5 ms on one core)
//   empty frame   the same engine frame in a world with nothing in it
// The summary at the end prints both and their ratio.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "bench_start.h"
#include "level/game_playz.h"
#include "platform/base/log.h"
#include "platform/storage/preferences.h"
#include "platform/world.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr double kGoalMs = 0.5;

double gLevelMedianMs = 0;
double gEmptyMedianMs = 0;

/// Median wall time of one frame of `w`, in milliseconds, over `samples`
/// timings of `batch` frames each (batches keep the clock's own cost out).
double medianFrameMs(engine::World& w, int samples, int batch) {
  std::vector<double> ms;
  ms.reserve(samples);
  for (int i = 0; i < samples; ++i) {
    auto t0 = std::chrono::steady_clock::now();
    for (int f = 0; f < batch; ++f) w.runFrame(kFrame);
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count() / batch);
  }
  std::nth_element(ms.begin(), ms.begin() + ms.size() / 2, ms.end());
  return ms[ms.size() / 2];
}

/// Level 1 opened through the build list, with a second of play behind it.
struct LevelOne {
  LevelOne() {
    engine::setLogToStderr(false);
    engine::Status opened = w.prefs().setInt("CurrentLevel", 1);
    if (opened) opened = w.loadBuildList(std::string(PREDATOR_ASSET_DIR "/scenes/build.json"));
    if (opened) opened = w.loadSceneNow("GamePlay");
    ok = opened.ok();
    if (!ok) std::fprintf(stderr, "level_bench: %s\n", opened.error().c_str());
    w.runFor(1.0);
  }
  engine::World w;
  bool ok = false;
};

void BM_EmptyFrame(benchmark::State& state) {
  engine::World w;
  for (auto _ : state) w.runFrame(kFrame);
  gEmptyMedianMs = medianFrameMs(w, 200, 1000);
}
BENCHMARK(BM_EmptyFrame);

void BM_LevelOneFrame(benchmark::State& state) {
  LevelOne level;
  if (!level.ok) {
    state.SkipWithError("GamePlay did not load");
    return;
  }
  for (auto _ : state) level.w.runFrame(kFrame);
  state.counters["objects"] = double(level.w.objectCount());
  gLevelMedianMs = medianFrameMs(level.w, 500, 10);
}
BENCHMARK(BM_LevelOneFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  if (!startBenchmarks(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (gLevelMedianMs > 0 && gEmptyMedianMs > 0) {
    std::printf("\nlevel 1 frame: median %.4f ms (goal <= %.1f ms: %s)\n", gLevelMedianMs, kGoalMs,
                gLevelMedianMs <= kGoalMs ? "met" : "MISSED");
    std::printf("empty frame:   median %.1f ns; level frame = %.0fx the empty frame\n", gEmptyMedianMs * 1e6,
                gLevelMedianMs / gEmptyMedianMs);
  }
  return 0;
}
