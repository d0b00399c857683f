// `cmake --install` puts the game where a Linux desktop finds it: the
// program in bin, its menu entry and icons in the XDG places, its assets in
// share/predator, which the installed program finds from where it is (not
// from the source tree it was built in).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/captured_run.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

TEST(Install, PutsTheGameItsEntryAndIconWhereTheDesktopLooksAndTheGameFindsItsAssets) {
  TempDir dir;
  const fs::path prefix = dir.path() / "usr";
  const fs::path build = fs::path(PREDATOR_BINARY).parent_path().parent_path();
  CapturedRun install =
      runCaptured({"cmake", "--install", build.string(), "--prefix", prefix.string()}, dir.path(), {});
  ASSERT_EQ(install.status, 0) << install.out << install.err;
  for (const char* file : {"bin/predator", "share/applications/com.predator.game.desktop",
                           "share/icons/hicolor/192x192/apps/com.predator.game.png",
                           "share/icons/hicolor/512x512/apps/com.predator.game.png",
                           "share/predator/assets/scenes/build.json", "share/predator/assets/resources.json"})
    EXPECT_TRUE(fs::is_regular_file(prefix / file)) << file;

  std::ifstream entryFile(prefix / "share/applications/com.predator.game.desktop");
  const std::string entry((std::istreambuf_iterator<char>(entryFile)), {});
  for (const char* line :
       {"[Desktop Entry]", "\nType=Application\n", "\nExec=predator\n", "\nIcon=com.predator.game\n"})
    EXPECT_NE(entry.find(line), std::string::npos) << line;
  if (runCaptured({"sh", "-c", "command -v desktop-file-validate"}, dir.path(), {}).status == 0) {
    CapturedRun valid = runCaptured(
        {"desktop-file-validate", (prefix / "share/applications/com.predator.game.desktop").string()}, dir.path(), {});
    EXPECT_EQ(valid.status, 0) << valid.out << valid.err;
  }

  // The installed game plays from its own assets: it starts, and a file
  // taken from them is missed by name there.
  const ChildEnvironment env{{"DISPLAY", "WAYLAND_DISPLAY", "PREDATOR_ASSETS", "PREDATOR_DATA_DIR", "XDG_DATA_HOME"},
                             {{"HOME", (dir.path() / "home").string()}}};
  const std::string game = (prefix / "bin/predator").string();
  const std::string data = (dir.path() / "data").string();
  CapturedRun played = runCaptured({game, "--headless", "--data-dir", data, "--frames", "5"}, dir.path(), env);
  EXPECT_EQ(played.status, 0) << played.out << played.err;
  fs::remove(prefix / "share/predator/assets/resources.json");
  CapturedRun missing = runCaptured({game, "--headless", "--data-dir", data, "--frames", "5"}, dir.path(), env);
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.err.find((prefix / "share/predator/assets/resources.json").string()), std::string::npos)
      << missing.err;
}

}  // namespace
