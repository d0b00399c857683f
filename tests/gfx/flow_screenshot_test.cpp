// Both menu flows played by the scripts in tests/scripts/window_*_flow.txt,
// which click by screen position and take a picture before every click:
// in the window (under xvfb-run) each click goes through the window
// client's mouse path and reaches the expected button, and every picture is
// a real, new frame; headless, the same positions reach the same buttons.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <sstream>

#include "../app/run_program.h"
#include "screenshot_support.h"
#include "support/temp_dir.h"

namespace {

struct Picture {
  const char* file;
  const char* scene;
};

struct Flow {
  const char* script;
  std::vector<std::string> clicks;  // the button each click-at reaches, in order
  std::vector<Picture> pictures;    // each screenshot line, in order
};

const Flow kFirstFlow{
    "window_first_flow.txt",
    {"MainMenuDialogs/PrivacyPanel/Box/Agree", "MainMenuCanvas/MainPanel/Play", "StoreCanvas/Shop/PlayButton",
     "Canvas/Levels/First/1"},
    {{"flow1-01-consent.png", "MainMenu"},
     {"flow1-02-main-menu.png", "MainMenu"},
     {"flow1-03-store.png", "CharacterStore"},
     {"flow1-04-levels.png", "LevelSelection"},
     {"flow1-05-loading.png", "Loading"},
     {"flow1-06-level.png", "GamePlay"}},
};

const Flow kSecondFlow{
    "window_second_flow.txt",
    {"MainMenuDialogs/PrivacyPanel/Box/Agree", "SelectionMenu/Home/Hunts", "SelectionMenu/SelectionPanel/Levels",
     "SelectionMenu/LevelSelection/Levels/Level0", "HUD/Objective/Ok"},
    {{"flow2-01-consent.png", "MainMenu"},
     {"flow2-02-selection-menu.png", "MainMenu"},
     {"flow2-03-controls.png", "MainMenu"},
     {"flow2-04-levels.png", "MainMenu"},
     {"flow2-05-objective.png", "Level1"},
     {"flow2-06-level.png", "Level1"}},
};

std::string scriptPath(const Flow& flow) { return std::string(PREDATOR_TEST_FIXTURES "/../scripts/") + flow.script; }

/// The text after `prefix` on each output line that starts with it.
std::vector<std::string> linesAfter(const std::string& out, const std::string& prefix) {
  std::vector<std::string> found;
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);)
    if (line.starts_with(prefix)) found.push_back(line.substr(prefix.size()));
  return found;
}

/// What each click-at line reached.
std::vector<std::string> clicksIn(const std::string& out) {
  std::vector<std::string> reached;
  for (const std::string& line : linesAfter(out, "click-at: ")) reached.push_back(line.substr(line.find(" -> ") + 4));
  return reached;
}

/// Mean difference of two pictures of one size, per channel (0 to 255).
double meanDifference(const shots::Picture& a, const shots::Picture& b) {
  double sum = 0;
  for (size_t i = 0; i < a.rgb.size(); ++i) sum += std::abs(int(a.rgb[i]) - int(b.rgb[i]));
  return a.rgb.empty() ? 0 : sum / double(a.rgb.size());
}

void playInTheWindow(const Flow& flow) {
  if (!shots::xvfbAvailable()) GTEST_SKIP() << "xvfb-run is not installed";
  // Run from one folder with the pictures asked for in another, not yet made:
  // the script's pictures go beside the --screenshot picture.
  TempDir dir;
  const std::filesystem::path cwd = dir.path() / "cwd", pictures = dir.path() / "pictures";
  std::filesystem::create_directories(cwd);
  CapturedRun run = shots::underXvfb({PREDATOR_BINARY, "--data-dir", dir.file("data"), "--screenshot",
                                      (pictures / "last.png").string(), "--script", scriptPath(flow)},
                                     cwd);
  if (run.err.find("windowed client") != std::string::npos) GTEST_SKIP() << "built without a window";
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(clicksIn(run.out), flow.clicks) << run.out;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(cwd))
    EXPECT_NE(entry.path().extension(), ".png") << entry.path() << " left in the working directory";

  std::vector<std::string> expected;
  for (const Picture& p : flow.pictures)
    expected.push_back((pictures / p.file).string() + " (1280x720, scene " + p.scene + ")");
  std::vector<std::string> taken = linesAfter(run.out, "screenshot: ");
  ASSERT_FALSE(taken.empty());
  taken.pop_back();  // the --screenshot picture at the end
  EXPECT_EQ(taken, expected);

  shots::Picture previous;
  for (const Picture& p : flow.pictures) {
    SCOPED_TRACE(p.file);
    shots::Picture picture = shots::loadPicture(pictures / p.file);
    ASSERT_EQ(picture.width, 1280);
    ASSERT_EQ(picture.height, 720);
    EXPECT_GT(shots::brightnessSpread(picture), 3) << "a flat picture";
    if (!previous.rgb.empty()) {
      EXPECT_GT(meanDifference(previous, picture), 1.0) << "the same picture as the step before";
    }
    previous = std::move(picture);
  }
}

TEST(FlowScreenshots, FirstFlowFromTheMainMenuIntoALevelByMouse) { playInTheWindow(kFirstFlow); }

TEST(FlowScreenshots, SecondFlowFromTheSelectionMenuIntoTheTrainingLevelByMouse) { playInTheWindow(kSecondFlow); }

TEST(FlowScreenshots, HeadlessRunsClickTheSameButtonsAndSkipThePictures) {
  for (const Flow* flow : {&kFirstFlow, &kSecondFlow}) {
    SCOPED_TRACE(flow->script);
    TempDir dir;
    ProgramRun run =
        runPredator({"--headless", "--data-dir", dir.file("data"), "--script", scriptPath(*flow)}, dir.path());
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(clicksIn(run.out), flow->clicks) << run.out;
    EXPECT_EQ(linesAfter(run.out, "screenshot: ").size(), flow->pictures.size());
    for (const Picture& p : flow->pictures) EXPECT_FALSE(std::filesystem::exists(dir.path() / p.file)) << p.file;
  }
}

}  // namespace
