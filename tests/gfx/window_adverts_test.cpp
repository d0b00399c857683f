// Adverts in a scripted window run (tests/scripts/window_adverts.txt) come
// as in the interactive window: the interstitial one second into a level
// and the videos are on the pictures, their presses and the back key never
// reach the level under them, and "+500" pays only when its video has run.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <fstream>

#include "screenshot_support.h"
#include "support/temp_dir.h"

namespace {

/// Pixels of the advert card's sand colour in the lower half of the card.
int cardPixels(const shots::Picture& p) {
  return p.count(200, 420, 1080, 590, [](shots::Rgb c) {
    return std::abs(c.r - 237) < 14 && std::abs(c.g - 209) < 14 && std::abs(c.b - 140) < 14;
  });
}

TEST(WindowAdverts, AScriptedWindowRunShowsAdvertsAndTheirPressesStayOnThem) {
  if (!shots::xvfbAvailable()) GTEST_SKIP() << "xvfb-run is not installed";
  TempDir dir;
  const std::filesystem::path data = dir.path() / "data", pictures = dir.path() / "pictures";
  std::filesystem::create_directories(data);
  std::ofstream(data / "ads.json") << R"({"interstitial": {"fillRate": 1, "loadDelaySeconds": 0, "showSeconds": 5},
                                          "video": {"fillRate": 1, "loadDelaySeconds": 0, "showSeconds": 8}})";
  const std::string script = std::string(PREDATOR_TEST_FIXTURES "/../scripts/window_adverts.txt");
  CapturedRun run = shots::underXvfb({PREDATOR_BINARY, "--data-dir", data.string(), "--screenshot",
                                      (pictures / "last.png").string(), "--script", script},
                                     dir.path());
  if (run.err.find("windowed client") != std::string::npos) GTEST_SKIP() << "built without a window";
  ASSERT_EQ(run.status, 0) << run.out << run.err;
  EXPECT_NE(run.out.find("click-at: 1215 64 -> (advert)\nclick-at: 1215 64 -> (advert)\n"), std::string::npos)
      << "both presses on the X were the advert's\n"
      << run.out;
  for (const char* file : {"adverts-1-interstitial.png", "adverts-2-pause-video.png", "adverts-3-bonus-video.png"}) {
    SCOPED_TRACE(file);
    shots::Picture picture = shots::loadPicture(pictures / file);
    ASSERT_EQ(picture.width, 1280);
    EXPECT_GT(cardPixels(picture), 50000) << "no advert card on the picture";
  }
  EXPECT_LT(cardPixels(shots::loadPicture(pictures / "last.png")), 50000) << "the menu after the video";
}

// A picture run renders without a swap, so nothing ends its frames for the
// driver: frames of only an advert card were queued unflushed, and a run
// waiting a minute and a half into a video grew to some 2 GB.
TEST(WindowAdverts, AWindowLeftOnAnAdvertDoesNotGrowWithEveryFrame) {
  if (!shots::xvfbAvailable()) GTEST_SKIP() << "xvfb-run is not installed";
  TempDir dir;
  const std::filesystem::path data = dir.path() / "data";
  std::filesystem::create_directories(data);
  std::ofstream(data / "ads.json") << R"({"interstitial": {"fillRate": 1, "loadDelaySeconds": 0, "showSeconds": 0.5},
                                          "video": {"fillRate": 1, "loadDelaySeconds": 0, "showSeconds": 600}})";
  // The interstitial is gone two seconds in; pause asks for the video at once,
  // and the wait runs some 5400 frames under it.
  std::ofstream(dir.path() / "long_video.txt") << "prefs set CurrentLevel 1\nload GamePlay\nframes 2\nseconds 2\n"
                                                  "click Canvas/MobileInput/Pause\nseconds 90\n"
                                                  "assert active Canvas/WinPause\n";
  CapturedRun run =
      shots::underXvfb({PREDATOR_BINARY, "--data-dir", data.string(), "--screenshot",
                        (dir.path() / "last.png").string(), "--script", (dir.path() / "long_video.txt").string()},
                       dir.path());
  if (run.err.find("windowed client") != std::string::npos) GTEST_SKIP() << "built without a window";
  ASSERT_EQ(run.status, 0) << run.out << run.err;
  EXPECT_GT(cardPixels(shots::loadPicture(dir.path() / "last.png")), 50000) << "the video was not on screen";
  // The largest process this test has waited for (the game, or the X server).
  rusage children{};
  getrusage(RUSAGE_CHILDREN, &children);
  EXPECT_LT(children.ru_maxrss, 1024L * 1024) << "peak memory in KiB of a run held on an advert";
}

}  // namespace
