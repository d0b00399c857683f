// The second flow end to end, as the headless game runs the scripts in
// tests/scripts/: the two-part walk on one fresh data directory, and the
// unlocks of the scripted hunts on another.
#include <gtest/gtest.h>

#include "app/run_program.h"
#include "support/temp_dir.h"

namespace {

std::string script(const char* name) { return std::string(PREDATOR_TEST_FIXTURES "/../scripts/") + name; }

}  // namespace

TEST(SecondFlowScripts, NewPlayerGoesFromTheMenusThroughTheScriptedLevelsAndTheCarousel) {
  TempDir scratch;
  std::string data = scratch.file("data");
  ProgramRun menus =
      runPredator({"--headless", "--data-dir", data, "--script", script("second_flow_menus.txt")}, scratch.path());
  ASSERT_EQ(menus.status, 0) << menus.err << menus.out;
  ProgramRun levels =
      runPredator({"--headless", "--data-dir", data, "--script", script("second_flow_levels.txt")}, scratch.path());
  ASSERT_EQ(levels.status, 0) << levels.err << levels.out;
}

TEST(SecondFlowScripts, WinsAndAWatchedVideoOpenTheNextHuntInBothLists) {
  TempDir scratch;
  ProgramRun run =
      runPredator({"--headless", "--data-dir", scratch.file("data"), "--script", script("second_flow_unlocks.txt")},
                  scratch.path());
  ASSERT_EQ(run.status, 0) << run.err << run.out;
}

TEST(SecondFlowScripts, ALostHuntSaysWhyTheMomentItIsLost) {
  TempDir scratch;
  ProgramRun run = runPredator(
      {"--headless", "--data-dir", scratch.file("data"), "--script", script("second_flow_losses.txt")}, scratch.path());
  ASSERT_EQ(run.status, 0) << run.err << run.out;
}
