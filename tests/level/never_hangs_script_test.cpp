// The levels that never hang, played by automation script on the real
// program: pauses in any order, a revive during a failure's first seconds,
// and the scripted flow's back key while paused and on an outcome panel.
#include <gtest/gtest.h>

#include <string>

#include "app/run_program.h"
#include "support/temp_dir.h"

TEST(NeverHangsScript, PausesRevivesAndOutcomesLeaveEveryLevelRunningOrFinished) {
  TempDir scratch;
  const std::string script = std::string(PREDATOR_TEST_FIXTURES) + "/../scripts/level_never_hangs.txt";
  ProgramRun run = runPredator({"--headless", "--data-dir", scratch.file("data"), "--script", script}, scratch.path());
  ASSERT_EQ(run.status, 0) << run.err;
}
