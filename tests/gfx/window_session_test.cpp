// The window as a player uses it: the game opens, plays frames on its own
// clock and ends cleanly when the window is asked to close (the desktop's
// close button and a TERM signal both arrive as a quit event); a script run
// in the window stops on TERM as a headless one does. Only builds with the
// window client have one to open.
#ifdef PREDATOR_HAS_WINDOW

#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <fstream>
#include <regex>

#include "screenshot_support.h"
#include "support/captured_run.h"
#include "support/temp_dir.h"

namespace {

// Starts the game, waits until its window is up (the log says so), lets it
// play two seconds, asks it to close and prints how it ended.
constexpr const char* kSession = R"(
"$1" --data-dir "$2" --scene GamePlay &
game=$!
for i in $(seq 900); do grep -q "^window: " "$2/predator.log" 2>/dev/null && break; sleep 0.1; done
sleep 2
kill -TERM $game
wait $game
echo "exit=$?"
)";

/// Plays one session with the data directory `data`.
CapturedRun playSession(const TempDir& dir, const std::string& data) {
  return shots::underXvfb({"sh", "-c", kSession, "session", PREDATOR_BINARY, data}, dir.path());
}

std::string fileText(const std::string& file) {
  std::ifstream in(file);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(WindowSession, PlaysFramesAndClosesCleanlyWhenAsked) {
  if (!shots::xvfbAvailable()) GTEST_SKIP() << "xvfb-run is not installed";
  TempDir dir;
  const std::string data = dir.file("data");
  CapturedRun run = playSession(dir, data);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("exit=0"), std::string::npos) << run.out << run.err;

  std::smatch m;
  ASSERT_TRUE(std::regex_search(run.err, m, std::regex("window: closed after ([0-9]+) frames"))) << run.err;
  EXPECT_GT(std::stol(m[1]), 0) << "no frame was shown";
  std::string text = fileText(data + "/predator.log");
  EXPECT_NE(text.find("window: closed after"), std::string::npos) << "the log file has the session too";
  EXPECT_NE(text.find(", 1280x720\n"), std::string::npos) << "the default size: " << text;
}

TEST(WindowSession, OpensAsWindowJsonSaysAndLeavesARejectedOneAlone) {
  if (!shots::xvfbAvailable()) GTEST_SKIP() << "xvfb-run is not installed";
  struct Case {
    const char* settings;
    const char* opened;  // the size the log reports
  };
  const Case cases[] = {
      {R"({"width": 800, "height": 600})", ", 800x600\n"},
      {R"({"width": 800, "height": 60})", ", 1280x720\n"},
      {R"({"antialiasing": 4})", ", 1280x720, 4x anti-aliasing\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.settings);
    TempDir dir;
    const std::string data = dir.file("data");
    std::filesystem::create_directories(data);
    std::ofstream(data + "/window.json") << c.settings;
    CapturedRun run = playSession(dir, data);
    EXPECT_NE(run.out.find("exit=0"), std::string::npos) << run.out << run.err;
    EXPECT_NE(run.err.find(c.opened), std::string::npos) << run.err;
    EXPECT_EQ(fileText(data + "/window.json"), c.settings) << "nothing the player changed";
  }
}

TEST(WindowSession, FramesNEndsTheWindowAfterNFramesAtMostAtTheCap) {
  if (!shots::xvfbAvailable()) GTEST_SKIP() << "xvfb-run is not installed";
  struct Case {
    std::vector<std::string> extra;
    const char* settings;  // window.json; "" for none
    double mostFps;        // the frame rate the cap allows
  };
  const Case cases[] = {
      {{}, R"({"maxFps": 20, "vsync": false})", 21},
      {{"--screenshot", "shot.png"}, "", 1e9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.settings);
    TempDir dir;
    const std::string data = dir.file("data");
    std::filesystem::create_directories(data);
    if (*c.settings) std::ofstream(data + "/window.json") << c.settings;
    std::vector<std::string> command{"timeout", "120", PREDATOR_BINARY, "--data-dir", data, "--frames", "30"};
    for (const std::string& e : c.extra) command.push_back(e == "shot.png" ? dir.file(e) : e);
    CapturedRun run = shots::underXvfb(command, dir.path());
    ASSERT_EQ(run.status, 0) << "it ended by itself: " << run.err;
    if (!c.extra.empty()) {
      EXPECT_TRUE(std::filesystem::exists(dir.file("shot.png"))) << run.out << run.err;
      continue;
    }
    std::smatch m;
    ASSERT_TRUE(std::regex_search(
        run.err, m, std::regex("window: closed after ([0-9]+) frames in [0-9.]+ s \\(([0-9]+) frames per second")))
        << run.err;
    EXPECT_EQ(std::stol(m[1]), 30);
    EXPECT_LE(std::stod(m[2]), c.mostFps) << "without vsync the loop rests to the cap";
  }
}

TEST(WindowSession, AScriptRunInTheWindowStopsOnTermWithTheSignalsStatus) {
  if (!shots::xvfbAvailable()) GTEST_SKIP() << "xvfb-run is not installed";
  TempDir dir;
  std::ofstream(dir.file("long.txt")) << "echo ready\nframes 100000000\necho never\n";
  // Starts the script, sends TERM once it is under way and prints how the run
  // ended; a run still going long after the signal is killed and said stuck.
  constexpr const char* kStopped = R"(
"$1" --data-dir "$2/data" --script "$2/long.txt" --screenshot "$2/shot.png" > "$2/out.txt" &
game=$!
for i in $(seq 900); do grep -q "^ready" "$2/out.txt" 2>/dev/null && break; sleep 0.1; done
kill -TERM $game
for i in $(seq 600); do kill -0 $game 2>/dev/null || break; sleep 0.1; done
kill -KILL $game 2>/dev/null && echo stuck
wait $game
echo "exit=$?"
)";
  CapturedRun run =
      shots::underXvfb({"sh", "-c", kStopped, "stopped", PREDATOR_BINARY, dir.path().string()}, dir.path());
  const std::string out = fileText(dir.file("out.txt"));
  ASSERT_NE(out.find("ready"), std::string::npos) << "the script never started: " << run.err;
  EXPECT_EQ(run.out.find("stuck"), std::string::npos) << "TERM did not stop the run";
  EXPECT_NE(run.out.find("exit=" + std::to_string(128 + SIGTERM) + "\n"), std::string::npos) << run.out << run.err;
  EXPECT_EQ(out.find("never"), std::string::npos) << "the script stops where the signal came";
  EXPECT_FALSE(std::filesystem::exists(dir.file("shot.png"))) << "a stopped run takes no picture";
}

}  // namespace

#endif  // PREDATOR_HAS_WINDOW
