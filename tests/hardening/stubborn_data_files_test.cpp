// Data directories that are unlucky or hostile without being damaged: a
// progress file the game may not read, a settings store another program
// holds locked or that cannot be written, FIFOs and links under the names
// the game opens, old copies piling up, a log that grows. The game starts
// and plays in each, writes nothing it could not read first and nothing
// through a link that leaves the directory, and says each problem once
// where a person sees it (on screen, in predator.log, in a soak's output).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include "facts/level_table.h"
#include "hardening/game_process.h"
#include "hardening/readable_assets.h"
#include "level/level_data_file.h"
#include "level/level_manger.h"
#include "platform/base/log.h"
#include "platform/base/player_notice.h"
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

const std::string kPrefsName(engine::kPreferencesFileName);

int countContaining(const std::vector<std::string>& lines, const std::string& text) {
  int n = 0;
  for (const std::string& line : lines) n += line.find(text) != std::string::npos;
  return n;
}

std::string joined(const std::vector<std::string>& lines) {
  std::string all;
  for (const std::string& line : lines) all += "[" + line + "] ";
  return all;
}

std::vector<std::string> fileLines(const fs::path& file) {
  std::ifstream in(file);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Earlier progress: three stars on level 1, every level of the table open.
std::vector<uint8_t> earlierProgress() {
  std::vector<int32_t> stars(game::level_table::kLevelCount, 0);
  stars[0] = 3;
  return serializeLevelData(LevelData(stars, 0, std::vector<bool>(game::level_table::kLevelCount, true), false));
}

void storeEarlierSettings(const fs::path& dir) {
  auto store = engine::PreferenceStore::openInDirectory(dir);
  EXPECT_TRUE(succeeded(store->setInt("TotalScore", 777)));
}

// The shipped program run headless to the end; its stdout lines and exit status.
struct GameRun {
  std::vector<std::string> out;
  int status = -1;
};

GameRun runGame(const std::vector<std::string>& args) {
  GameProcess game(args);
  GameRun run;
  while (auto line = game.readLine()) run.out.push_back(*line);
  run.status = game.wait();
  return run;
}

// A script for --script, kept in its own folder.
struct ScriptFile {
  TempDir dir;
  std::string path;
  explicit ScriptFile(const std::string& text) : path(dir.file("script.txt")) { std::ofstream(path) << text; }
};

bool endedWell(const GameRun& run) { return WIFEXITED(run.status) && WEXITSTATUS(run.status) == 0; }

// A world that plays the shipped scenes on `dir` as the program does (which
// checks first that it may write there, unless `writable` is false).
struct GameWorld {
  engine::World w;
  explicit GameWorld(const fs::path& dir, bool writable = true) {
    if (writable) {
      EXPECT_TRUE(bool(engine::setUpDataDir(dir.string(), w.services())));
    } else {
      w.services().app().setDataDir(dir);
      engine::openDataDirPrefs(w.services());
    }
    const fs::path& assets = readableAssets();  // also as "nobody"
    EXPECT_TRUE(bool(w.loadBuildList((assets / "scenes" / "build.json").string())));
    EXPECT_TRUE(succeeded(w.resources().loadFile((assets / "resources.json").string())));
  }
  void openLevelList() {
    EXPECT_TRUE(bool(w.loadSceneNow("LevelSelection")));
    w.runFrames(2);
  }
};

// ---- The progress file -----------------------------------------------------------

// Each load of the level list reads the file again; the problem is said once
// (in a line holding `mustSay`, and `reason` too when given).
std::string playLevelListTwice(const fs::path& dir, const std::string& mustSay, const std::string& reason = "",
                               bool writable = true) {
  engine::setLogToStderr(false);
  engine::LogCapture log;
  GameWorld game(dir, writable);
  game.openLevelList();
  std::string problems;
  LevelManger* progress = LevelManger::ins.get();
  if (!progress) return "no progress component";
  progress->Stars[1] = 2;
  progress->Save();
  game.openLevelList();
  const std::vector<std::string> shown = game.w.services().notices().take();
  if (countContaining(shown, mustSay) != 1) problems += "not said once on screen: " + joined(shown) + "; ";
  if (countContaining(shown, reason) < 1) problems += "the notice does not say why: " + joined(shown) + "; ";
  if (countContaining(log.lines, mustSay) != 1) problems += "not said once in the log: " + joined(log.lines) + "; ";
  if (countContaining(log.lines, "moved it to") != 0) problems += "something was moved aside; ";
  if (progress->Stars[1] != 2) problems += "the session lost its progress; ";
  LevelManger::ins = {};
  return problems;
}

TEST(StubbornDataFiles, AProgressFileThatCannotBeReadStaysWhereItIsAndIsNotSavedOver) {
  {
    SCOPED_TRACE("a folder in the file's place");
    TempDir dir;
    fs::create_directory(dir.path() / kLevelDataFileName);
    writeTestFile(dir.file(std::string(kLevelDataFileName) + "/keep"), {1, 2, 3});
    EXPECT_EQ(playLevelListTwice(dir.path(), "progress will not be saved this session"), "");
    EXPECT_TRUE(fs::is_directory(dir.path() / kLevelDataFileName));
    EXPECT_EQ(readTestFile(dir.file(std::string(kLevelDataFileName) + "/keep")), (std::vector<uint8_t>{1, 2, 3}));
    EXPECT_FALSE(fs::exists(dir.path() / (std::string(kLevelDataFileName) + ".corrupt-1")));
  }
  {
    // Left by a run under sudo: owned by root, readable by root only.
    SCOPED_TRACE("a file the player may not read");
    TempDir dir;
    const std::vector<uint8_t> progress = earlierProgress();
    writeTestFile(dir.file(kLevelDataFileName), progress);
    chmod(dir.file(kLevelDataFileName).c_str(), 0600);
    constexpr uid_t kNobody = 65534;
    const bool handedOver = geteuid() != 0 || chown(dir.path().c_str(), kNobody, kNobody) == 0;
    ASSERT_TRUE(handedOver);
    readableAssets();  // copied before the child gives up the right to copy them
    std::string report = runInChild([&]() -> std::string {
      if (!dropRootPrivileges()) return "cannot drop privileges";
      return playLevelListTwice(dir.path(), "progress will not be saved this session", "Permission denied");
    });
    EXPECT_EQ(report, "");
    EXPECT_EQ(readTestFile(dir.file(kLevelDataFileName)), progress) << "the stars are still there";
    EXPECT_EQ(dir.entries().size(), 2u) << "only the progress file and the store: " << joined(dir.entries());
  }
}

TEST(StubbornDataFiles, ARejectedFileThatCannotBeMovedAsideIsSaidOnceASession) {
  TempDir dir;
  const std::vector<uint8_t> damaged = {0x00, 0x01, 0x02};
  writeTestFile(dir.file(kLevelDataFileName), damaged);
  storeEarlierSettings(dir.path());
  chmod(dir.path().c_str(), 0555);
  readableAssets();  // copied before the child gives up the right to copy them
  std::string report = runInChild([&]() -> std::string {
    if (!dropRootPrivileges()) return "cannot drop privileges";
    // A folder the game may not change: the file cannot be renamed.
    return playLevelListTwice(dir.path(), "cannot be moved aside", "", false);
  });
  chmod(dir.path().c_str(), 0755);
  EXPECT_EQ(report, "");
  EXPECT_EQ(readTestFile(dir.file(kLevelDataFileName)), damaged);
}

TEST(StubbornDataFiles, MovingAsideKeepsTheNewestThreeCopiesAndSaysSo) {
  TempDir dir;
  const std::string progress = dir.file(kLevelDataFileName);
  for (int n = 1; n <= 5; ++n) writeTestFile(progress + ".corrupt-" + std::to_string(n), {uint8_t(n)});
  writeTestFile(progress, {0x42, 0x42});
  const GameRun run =
      runGame({"--headless", "--data-dir", dir.path().string(), "--scene", "LevelSelection", "--frames", "2"});
  EXPECT_TRUE(endedWell(run));
  EXPECT_EQ(countContaining(run.out, "moved it to " + progress + ".corrupt-6"), 1) << joined(run.out);
  EXPECT_EQ(countContaining(run.out, "only the newest 3 copies are kept"), 1) << joined(run.out);
  EXPECT_EQ(readTestFile(progress + ".corrupt-6"), (std::vector<uint8_t>{0x42, 0x42}));
  for (int n = 1; n <= 3; ++n) EXPECT_FALSE(fs::exists(progress + ".corrupt-" + std::to_string(n))) << n;
  for (int n = 4; n <= 5; ++n)
    EXPECT_EQ(readTestFile(progress + ".corrupt-" + std::to_string(n)), (std::vector<uint8_t>{uint8_t(n)}));
}

// ---- The settings store ------------------------------------------------------------

// Holds `file` locked as another program would, until released.
class ForeignLock {
 public:
  ForeignLock(const fs::path& file, const char* begin) {
    EXPECT_EQ(sqlite3_open(file.c_str(), &db_), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db_, begin, nullptr, nullptr, nullptr), SQLITE_OK);
  }
  ~ForeignLock() { release(); }
  void release() {
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
  }

 private:
  sqlite3* db_ = nullptr;
};

// What another program reads from the store file now.
int storedValue(const fs::path& dir, const char* key) {
  engine::LogCapture quiet;
  return engine::PreferenceStore::openInDirectory(dir)->getInt(key, -1);
}

// The store tries again a few times a second, when the game next touches it or at the end of a frame.
void waitForTheNextTry(engine::World& w) {
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  w.runFrame();
}

TEST(StubbornDataFiles, ALockedStoreIsReadOnceFreeAndItsChangesWritten) {
  engine::setLogToStderr(false);
  {
    SCOPED_TRACE("locked through the start");
    TempDir dir;
    storeEarlierSettings(dir.path());
    ForeignLock lock(dir.path() / kPrefsName, "BEGIN EXCLUSIVE; SELECT * FROM preferences");
    engine::LogCapture log;
    GameWorld game(dir.path());
    const std::vector<std::string> shown = game.w.services().notices().take();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].find("kept and saved"), std::string::npos) << shown[0];
    engine::Status held = game.w.prefs().setInt("Consent", 1);  // made while the file is held
    EXPECT_FALSE(held.ok());
    EXPECT_NE(held.error().find("kept and saved once the file is free"), std::string::npos) << held.error();
    lock.release();
    waitForTheNextTry(game.w);
    EXPECT_EQ(game.w.prefs().getInt("TotalScore"), 777) << "what the file holds is read once it is free";
    EXPECT_EQ(storedValue(dir.path(), "Consent"), 1) << "the change made meanwhile is written";
    EXPECT_EQ(storedValue(dir.path(), "TotalScore"), 777);
    EXPECT_EQ(countContaining(log.lines, "is free now"), 1) << joined(log.lines);
  }
  {
    SCOPED_TRACE("locked during play");
    TempDir dir;
    storeEarlierSettings(dir.path());
    GameWorld game(dir.path());
    ForeignLock lock(dir.path() / kPrefsName, "BEGIN IMMEDIATE");
    EXPECT_FALSE(game.w.prefs().setInt("TotalScore", 800));
    lock.release();
    waitForTheNextTry(game.w);
    EXPECT_EQ(storedValue(dir.path(), "TotalScore"), 800);
  }
  engine::setLogToStderr(true);
}

TEST(StubbornDataFiles, AStoreThatCannotBeWrittenIsSaidOnScreenOnceAndKeepsTheSessionsChanges) {
  TempDir dir;
  storeEarlierSettings(dir.path());
  // The write-version byte of the SQLite header: 3 reads, never writes.
  {
    std::fstream file(dir.path() / kPrefsName, std::ios::in | std::ios::out | std::ios::binary);
    file.seekp(18);
    file.put(3);
  }
  const std::vector<uint8_t> before = readTestFile(dir.file(kPrefsName));
  engine::setLogToStderr(false);
  engine::LogCapture log;
  {
    GameWorld game(dir.path());
    EXPECT_EQ(game.w.prefs().getInt("TotalScore"), 777);
    EXPECT_FALSE(game.w.prefs().setInt("TotalScore", 900));
    EXPECT_FALSE(game.w.prefs().setInt("Consent", 1));
    EXPECT_EQ(game.w.prefs().getInt("TotalScore"), 900) << "the session keeps its change";
    const std::vector<std::string> shown = game.w.services().notices().take();
    ASSERT_EQ(shown.size(), 1u) << joined(shown);
    EXPECT_NE(shown[0].find("read-only"), std::string::npos) << shown[0];
  }
  engine::setLogToStderr(true);
  EXPECT_EQ(readTestFile(dir.file(kPrefsName)), before);
}

// ---- Names the game opens ----------------------------------------------------------

// A FIFO under any name the game or its store opens: each gets one line and the game starts and plays.
TEST(StubbornDataFiles, AFifoUnderANameTheGameOpensNeverBlocksTheStart) {
  const ScriptFile script(
      "assert prefs TotalScore == 777\nload LevelSelection\nseconds 1\nprefs set Consent 1\necho played\n");
  const std::string names[] = {kPrefsName + "-journal", kPrefsName + "-wal", kPrefsName + "-shm", "predator.log",
                               kLevelDataFileName};
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    TempDir dir;
    storeEarlierSettings(dir.path());
    ASSERT_EQ(::mkfifo(dir.file(name).c_str(), 0600), 0);
    const GameRun run = runGame({"--headless", "--data-dir", dir.path().string(), "--script", script.path});
    EXPECT_TRUE(endedWell(run)) << joined(run.out);
    EXPECT_EQ(countContaining(run.out, "played"), 1) << joined(run.out);
    EXPECT_EQ(countContaining(run.out, dir.file(name)), 1) << "one line naming it: " << joined(run.out);
  }
}

TEST(StubbornDataFiles, NothingIsWrittenThroughALinkThatLeavesTheDataDirectory) {
  const ScriptFile script("prefs set TotalScore 5\nload LevelSelection\nseconds 1\necho played\n");
  const char* names[] = {"prefs.sqlite", "predator.log"};
  for (const char* name : names) {
    SCOPED_TRACE(name);
    TempDir dir, elsewhere;
    fs::create_symlink(elsewhere.path() / "planted", dir.path() / name);
    const GameRun run = runGame({"--headless", "--data-dir", dir.path().string(), "--script", script.path});
    EXPECT_TRUE(endedWell(run)) << joined(run.out);
    EXPECT_EQ(countContaining(run.out, "played"), 1) << joined(run.out);
    EXPECT_TRUE(elsewhere.entries().empty()) << "written where the link leads";
    EXPECT_EQ(countContaining(run.out, "a link"), 1) << "one line saying so: " << joined(run.out);
  }
}

// ---- The log -------------------------------------------------------------------------

TEST(StubbornDataFiles, EveryLineOfTheStartIsInTheLogFile) {
  TempDir dir;
  writeTestFile(dir.file(kPrefsName), {'n', 'o', 't', ' ', 'a', ' ', 's', 't', 'o', 'r', 'e'});
  const GameRun run = runGame({"--headless", "--data-dir", dir.path().string(), "--frames", "1"});
  EXPECT_TRUE(endedWell(run));
  const std::vector<std::string> logged = fileLines(dir.path() / "predator.log");
  int startLines = 0;
  for (const std::string& line : run.out) {
    if (!line.starts_with("log: ")) continue;
    ++startLines;
    EXPECT_GE(countContaining(logged, line.substr(5)), 1) << line;
  }
  EXPECT_EQ(countContaining(logged, "was damaged"), 1) << joined(logged);
  EXPECT_GT(startLines, 0);
}

TEST(StubbornDataFiles, TheLogIsRotatedAtOneMebibyteKeepingOneOldFile) {
  TempDir dir;
  const fs::path logFile = dir.path() / "predator.log";
  {
    SCOPED_TRACE("at the start");
    writeTestFile(logFile.string(), std::vector<uint8_t>(engine::kLogFileRotateBytes, 'a'));
    writeTestFile(logFile.string() + ".1", {'o', 'l', 'd'});
    const GameRun run = runGame({"--headless", "--data-dir", dir.path().string(), "--frames", "1"});
    EXPECT_TRUE(endedWell(run));
    EXPECT_EQ(fs::file_size(logFile.string() + ".1"), engine::kLogFileRotateBytes) << "the full log became the old one";
    EXPECT_LT(fs::file_size(logFile), uint64_t(64 << 10));
  }
  {
    SCOPED_TRACE("while it grows");
    fs::remove(logFile.string() + ".1");
    fs::remove(logFile);
    ASSERT_TRUE(bool(engine::openLogFile(logFile.string())));
    engine::setLogToStderr(false);
    const std::string line(1000, 'x');
    for (uint64_t written = 0; written < 3 * engine::kLogFileRotateBytes; written += line.size() + 1) engine::log(line);
    engine::setLogToStderr(true);
    EXPECT_TRUE(bool(engine::openLogFile("")));
    EXPECT_LT(fs::file_size(logFile), engine::kLogFileRotateBytes);
    EXPECT_GE(fs::file_size(logFile.string() + ".1"), engine::kLogFileRotateBytes);
    EXPECT_LE(fs::file_size(logFile.string() + ".1"), engine::kLogFileRotateBytes + line.size());
  }
}

// ---- The soak ----------------------------------------------------------------------

// A soak on a full disk: its output says that saves failed.
TEST(StubbornDataFiles, AFailedSaveDuringASoakIsPrinted) {
  TempDir dir;
  storeEarlierSettings(dir.path());
  writeTestFile(dir.file(kLevelDataFileName), earlierProgress());
  const std::string dataDir = dir.path().string();
  std::string report = runInChild([&]() -> std::string {
    signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = 0;
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return "cannot limit the file size";
    const GameRun run = runGame({"--headless", "--soak", "200", "--data-dir", dataDir});
    std::string problems;
    if (!endedWell(run)) problems += "the soak did not end well; ";
    if (countContaining(run.out, "soak: notice: Progress could not be saved") != 1)
      problems += "the failed progress save is not printed once; ";
    if (countContaining(run.out, "soak: notice: The settings could not be saved") != 1)
      problems += "the failed settings save is not printed once; ";
    if (!problems.empty()) problems += joined(run.out);
    return problems;
  });
  EXPECT_EQ(report, "");
}

}  // namespace
