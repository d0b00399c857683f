// Stutter: the worst single frame of game work, headless, over 30 game
// seconds of autoplay in each of the 20 levels of "GamePlay" and 30 seconds
// in each scripted level of "Level1" (where the autoplay rests). The world
// is booted as the game boots it, in a fresh data directory; the frame that
// loads a level is the load, not play, and is left out.
//   per level   worst and median frame; when the worst fell, and the grid
//               builds and planned cells in it
//   summary     the worst frame of them all (goal: <= 2 ms)
// Options: --seconds S (game seconds per level), --level N (only that level).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>
#include <string>
#include <vector>

#include "facts/level_table.h"
#include "game_module.h"
#include "platform/base/log.h"
#include "platform/navigation/navigation.h"
#include "platform/physics/physics.h"
#include "platform/runtime/runtime.h"
#include "platform/storage/preferences.h"
#include "platform/world.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr double kGoalMs = 2.0;

struct LevelFigure {
  std::string name;
  double worstMs = 0;
  double medianMs = 0;
  double worstAt = 0;           // game seconds into the level
  int worstBuilds = 0;          // navigation grid builds in the worst frame
  int64_t worstExpansions = 0;  // cells the path planner searched in it
};

/// Plays the scene opened by `open` for `seconds` game seconds (or until the
/// game leaves it) and times every frame.
LevelFigure playAndTime(engine::World& w, const std::string& name, double seconds, bool& loaded) {
  LevelFigure f;
  f.name = name;
  const std::string scene = w.activeSceneName();
  const double start = w.time().time;
  std::vector<double> ms;
  ms.reserve(size_t(seconds * 60) + 8);
  while (w.time().time - start < seconds) {
    loaded = false;
    engine::Navigation& nav = *engine::navigationOf(w);
    const int builds = nav.buildCount();
    const int64_t expansions = nav.expansionCount();
    auto t0 = std::chrono::steady_clock::now();
    w.runFrame(kFrame);
    double d = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    if (loaded) break;  // the game moved on (a won level's "next"): that frame is a load
    ms.push_back(d);
    if (d > f.worstMs) {
      f.worstMs = d;
      f.worstAt = w.time().time - start;
      f.worstBuilds = nav.buildCount() - builds;
      f.worstExpansions = nav.expansionCount() - expansions;
    }
  }
  if (!ms.empty()) {
    std::nth_element(ms.begin(), ms.begin() + ms.size() / 2, ms.end());
    f.medianMs = ms[ms.size() / 2];
  }
  return f;
}

}  // namespace

int main(int argc, char** argv) {
  double seconds = 30;
  int only = 0;
  for (int i = 1; i + 1 < argc; i += 2) {
    std::string a = argv[i];
    if (a == "--seconds")
      seconds = std::atof(argv[i + 1]);
    else if (a == "--level")
      only = std::atoi(argv[i + 1]);
  }
  engine::setLogToStderr(false);
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("stutter_bench." + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  engine::GameRuntime runtime(game::gameModule());
  engine::RuntimeOptions options;
  options.dataDir = dir.string();
  if (engine::Status booted = runtime.boot(options); !booted) {
    std::fprintf(stderr, "stutter_bench: %s\n", booted.error().c_str());
    return 1;
  }
  engine::World& w = runtime.world();
  bool loaded = false;
  w.setSceneLoadedCallback([&](const std::string&) { loaded = true; });
  runtime.startAutoplay();

  std::vector<LevelFigure> figures;
  auto open = [&](const char* scene, const char* key, int value, const std::string& name) {
    w.setTimeScale(1.0f);
    engine::Status opened = w.prefs().setInt(key, value);
    if (opened) opened = w.loadSceneNow(scene);
    if (!opened) {
      std::fprintf(stderr, "stutter_bench: %s: %s\n", name.c_str(), opened.error().c_str());
      return;
    }
    figures.push_back(playAndTime(w, name, seconds, loaded));
    const LevelFigure& f = figures.back();
    std::printf("%-18s worst %6.2f ms at %5.1f s (%d grid builds, %lld cells planned), median %.3f ms\n",
                f.name.c_str(), f.worstMs, f.worstAt, f.worstBuilds, (long long)f.worstExpansions, f.medianMs);
    std::fflush(stdout);
  };
  for (int level = 1; level <= game::level_table::kLevelCount; ++level)
    if (!only || only == level) open("GamePlay", "CurrentLevel", level, "level " + std::to_string(level));
  for (int level = 0; level <= 5; ++level)
    if (!only) open("Level1", "SelectedLevel", level, "scripted level " + std::to_string(level));

  const LevelFigure* worst = nullptr;
  for (const LevelFigure& f : figures)
    if (!worst || f.worstMs > worst->worstMs) worst = &f;
  if (worst)
    std::printf("\nworst frame of game work: %.2f ms in %s (goal <= %.1f ms: %s)\n", worst->worstMs,
                worst->name.c_str(), kGoalMs, worst->worstMs <= kGoalMs ? "met" : "MISSED");
  std::filesystem::remove_all(dir);
  return 0;
}
