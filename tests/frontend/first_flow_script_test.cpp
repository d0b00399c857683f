// The first flow as automation scripts on the real program: a first launch
// from consent to level 7, then a second launch on the same data that wins
// the level, comes back to the level list, resets the progress and wins
// level 1, then a third launch that still shows that win.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/run_program.h"
#include "support/temp_dir.h"

namespace {

std::string script(const char* name) { return std::string(PREDATOR_TEST_FIXTURES "/../scripts/") + name; }

}  // namespace

TEST(FirstFlowScript, ANewPlayerReachesLevelSevenThenWinsItOnTheNextLaunch) {
  TempDir scratch;
  const std::string data = scratch.file("data");

  ProgramRun first = runPredator({"--headless", "--data-dir", data, "--script", script("first_flow_menus.txt")}, scratch.path());
  ASSERT_EQ(first.status, 0) << first.err;

  ProgramRun second = runPredator({"--headless", "--autoplay", "--scene", "LevelSelection", "--data-dir", data, "--script",
                                   script("first_flow_return.txt")},
                                  scratch.path());
  ASSERT_EQ(second.status, 0) << second.err << second.out;

  ProgramRun third = runPredator({"--headless", "--scene", "LevelSelection", "--data-dir", data, "--script",
                                  script("first_flow_after_reset.txt")},
                                 scratch.path());
  ASSERT_EQ(third.status, 0) << third.err << third.out;
  EXPECT_EQ(std::filesystem::file_size(data + "/LevelData.dat"), 206u + 5u * 20u);
}
