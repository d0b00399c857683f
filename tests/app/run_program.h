#pragma once
// Runs the built predator program as a child process and collects what it
// printed and how it ended, for the end-to-end tests.
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "support/captured_run.h"

using ProgramRun = CapturedRun;

/// Runs PREDATOR_BINARY with `args`, without a display and with HOME and the
/// data-directory variables pointing into `scratch`, plus the `env` settings.
inline ProgramRun runPredator(const std::vector<std::string>& args, const std::filesystem::path& scratch,
                              const std::vector<std::pair<std::string, std::string>>& env = {}) {
  std::vector<std::string> argv{PREDATOR_BINARY};
  argv.insert(argv.end(), args.begin(), args.end());
  ChildEnvironment childEnv{{"DISPLAY", "WAYLAND_DISPLAY", "PREDATOR_DATA_DIR", "PREDATOR_ASSETS", "XDG_DATA_HOME"},
                            {{"HOME", (scratch / "home").string()}}};
  childEnv.set.insert(childEnv.set.end(), env.begin(), env.end());
  return runCaptured(argv, scratch, childEnv);
}
