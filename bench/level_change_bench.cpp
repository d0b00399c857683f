// Level change: from pressing Next on a level's success panel (the progress
// recorded, "LevelSelect" loaded) or Replay (the level loaded again) until
// the next scene's first frame has run, in a booted game with its files in a
// data directory, every save on disk before the game goes on (Next saves a
// new win to the progress file).
//   per press   median and worst of the repeats
//   summary     the worst median (goal: <= 16 ms)
// Options: --repeats N (default 15, at most 19).
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "game_module.h"
#include "level/game_playz.h"
#include "platform/base/log.h"
#include "platform/runtime/runtime.h"
#include "platform/storage/preferences.h"
#include "platform/world.h"

namespace {

constexpr double kGoalMs = 16;

struct Figure {
  const char* press;
  double medianMs = 0, worstMs = 0;
};

}  // namespace

int main(int argc, char** argv) {
  int repeats = 15;  // at most 19 new wins
  for (int i = 1; i + 1 < argc; i += 2)
    if (std::string(argv[i]) == "--repeats") repeats = std::clamp(std::atoi(argv[i + 1]), 1, 19);
  engine::setLogToStderr(false);
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("level_change_bench." + std::to_string(::getpid()));
  fs::remove_all(dir);
  engine::GameRuntime runtime(game::gameModule());
  engine::RuntimeOptions options;
  options.dataDir = dir.string();
  if (engine::Status booted = runtime.boot(options); !booted) {
    std::fprintf(stderr, "level_change_bench: %s\n", booted.error().c_str());
    return 1;
  }
  engine::World& w = runtime.world();
  // The way a player comes: the level list (its progress component stays), then a level.
  // As a level icon does: the level chosen, and the level being played for the record.
  auto openLevel = [&](int level) -> engine::Status {
    engine::Status opened = w.prefs().setInts({{"CurrentLevel", level}, {"Complete", level}});
    w.setTimeScale(1.0f);
    if (opened) opened = w.loadSceneNow("LevelSelection");
    if (opened) opened = w.loadSceneNow("GamePlay");
    if (!opened) return opened;
    w.runFor(0.5);
    if (!GamePlayz::ins.get()) return engine::Error{"GamePlay has no GamePlayz"};
    return {};
  };
  // Runs frames until the scene asked for is loaded and has had its first frame.
  auto timePress = [&](const std::function<void(GamePlayz&)>& press) {
    bool loaded = false;
    w.setSceneLoadedCallback([&](const std::string&) { loaded = true; });
    auto t0 = std::chrono::steady_clock::now();
    press(*GamePlayz::ins.get());
    for (int i = 0; i < 10 && !loaded; ++i) w.runFrame();
    w.runFrame();
    double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    w.setSceneLoadedCallback(nullptr);
    return loaded ? ms : -1.0;
  };

  std::vector<Figure> figures;
  const std::pair<const char*, std::function<void(GamePlayz&)>> presses[] = {
      {"Next", [](GamePlayz& g) { g.nextLevel(); }},
      {"Replay", [](GamePlayz& g) { g.OnReplay(); }},
  };
  for (const auto& [name, press] : presses) {
    std::vector<double> ms;
    for (int i = 0; i < repeats; ++i) {
      // A level not won yet: Next records a win.
      if (engine::Status opened = openLevel(1 + i % 19); !opened) {
        std::fprintf(stderr, "level_change_bench: the level did not open: %s\n", opened.error().c_str());
        return 1;
      }
      double t = timePress(press);
      if (t < 0) {
        std::fprintf(stderr, "level_change_bench: %s loaded nothing\n", name);
        return 1;
      }
      ms.push_back(t);
    }
    std::sort(ms.begin(), ms.end());
    figures.push_back({name, ms[ms.size() / 2], ms.back()});
    std::printf("%-7s to the next scene's first frame: median %6.2f ms, worst %6.2f ms (%d presses)\n", name,
                figures.back().medianMs, figures.back().worstMs, repeats);
  }
  double worst = 0;
  for (const Figure& f : figures) worst = std::max(worst, f.medianMs);
  std::printf("\nlevel change: %.2f ms (goal <= %.0f ms: %s)\n", worst, kGoalMs, worst <= kGoalMs ? "met" : "MISSED");
  fs::remove_all(dir);
  return 0;
}
