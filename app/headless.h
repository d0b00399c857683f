#pragma once
// The headless runner: plays the booted game without a window, as fast as
// it computes, for scripts, demos and checks.
//
//   1 autoplay     with --autoplay or --demo, when the game provides one
//   2 script       --script, line by line (script_runner.h)
//   3 length       then --frames N or --seconds S; a demo alone plays
//                  kDemoSeconds; a bare run plays one frame (a start-up check)
// The run ends early when the game asks to quit.
#include <ostream>

#include "log_tap.h"
#include "options.h"

namespace engine {
class GameRuntime;
}

namespace cli {

struct Script;

/// Game seconds a demo plays when no length is given.
inline constexpr double kDemoSeconds = 20;

/// Runs `runtime` headless; `script` may be null. Script output and demo
/// reports go to `out`, errors to `err`; returns the exit status.
int runHeadless(engine::GameRuntime& runtime, const Options& options, const Script* script, const LogTap& log,
                std::ostream& out, std::ostream& err);

}  // namespace cli
