// The keys of the controls table in both kinds of level, played by the
// script tests/scripts/level_keys.txt on the real program.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/run_program.h"
#include "../../app/script.h"
#include "support/temp_dir.h"

TEST(LevelKeysScript, BothKindsOfLevelWalkRunJumpAndPauseWithTheKeysAPlayerPresses) {
  const std::string script = std::string(PREDATOR_TEST_FIXTURES) + "/../scripts/level_keys.txt";
  std::ifstream in(script);
  std::stringstream text;
  text << in.rdbuf();
  cli::ParseResult parsed = cli::parseScript(text.str());
  ASSERT_TRUE(parsed.ok()) << script << ":" << parsed.error->line << ": " << parsed.error->message;

  TempDir scratch;
  const std::string data = scratch.file("data");
  std::filesystem::create_directories(data);
  std::ofstream(data + "/ads.json") << R"({"interstitial": {"fillRate": 0}, "video": {"fillRate": 0}})";
  ProgramRun run = runPredator({"--headless", "--data-dir", data, "--script", script}, scratch.path());
  ASSERT_EQ(run.status, 0) << run.err;
}
