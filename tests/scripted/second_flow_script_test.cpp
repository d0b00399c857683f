// The second flow end to end, as the headless game runs the two scripts in
// tests/scripts/ on one fresh data directory.
#include <gtest/gtest.h>

#include "app/run_program.h"
#include "support/temp_dir.h"

namespace {

std::string script(const char* name) { return std::string(PREDATOR_TEST_FIXTURES "/../scripts/") + name; }

}  // namespace

TEST(SecondFlowScripts, NewPlayerGoesFromTheMenusThroughTheScriptedLevelsAndTheCarousel) {
  TempDir scratch;
  std::string data = scratch.file("data");
  ProgramRun menus = runPredator({"--headless", "--data-dir", data, "--script", script("second_flow_menus.txt")},
                                 scratch.path());
  ASSERT_EQ(menus.status, 0) << menus.err << menus.out;
  ProgramRun levels = runPredator({"--headless", "--data-dir", data, "--script", script("second_flow_levels.txt")},
                                  scratch.path());
  ASSERT_EQ(levels.status, 0) << levels.err << levels.out;
}
