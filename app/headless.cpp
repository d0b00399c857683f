/*
 * Takes a runtime that is already booted through one run and turns the result into an exit status.
 * Autoplay is started first; a soak then takes over the whole run and returns, and otherwise one
 * ScriptRunner plays the script and after it the requested length, so both work on the same world
 * and bindings. In a demo the runner calls back into DemoReport, which compares the world with
 * what it printed last.
 */
#include "headless.h"

#include <cmath>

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
  // Prints the opening scene at once, so scene_ is set before afterFrame first compares against
  // it.
  DemoReport(engine::World& world, std::ostream& out) : world_(world), out_(out) { sceneChanged(); }

  void afterFrame() {
    if (world_.activeSceneName() != scene_) sceneChanged();
    // Whole game seconds gone by. A frame that jumps from 1.9 to 4.1 prints one line, for t=4, and
    // second 0 prints none because lastSecond_ starts there.
    double second = std::floor(world_.time().time);
    if (second > lastSecond_) {
      lastSecond_ = second;
      out_ << "demo: t=" << second << "s scene=" << scene_ << " objects=" << world_.objectCount() << '\n';
    }
  }

 private:
  void sceneChanged() {
    scene_ = world_.activeSceneName();
    out_ << "demo: scene " << scene_ << " with " << world_.objectCount() << " objects:";
    for (engine::GameObject* root : world_.roots()) out_ << ' ' << root->name();
    out_ << '\n';
  }

  // Held by reference, so the world and the stream must outlive the report.
  engine::World& world_;
  std::ostream& out_;
  std::string scene_;
  double lastSecond_ = 0;
};

}  // namespace

int runHeadless(engine::GameRuntime& runtime, const Options& options, const Script* script, const LogTap& log,
                std::ostream& out, std::ostream& err) {
  engine::World& world = runtime.world();
  if (options.autoplay || options.demo) {
    if (runtime.startAutoplay()) {
      if (options.demo) out << "demo: autoplay on\n";
    } else if (options.autoplay) {
      // A missing autoplay is fatal only when options.autoplay is set, which --soak does as well;
      // a demo alone goes on without it.
      err << "predator: --autoplay: this build has no autoplay\n";
      return 1;
    } else {
      out << "demo: no autoplay in this build; the scene runs on its own\n";
    }
  }

  if (options.soakSeconds) {
    predator::SoakOptions soak;
    soak.gameSeconds = *options.soakSeconds;
    predator::SoakReport report = predator::runSoak(world, soak, &out);
    out << predator::describeSoak(report) << std::flush;
    return 0;
  }

  ScriptRunner runner(world, log, out);
  runner.useBindings(engine::loadBindings(runtime.dataDir() / engine::kBindingsFileName));
  // Declared outside the if because the callback refers to it for as long as the runner plays
  // frames.
  std::optional<DemoReport> report;
  if (options.demo) {
    report.emplace(world, out);
    runner.onFrame([&] { report->afterFrame(); });
  }

  if (script) {
    ScriptOutcome outcome = runner.run(*script);
    if (std::string failed = outcome.report(options.scriptFile); !failed.empty()) err << failed << '\n';
    // A script that did not finish decides the exit status, and the frames or seconds asked for
    // are then not played.
    if (outcome.kind != ScriptOutcome::Kind::Finished) return outcome.exitCode();
  }

  std::string error;
  if (options.frames) {
    // The loop also ends when frame() returns false; with --frames 0 no frame is played.
    for (int i = 0; i < *options.frames && runner.frame(); ++i) {
    }
  } else if (options.seconds) {
    error = runner.runSeconds(*options.seconds);
  } else if (options.demo) {
    error = runner.runSeconds(kDemoSeconds);
  } else if (!script) {
    runner.frame();
  }
  out.flush();
  if (!error.empty()) {
    err << "predator: " << error << '\n';
    return 1;
  }
  return 0;
}

}  // namespace cli
