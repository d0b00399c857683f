// Stand-in for builds without the windowed client. Weak, so that the real
// runWindowed in windowed.cpp takes its place whenever it is linked in.
#include <iostream>

#include "windowed.h"

[[gnu::weak]] int runWindowed(engine::GameRuntime&, const cli::Options&, const cli::Script*) {
  std::cerr << "predator: this build has no windowed client; run with --headless\n";
  return 1;
}
