// The browser build, played in headless Chromium on a phone-sized screen by
// touch alone (tests/web/play_in_browser.js): the first flow into level 1,
// the level won with the on-screen stick, a reload (the consent, a setting,
// is not asked again), "More games" (a new tab), the level list again; and
// the page as a phone's: manifest and offline worker, a second tab and an
// old tab that cannot wipe the win, the phone held upright, a reload in the
// middle of a save, one press per tap, a start with no network, a new build
// picked up, the wider phones (the script's own checks).
// The pictures are checked as the Xvfb ones are, the progress file the
// browser stored is read by this build's own `progress show`, and the level
// list after the reload must show the stars that file holds.
//
// It needs the page (bash scripts/web.sh --build), chromium and the driver's
// npm package (build/web-test, installed by scripts/test.sh). Without them it
// is skipped, unless PREDATOR_BROWSER_TEST=required (as in scripts/test.sh).
// Only builds with the window client have the desktop pictures to compare.
#ifdef PREDATOR_HAS_WINDOW

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "gfx/screenshot_support.h"
#include "support/captured_run.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

const fs::path kSource = fs::path(PREDATOR_TEST_FIXTURES) / "../..";

bool onPath(const std::string& program) {
  return runCaptured({"sh", "-c", "command -v " + program}, fs::temp_directory_path(), {}).status == 0;
}

/// What is missing for the browser run; empty when it can go.
std::string missingForBrowser() {
  if (!fs::exists(kSource / "build/web/app/index.html")) return "the page (bash scripts/web.sh --build)";
  if (!fs::exists(kSource / "build/web-test/node_modules/ws")) return "the driver's npm package (build/web-test)";
  if (!onPath("node")) return "node";
  if (!onPath("chromium")) return "chromium";
  return "";
}

/// Mean difference per channel of one box of two pictures of one size.
double boxDifference(const shots::Picture& a, const shots::Picture& b, int x0, int y0, int x1, int y1) {
  double sum = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      shots::Rgb p = a.at(x, y), q = b.at(x, y);
      sum += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b);
    }
  return sum / (3.0 * (x1 - x0) * (y1 - y0));
}

TEST(BrowserBuild, PlaysTheFirstFlowByTouchWinsLevelOneAndKeepsItsStarsAcrossAReload) {
  const char* want = std::getenv("PREDATOR_BROWSER_TEST");
  const bool required = want && std::string(want) == "required";
  if (std::string missing = missingForBrowser(); !missing.empty()) {
    if (required) FAIL() << "the browser test cannot run without " << missing;
    GTEST_SKIP() << "no " << missing;
  }
  TempDir dir;
  const fs::path out = dir.path() / "browser";
  CapturedRun run = runCaptured(
      {"node", (kSource / "tests/web/play_in_browser.js").string(), (kSource / "build/web/app").string(), out.string()},
      dir.path(), {{}, {{"NODE_PATH", (kSource / "build/web-test/node_modules").string()}}});
  ASSERT_EQ(run.status, 0) << run.out << run.err;
  // The figures for the record (ctest keeps them in its log).
  std::cout << run.out.substr(run.out.rfind("browser: ")) << std::flush;

  shots::Picture level = shots::loadPicture(out / "level.png");
  shots::Picture won = shots::loadPicture(out / "won.png");
  shots::Picture list = shots::loadPicture(out / "reloaded.png");
  for (const shots::Picture* p : {&level, &won, &list}) {
    ASSERT_EQ(p->width, 1280);  // the phone's 640x360 screen at two device pixels each
    ASSERT_EQ(p->height, 720);
    EXPECT_GT(shots::brightnessSpread(*p), 3) << "a flat picture";
  }

  // "More games" went to the browser as a new tab, an https link.
  std::ifstream resultFile(out / "result.json");
  const std::string result((std::istreambuf_iterator<char>(resultFile)), {});
  EXPECT_NE(result.find("\"url\": \"https://"), std::string::npos) << result;
  EXPECT_NE(result.find("\"target\": \"_blank\""), std::string::npos) << result;

  // The progress file the browser stored, read by the desktop build.
  CapturedRun shown =
      runCaptured({PREDATOR_BINARY, "progress", "show", "--file", (out / "LevelData.dat").string()}, dir.path(), {});
  ASSERT_EQ(shown.status, 0) << shown.err;
  EXPECT_NE(shown.out.find("\"Stars\":[3,"), std::string::npos) << shown.out;

  // The level list after the reload shows level 1's stars: its icon looks as
  // the desktop build draws it from that file, not as with no stars.
  auto listWith = [&](const fs::path& progress, const char* name) {
    fs::path scratch = dir.path() / name;
    fs::create_directories(scratch / "data");
    if (!progress.empty()) fs::copy_file(progress, scratch / "data/LevelData.dat");
    return shots::shoot({"--scene", "LevelSelection"}, scratch).picture;
  };
  if (!shots::xvfbAvailable()) GTEST_SKIP() << "xvfb-run is not installed: the stars are not compared";
  shots::Picture starred = listWith(out / "LevelData.dat", "starred");
  shots::Picture fresh = listWith({}, "fresh");
  ASSERT_EQ(starred.width, 1280);
  ASSERT_EQ(fresh.width, 1280);
  // Level 1's icon, where the flow taps it (140, 260).
  const int x0 = 40, y0 = 160, x1 = 240, y1 = 360;
  double toStarred = boxDifference(list, starred, x0, y0, x1, y1);
  double toFresh = boxDifference(list, fresh, x0, y0, x1, y1);
  EXPECT_GT(boxDifference(starred, fresh, x0, y0, x1, y1), 2.0) << "the stars should change the icon";
  EXPECT_LT(toStarred, toFresh) << "the icon after the reload looks like one without stars";
}

}  // namespace

#endif  // PREDATOR_HAS_WINDOW
