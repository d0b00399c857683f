#pragma once
// The windowed client's entry point. The renderer's app/windowed.cpp (built
// when PREDATOR_HAS_WINDOW is defined) provides it; app/windowed_stub.cpp
// holds a weak stand-in for builds without it.
#include "options.h"

namespace engine {
class GameRuntime;
}
namespace cli {
struct Script;
}

/// Plays the booted game in a window until the player quits, or with
/// --screenshot carries out `script` (null: none) and takes the picture;
/// returns the exit status.
int runWindowed(engine::GameRuntime& runtime, const cli::Options& options, const cli::Script* script);
