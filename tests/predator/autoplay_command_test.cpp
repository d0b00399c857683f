// The autoplay through the command line: driving a script, and the headless
// demo that plays a level to its success panel.
#include <gtest/gtest.h>

#include <string>

#include "app/run_program.h"
#include "support/temp_dir.h"

namespace {

// Checks the program from outside, by its exit status and log text. The data directory lies in a
// temporary folder, so progress stored by another run cannot change which level opens.
TEST(AutoplayCommand, PlaysTheLevelAScriptOpens) {
  TempDir scratch;
  ProgramRun run = runPredator({"--headless", "--autoplay", "--data-dir", scratch.file("data"), "--script",
                                std::string(PREDATOR_TEST_FIXTURES "/predator/autoplay_level.script")},
                               scratch.path());
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("log: autoplay: level 13 goal 3"), std::string::npos) << run.out;
  // Goal 0 shows that the counter fell from 3 all the way down.
  EXPECT_NE(run.out.find("log: autoplay: goal 0"), std::string::npos) << run.out;
}

TEST(AutoplayCommand, DemoPlaysALevelToItsSuccessPanel) {
  TempDir scratch;
  ProgramRun run = runPredator({"--headless", "--demo", "--data-dir", scratch.file("data")}, scratch.path());
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("demo: autoplay on"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("demo: scene GamePlay"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("log: autoplay: level 1 won"), std::string::npos) << run.out;
  // It ends with one line saying what came of it: the level, the result and when.
  ASSERT_FALSE(run.out.empty());
  std::string last = run.out.substr(run.out.rfind('\n', run.out.size() - 2) + 1);
  EXPECT_EQ(last.rfind("demo: level 1 won at ", 0), 0u) << last;
  EXPECT_NE(last.find(" s\n"), std::string::npos) << last;
}

}  // namespace
