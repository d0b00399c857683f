#pragma once
// How every benchmark program of the game starts: the game installed (its
// component types, models, tags), then Google Benchmark's options read.
#include <benchmark/benchmark.h>

#include "game_module.h"

/// False when the command line holds an option Google Benchmark does not
/// know (it has said which); the program then exits with status 1.
inline bool startBenchmarks(int& argc, char** argv) {
  game::installGameModule();
  benchmark::Initialize(&argc, argv);
  return !benchmark::ReportUnrecognizedArguments(argc, argv);
}
