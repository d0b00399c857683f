/*
 * Plays a booted game without a window: it starts the autoplay, then either hands the world to a
 * soak and returns, or drives it through one ScriptRunner, first with the script and then for the
 * requested length. In a demo the runner calls DemoReport after its frames; the report watches the
 * active scene, the game clock and the current level, and its summary closes the run. A script
 * that does not finish ends the run before the length and the summary.
 */
#include "headless.h"

#include <cmath>
#include <cstdio>

#include "level/game_playz.h"
#include "platform/controls/key_bindings.h"
#include "platform/runtime/runtime.h"
#include "platform/world.h"
#include "predator/soak.h"
#include "script_runner.h"

namespace cli {
namespace {

/// What a demo prints while it plays: scene changes and a line per game second.
class DemoReport {
 public:
  DemoReport(engine::World& world, std::ostream& out) : world_(world), out_(out) { sceneChanged(); }

  // Scene changes are reported first, so the line for a second names the new scene. Floored game
  // time must exceed the last second printed: nothing is printed at t=0, and a frame that jumps
  // from 1.9 to 4.1 prints t=4 alone.
  void afterFrame() {
    if (world_.activeSceneName() != scene_) sceneChanged();
    double second = std::floor(world_.time().time);
    if (second > lastSecond_) {
      lastSecond_ = second;
      out_ << "demo: t=" << second << "s scene=" << scene_ << " objects=" << world_.objectCount() << '\n';
    }
    noteOutcome();
  }

  /// The run's one-line end: which level, how it ended, when.
  void summary() {
    noteOutcome();
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.1f", ended_ ? endedAt_ : world_.time().time);
    // level_ stays 0 until noteOutcome finds a GamePlayz, so 0 means that no level was seen.
    if (level_ == 0) {
      out_ << "demo: no level played; " << seconds << " s in scene " << scene_ << '\n';
      return;
    }
    out_ << "demo: level " << level_ << ' ' << (ended_ ? result_ : "not finished") << (ended_ ? " at " : " after ")
         << seconds << " s";
    if (!ended_) out_ << " (" << left_ << " still to catch)";
    out_ << '\n';
  }

 private:
  void sceneChanged() {
    scene_ = world_.activeSceneName();
    out_ << "demo: scene " << scene_ << " with " << world_.objectCount() << " objects:";
    for (engine::GameObject* root : world_.roots()) out_ << ' ' << root->name();
    out_ << '\n';
  }

  /// Remembers the level being played and the first outcome panel it opens.
  void noteOutcome() {
    GamePlayz* level = GamePlayz::ins.get();
    // The first outcome freezes all values, so a level started later does not replace it. While no
    // level exists, the last one seen is kept.
    if (!level || ended_) return;
    level_ = level->indexLevel;
    left_ = level->countEnemies;
    bool won = level->WinLevelUp && level->WinLevelUp->activeSelf();
    bool lost = level->WinFailed && level->WinFailed->activeSelf();
    if (!won && !lost) return;
    ended_ = true;
    result_ = won ? "won" : "lost";
    endedAt_ = world_.time().time;
  }

  engine::World& world_;
  std::ostream& out_;
  std::string scene_;
  double lastSecond_ = 0;
  int level_ = 0;
  int left_ = 0;
  bool ended_ = false;
  const char* result_ = "";
  double endedAt_ = 0;
};

}  // namespace

int runHeadless(engine::GameRuntime& runtime, const Options& options, const Script* script, const LogTap& log,
                std::ostream& out, std::ostream& err) {
  engine::World& world = runtime.world();
  if (options.autoplay || options.demo) {
    // A missing autoplay is fatal only when options.autoplay is set, which --soak does as well; a
    // plain demo carries on without it.
    if (runtime.startAutoplay()) {
      if (options.demo) out << "demo: autoplay on\n";
    } else if (options.autoplay) {
      err << "predator: --autoplay: this build has no autoplay\n";
      return 1;
    } else {
      out << "demo: no autoplay in this build; the scene runs on its own\n";
    }
  }

  if (options.soakSeconds) {
    game::predator::SoakOptions soak;
    soak.gameSeconds = *options.soakSeconds;
    game::predator::SoakReport report = game::predator::runSoak(world, soak, &out);
    out << game::predator::describeSoak(report) << std::flush;
    return 0;
  }

  ScriptRunner runner(world, log, out);
  runner.useBindings(engine::loadBindings(runtime.dataDir() / engine::kBindingsFileName));
  std::optional<DemoReport> report;
  if (options.demo) {
    report.emplace(world, out);
    // The callback holds `report` by reference, so `report` must stay in place for as long as the
    // runner plays frames.
    runner.onFrame([&] { report->afterFrame(); });
  }

  if (script) {
    ScriptOutcome outcome = runner.run(*script);
    if (engine::Status ended = outcome.status(options.scriptFile); !ended) err << ended.error() << '\n';
    if (outcome.kind != ScriptOutcome::Kind::Finished) return outcome.exitCode();
  }

  engine::Status ran;
  if (options.frames) {
    // The count is tested before the frame is played, so --frames 0 plays none.
    for (int i = 0; i < *options.frames && runner.frame(); ++i) {}
  } else if (options.seconds) {
    ran = runner.runSeconds(*options.seconds);
  } else if (options.demo) {
    ran = runner.runSeconds(kDemoSeconds);
  } else if (!script) {
    runner.frame();
  }
  if (report) report->summary();
  out.flush();
  if (!ran) {
    err << "predator: " << ran.error() << '\n';
    return 1;
  }
  return 0;
}

}  // namespace cli
