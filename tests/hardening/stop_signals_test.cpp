// A headless run stopped by SIGTERM, SIGINT or SIGHUP ends as a finished run
// does: the frame in progress completes, the end-of-run report is printed and
// the exit status is the signal's usual one (128 + its number).
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include "hardening/game_process.h"
#include "support/temp_dir.h"

namespace {

TEST(StopSignals, ASoakPrintsItsSummaryAndExitsWithTheSignalsStatus) {
  for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
    SCOPED_TRACE(strsignal(signal));
    TempDir data;
    GameProcess game({"--headless", "--data-dir", data.path().string(), "--soak", "100000"});
    ASSERT_TRUE(game.started());
    // The first level has started: the soak is under way.
    std::optional<std::string> line;
    do line = game.readLine();
    while (line && line->find("soak: t=") == std::string::npos);
    ASSERT_TRUE(line) << "the soak never started";
    game.send(signal);
    bool summary = false;
    while ((line = game.readLine())) summary = summary || line->find(" game seconds in ") != std::string::npos;
    const int status = game.wait();
    EXPECT_TRUE(summary) << "the soak's summary is printed";
    ASSERT_TRUE(WIFEXITED(status)) << "ended by the signal itself, not by the game";
    EXPECT_EQ(WEXITSTATUS(status), 128 + signal);
  }
}

TEST(StopSignals, AScriptStopsBetweenFramesWithTheSignalsStatus) {
  TempDir data;
  const std::string script = data.file("long.txt");
  const std::string text = "echo ready\nframes 100000000\necho never\n";
  writeTestFile(script, std::vector<uint8_t>(text.begin(), text.end()));
  GameProcess game({"--headless", "--data-dir", data.file("data"), "--script", script});
  ASSERT_TRUE(game.started());
  std::optional<std::string> line;
  do line = game.readLine();
  while (line && *line != "ready");
  ASSERT_TRUE(line) << "the script never started";
  game.send(SIGTERM);
  bool later = false;
  while ((line = game.readLine())) later = later || *line == "never";
  const int status = game.wait();
  EXPECT_FALSE(later) << "the script stops where the signal came";
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 128 + SIGTERM);
}

}  // namespace
