// Saving on a data directory that is full or read-only: each failed write of
// progress (LevelManger.Save in a running level selection) and of a
// preference logs one line naming what was not saved, the game keeps running
// with the values of the session, and the files on disk stay byte for byte as
// they were. The faults are imposed in a forked child: a zero file-size limit
// stands for a full disk, and the unprivileged "nobody" user (when the test
// runs as root) for a directory the game may not write.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "facts/level_table.h"
#include "hardening/game_process.h"
#include "hardening/readable_assets.h"
#include "level/level_data_file.h"
#include "level/level_manger.h"
#include "platform/ad_services/ads.h"
#include "platform/base/log.h"
#include "platform/child_process.h"
#include "platform/resources.h"
#include "platform/services/app_services.h"
#include "platform/services/services.h"
#include "platform/storage/preferences.h"
#include "platform/world.h"
#include "support/status_checks.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// No file may grow past 0 bytes: every write a save needs fails.
bool fillDisk() {
  signal(SIGXFSZ, SIG_IGN);
  rlimit limit{};
  getrlimit(RLIMIT_FSIZE, &limit);
  limit.rlim_cur = 0;
  return setrlimit(RLIMIT_FSIZE, &limit) == 0;
}

bool lockDirectory(const fs::path& dir) { return dropRootPrivileges() && access(dir.c_str(), R_OK | X_OK) == 0; }

struct Fault {
  const char* name;
  std::function<bool(const fs::path& dir)> impose;
  bool midRun;    // imposed after the scene is up, as when the disk fills during play
  bool readOnly;  // imposed by taking away the right to write, else by a file-size limit
};

// Why a fault could not be imposed, as far as the child can tell.
std::string whyNotImposed(const Fault& fault, const fs::path& dir, const fs::path& assets) {
  if (!fault.readOnly) return "cannot limit the file size";
  if (geteuid() == 0) return "cannot become the unprivileged user \"nobody\"";
  if (access((assets / "scenes" / "build.json").c_str(), R_OK) != 0)
    return "the unprivileged user cannot read " + assets.string() + " (a folder above it is closed to other users)";
  if (access(dir.c_str(), R_OK | X_OK) != 0)
    return "the unprivileged user cannot reach " + dir.string() + " (a folder above it is closed to other users)";
  return "the fault could not be imposed";
}

const Fault kFaults[] = {
    {"disk full from the start", [](const fs::path&) { return fillDisk(); }, false, false},
    {"disk fills during play", [](const fs::path&) { return fillDisk(); }, true, false},
    {"read-only directory from the start", &lockDirectory, false, true},
    {"directory turns read-only during play", &lockDirectory, true, true},
};

// A data directory holding progress and preferences from an earlier session.
struct EarlierSession {
  TempDir dir;
  std::vector<uint8_t> progress, preferences;
  std::vector<std::string> entries;

  EarlierSession() {
    std::vector<int32_t> stars(game::level_table::kLevelCount, 0);
    stars[0] = 3;
    stars[1] = 2;
    EXPECT_TRUE(saveLevelDataFile(dir.file(kLevelDataFileName),
                                  LevelData(stars, 0, std::vector<bool>(game::level_table::kLevelCount, true), false)));
    {
      auto store = engine::PreferenceStore::openInDirectory(dir.path());
      EXPECT_TRUE(succeeded(store->setInt("TotalScore", 250)));
      EXPECT_TRUE(succeeded(store->setInt("CurrentLevel", 4)));
    }
    chmod(dir.file(kLevelDataFileName).c_str(), 0644);
    chmod(dir.file(std::string(engine::kPreferencesFileName)).c_str(), 0644);
    progress = readTestFile(dir.file(kLevelDataFileName));
    preferences = readTestFile(dir.file(std::string(engine::kPreferencesFileName)));
    entries = dir.entries();
  }
};

// Checks gathered in the child, reported as text.
struct Problems {
  std::string text;
  void expect(bool ok, const std::string& what) {
    if (!ok) text += what + "; ";
  }
};

std::string lines(const engine::LogCapture& log) {
  std::string all;
  for (const auto& line : log.lines) all += "[" + line + "] ";
  return all;
}

int linesContaining(const engine::LogCapture& log, const std::string& text) {
  int n = 0;
  for (const auto& line : log.lines) n += line.find(text) != std::string::npos;
  return n;
}

// In the child: the level selection runs on the data directory, the fault
// comes, then one progress save and one preference write are made.
std::string playThroughFault(const Fault& fault, const fs::path& dir, const fs::path& assets) {
  // Without the right to write, the game must still read its data.
  auto imposed = [&] {
    return fault.impose(dir) && (!fault.readOnly || access((assets / "scenes" / "build.json").c_str(), R_OK) == 0);
  };
  if (!fault.midRun && !imposed()) return "skip: " + whyNotImposed(fault, dir, assets);
  engine::setLogToStderr(false);
  engine::LogCapture log;
  engine::World w;
  w.services().setPrefs(engine::PreferenceStore::openInDirectory(dir));
  w.services().app().setDataDir(dir);
  Problems p;
  engine::Status listed = w.loadBuildList((assets / "scenes" / "build.json").string());
  p.expect(bool(listed), listed.error());
  engine::Status sprites = w.resources().loadFile((assets / "resources.json").string());
  p.expect(bool(sprites), sprites.error());
  engine::Status loaded = w.loadSceneNow("LevelSelection");
  p.expect(bool(loaded), loaded.error());
  w.runFrames(2);
  LevelManger* progress = LevelManger::ins.get();
  p.expect(progress != nullptr, "no LevelManger");
  if (!progress) return p.text;
  p.expect(progress->Stars.size() == size_t(game::level_table::kLevelCount) && progress->Stars[0] == 3,
           "the earlier progress did not load");
  if (fault.midRun && !imposed()) return "skip: " + whyNotImposed(fault, dir, assets);

  log.clear();
  progress->Stars[2] = 1;
  progress->Save();
  const std::string progressFile = (dir / kLevelDataFileName).string();
  p.expect(log.lines.size() == 1, "a failed progress save logged " + std::to_string(log.lines.size()) + " lines");
  p.expect(linesContaining(log, "progress not saved") == 1 && linesContaining(log, progressFile) == 1,
           "the progress line does not say that " + progressFile + " was not saved");

  log.clear();
  p.expect(!w.prefs().setInt("TotalScore", 999), "a failed preference write reported success");
  p.expect(log.lines.size() == 1 && linesContaining(log, "cannot save \"TotalScore\"") == 1,
           "the preference line does not name the key");

  // The session goes on with what it has, through a reload of the scene.
  log.clear();
  w.runFor(1.0);
  progress->Completed(2);
  w.runFor(2.0);
  p.expect(w.activeSceneName() == "LevelSelection" && w.objectCount() > 0, "the level selection is gone");
  p.expect(LevelManger::ins.get() == progress, "the progress component was replaced");
  p.expect(progress->Stars[2] == 1, "the unsaved progress was dropped from the session");
  p.expect(w.prefs().getInt("TotalScore") == 999, "the unsaved preference was dropped from the session");
  if (!p.text.empty()) p.text += lines(log);
  return p.text;
}

TEST(DiskFaults, FailedSavesLogOneLineKeepTheGameRunningAndLeaveTheFiles) {
  const fs::path& assets = readableAssets();
  std::string notImposed;
  for (const Fault& fault : kFaults) {
    SCOPED_TRACE(fault.name);
    EarlierSession earlier;
    chmod(earlier.dir.path().c_str(), 0555);
    std::string report = runInChild([&] { return playThroughFault(fault, earlier.dir.path(), assets); });
    chmod(earlier.dir.path().c_str(), 0755);
    // A fault this machine cannot impose is said, with why, but fails nothing.
    if (report.starts_with("skip: ")) {
      notImposed += std::string(fault.name) + ": " + report.substr(6) + "; ";
      continue;
    }
    EXPECT_EQ(report, "");
    EXPECT_EQ(readTestFile(earlier.dir.file(kLevelDataFileName)), earlier.progress);
    EXPECT_EQ(readTestFile(earlier.dir.file(std::string(engine::kPreferencesFileName))), earlier.preferences);
    EXPECT_EQ(earlier.dir.entries(), earlier.entries);
  }
  if (!notImposed.empty()) GTEST_SKIP() << "not run here: " << notImposed;
}

// The shipped program on a full disk: it starts, plays, reports each failed
// save in one log line and ends normally, with the files as they were.
TEST(DiskFaults, GameOnAFullDiskKeepsPlaying) {
  EarlierSession earlier;
  TempDir scripts;
  const std::string scriptFile = scripts.file("full.txt");
  std::ofstream(scriptFile) << "echo before\n"
                               "call LevelManger LevelManger Save\n"
                               "echo after\n"
                               "load MainMenu\n"
                               "seconds 3\n"
                               "load LevelSelection\n"
                               "seconds 1\n"
                               "assert scene == LevelSelection\n"
                               "echo alive\n";
  const std::string dataDir = earlier.dir.path().string();
  std::string report = runInChild([&] {
    if (!fillDisk()) return std::string("cannot limit the file size");
    GameProcess game({"--headless", "--data-dir", dataDir, "--scene", "LevelSelection", "--script", scriptFile});
    std::vector<std::string> out;
    while (auto line = game.readLine()) out.push_back(*line);
    int status = game.wait();
    Problems p;
    p.expect(WIFEXITED(status) && WEXITSTATUS(status) == 0, "the game ended with status " + std::to_string(status));
    auto before = std::find(out.begin(), out.end(), "before"), after = std::find(out.begin(), out.end(), "after");
    p.expect(before < after && after != out.end(), "the script did not run through the save");
    int saveLines = 0;
    for (auto it = before; it < after; ++it) saveLines += it->find("progress not saved") != std::string::npos;
    p.expect(saveLines == 1 && after - before == 2, "the save did not log exactly one line");
    p.expect(!out.empty() && out.back() == "alive", "the game did not play on");
    if (!p.text.empty())
      for (const auto& line : out) p.text += "[" + line + "] ";
    return p.text;
  });
  EXPECT_EQ(report, "");
  EXPECT_EQ(readTestFile(earlier.dir.file(kLevelDataFileName)), earlier.progress);
  EXPECT_EQ(readTestFile(earlier.dir.file(std::string(engine::kPreferencesFileName))), earlier.preferences);
}

}  // namespace
