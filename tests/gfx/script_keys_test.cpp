// A script's keys in the window take the path a real key press takes: F1
// there opens what the player's F1 opens.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "gfx/screenshot_support.h"
#include "support/temp_dir.h"

namespace {

TEST(ScriptKeys, FOneInAWindowScriptOpensTheKeyBindingsAsTheKeyDoes) {
  if (!shots::xvfbAvailable()) GTEST_SKIP() << "xvfb-run is not installed";
  TempDir dir;
  const std::filesystem::path script = dir.path() / "f1.txt";
  std::ofstream(script) << "frames 2\n"
                           "click MainMenuDialogs/PrivacyPanel/Box/Agree\n"
                           "seconds 2.5\n"
                           "assert inactive SettingsScreen/Keys\n"
                           "key press F1\n"
                           "frames 3\n"
                           "assert active SettingsScreen/Keys\n";
  CapturedRun run = shots::underXvfb({PREDATOR_BINARY, "--data-dir", dir.file("data"), "--screenshot",
                                      dir.file("last.png"), "--script", script.string()},
                                     dir.path());
  if (run.err.find("windowed client") != std::string::npos) GTEST_SKIP() << "built without a window";
  EXPECT_EQ(run.status, 0) << run.err;
}

}  // namespace
