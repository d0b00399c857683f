// The real game, killed with SIGKILL at random moments while it writes
// progress and preferences: after every kill the progress file reads back as
// the record on disk before the interrupted write or the one it was writing,
// and every preference write the game reported is still in the store.
//
// Each run of the game boots the level selection (whose LevelManger builds
// and rewrites the progress file), then, from a script, alternates
// `LevelManger.Completed k` (a new star count for level 1, saved at once) with
// `prefs set`, echoing a line after each write returns. The kill schedule is
// drawn from a seed (PREDATOR_CRASH_SEED, printed), so a failure can be
// replayed with the same schedule.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <thread>

#include "hardening/game_process.h"
#include "level/level_data_file.h"
#include "platform/base/log.h"
#include "platform/storage/preferences.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

constexpr int kLanes = 8;          // games killed side by side, each in its own data directory
constexpr int kKillsPerLane = 26;  // 208 kills in all
constexpr int kRoundsPerRun = 60;  // progress + preference writes a script offers before its end
constexpr int kMaxReportsBeforeKill = 30;
constexpr int kMaxExtraMicros = 4000;
constexpr unsigned kDefaultSeed = 20261223;

unsigned crashSeed() {
  const char* text = std::getenv("PREDATOR_CRASH_SEED");
  return text && *text ? unsigned(std::strtoul(text, nullptr, 10)) : kDefaultSeed;
}

// The level count the level selection scene gives its LevelManger.
int sceneLevelCount() {
  std::ifstream in(std::string(PREDATOR_ASSET_DIR "/scenes/level_selection.json"));
  nlohmann::json scene = nlohmann::json::parse(in);
  for (const auto& object : scene["objects"])
    for (const auto& component : object.value("components", nlohmann::json::array()))
      if (component.value("type", "") == "LevelManger") return component.value("TotalLevels", 0);
  return 0;
}

// The records the game writes in this run, by what LevelManger does:
//   boot       fresh progress (first-run marker cleared) unless the file on disk
//              has the marker cleared already (its stars are then kept), then
//              all levels unlocked
//   Reset      only level 1 unlocked, first-run marker set
//   Completed  after Reset: level 2 unlocked, level 1 holding the stars, the
//              first-run marker cleared (the win must outlive the next boot)
struct Records {
  int levels;

  LevelData record(int firstStars, int unlocked, bool firstRun) const {
    std::vector<int32_t> stars(size_t(levels), 0);
    stars[0] = firstStars;
    std::vector<bool> open(size_t(levels), false);
    for (int i = 0; i < unlocked; ++i) open[size_t(i)] = true;
    return LevelData(stars, 0, open, firstRun);
  }
  LevelData bootFresh() const { return record(0, 1, false); }
  LevelData bootUnlocked(int keptStars) const { return record(keptStars, levels, false); }
  LevelData reset() const { return record(0, 1, true); }
  LevelData completed(int stars) const { return record(stars, 2, false); }
};

std::string describe(const LevelData& r) {
  std::string text = "{stars[0]=" + std::to_string(r.getStars().empty() ? -1 : r.getStars()[0]) + " unlocked=";
  int open = 0;
  for (bool b : r.getLevels()) open += b;
  return text + std::to_string(open) + " firstRun=" + (r.getIsGameStartedFirstTime() ? "1" : "0") + "}";
}

struct Figures {
  std::atomic<int> kills{0};
  std::atomic<int> filesChecked{0};
  std::atomic<int> progressNew{0};       // kills that left the record being written
  std::atomic<int> prefsKept{0};         // distinct reported preference writes, each found after every later kill
  std::atomic<int> strayTemporaries{0};  // half-made progress files left beside the real one at the end
  std::atomic<int> finishedUnkilled{0};
};

// Store checks capture the engine log, which is process-wide.
std::mutex logMutex;

class Lane {
 public:
  Lane(int index, unsigned seed, const Records& records, Figures& figures)
      : index_(index), random_(seed + unsigned(index) * 7919u), records_(records), figures_(figures) {
    data_ = dir_.path() / "data";
  }

  /// Runs the lane's kills; the failures found, empty when all held.
  std::vector<std::string> run() {
    for (int kill = 0; kill < kKillsPerLane && failures_.empty();) {
      if (runOnce()) ++kill;
    }
    figures_.prefsKept += int(reportedPrefs_.size());
    std::error_code ignored;
    for (const auto& entry : fs::directory_iterator(data_, ignored))
      if (entry.path().extension() == ".tmp") ++figures_.strayTemporaries;
    return failures_;
  }

 private:
  std::string keyOf(int i) const { return "Crash" + std::to_string(i); }
  int valueOf(int i) const { return (i * 2654435761u) ^ 0x5bd1e995u; }
  int starsOf(int i) const { return 1000 + i; }

  std::string writeScript() {
    std::string text = "echo boot\nload! MainMenu\ncall LevelManger LevelManger Reset\necho reset\n";
    for (int r = 0; r < kRoundsPerRun; ++r) {
      int i = firstRound_ + r;
      text += "call LevelManger LevelManger Completed " + std::to_string(starsOf(i)) + "\n";
      text += "echo progress " + std::to_string(i) + "\n";
      text += "prefs set " + keyOf(i) + " " + std::to_string(valueOf(i)) + "\n";
      text += "echo pref " + std::to_string(i) + "\n";
      if (r % 4 == 3) text += "frames 1\n";  // kills may also land inside a frame
    }
    std::string path = (dir_.path() / "script.txt").string();
    std::ofstream(path) << text;
    return path;
  }

  // One game run, killed at a drawn moment; false when it ended before the kill.
  bool runOnce() {
    const std::string script = writeScript();
    const int waitReports = std::uniform_int_distribution<int>(0, kMaxReportsBeforeKill)(random_);
    const int extraMicros = std::uniform_int_distribution<int>(0, kMaxExtraMicros)(random_);
    // A kill with no report waited for lands during start-up, anywhere in it.
    const int bootMicros = std::uniform_int_distribution<int>(0, 250000)(random_);

    candidates_.clear();
    const bool freshBoot = !onDisk_ || onDisk_->getIsGameStartedFirstTime();
    bootStars_ = freshBoot ? 0 : onDisk_->getStars()[0];
    if (freshBoot) candidates_.push_back(records_.bootFresh());
    candidates_.push_back(records_.bootUnlocked(bootStars_));

    GameProcess game({"--headless", "--data-dir", data_.string(), "--scene", "LevelSelection", "--script", script});
    if (!game.started()) {
      failures_.push_back("cannot start " + std::string(PREDATOR_BINARY));
      return false;
    }
    if (waitReports == 0) std::this_thread::sleep_for(std::chrono::microseconds(bootMicros));
    for (int seen = 0; seen < waitReports;) {
      std::optional<std::string> line = game.readLine();
      if (!line) break;
      seen += take(*line);
    }
    std::this_thread::sleep_for(std::chrono::microseconds(extraMicros));
    game.killNow();
    while (std::optional<std::string> line = game.readLine()) take(*line);
    const int status = game.wait();
    firstRound_ += kRoundsPerRun;

    if (!(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)) {
      if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        failures_.push_back("lane " + std::to_string(index_) + ": the game failed on its own (status " +
                            std::to_string(status) + ")");
      }
      ++figures_.finishedUnkilled;
      check();
      return false;
    }
    ++figures_.kills;
    check();
    return true;
  }

  // Takes one line of the game's output; 1 when it reports a write.
  int take(const std::string& line) {
    if (line == "boot") {
      onDisk_ = records_.bootUnlocked(bootStars_);
      candidates_ = {records_.reset()};
    } else if (line == "reset") {
      onDisk_ = records_.reset();
      candidates_ = {records_.completed(starsOf(firstRound_))};
    } else if (line.rfind("progress ", 0) == 0) {
      int i = std::stoi(line.substr(9));
      onDisk_ = records_.completed(starsOf(i));
      candidates_ = {records_.completed(starsOf(i + 1))};
    } else if (line.rfind("pref ", 0) == 0) {
      int i = std::stoi(line.substr(5));
      reportedPrefs_[keyOf(i)] = valueOf(i);
    } else {
      return 0;
    }
    return 1;
  }

  void fail(const std::string& what) {
    failures_.push_back("lane " + std::to_string(index_) + " run " + std::to_string(firstRound_ / kRoundsPerRun) +
                        ": " + what);
  }

  void check() {
    // Killed before it made its data directory: there is nothing to lose yet.
    if (!fs::exists(data_)) {
      if (onDisk_ || !reportedPrefs_.empty()) fail("the data directory is gone");
      return;
    }
    checkProgress();
    checkPreferences();
  }

  void checkProgress() {
    const std::string file = (data_ / kLevelDataFileName).string();
    ++figures_.filesChecked;
    if (!fs::exists(file)) {
      if (onDisk_) fail("the progress file is gone; it held " + describe(*onDisk_));
      return;
    }
    engine::Result<LevelData> read = loadLevelDataFile(file);
    if (!read) {
      fail("the progress file does not read back (" + read.error() + "), " + std::to_string(fs::file_size(file)) +
           " bytes");
      return;
    }
    const bool old = onDisk_ && *read == *onDisk_;
    bool fresh = false;
    for (const LevelData& c : candidates_) fresh = fresh || *read == c;
    if (!old && !fresh) {
      fail("the progress file holds " + describe(*read) + ", neither the record before the kill (" +
           (onDisk_ ? describe(*onDisk_) : "none") + ") nor one being written");
      return;
    }
    if (!old) ++figures_.progressNew;
    onDisk_ = *read;
  }

  void checkPreferences() {
    std::lock_guard<std::mutex> lock(logMutex);
    engine::LogCapture log;
    ++figures_.filesChecked;
    auto store = engine::PreferenceStore::openInDirectory(data_);
    for (const std::string& line : log.lines) fail("opening the preferences after the kill logged: " + line);
    for (const auto& [key, value] : reportedPrefs_) {
      if (!store->hasKey(key) || store->getInt(key) != value) {
        fail("reported write " + key + " = " + std::to_string(value) + " is lost (reads " +
             std::to_string(store->getInt(key, -1)) + ")");
        return;
      }
    }
    // The write in flight, if it made it, holds its whole value.
    for (int i = firstRound_ - kRoundsPerRun; i < firstRound_; ++i) {
      if (reportedPrefs_.contains(keyOf(i)) || !store->hasKey(keyOf(i))) continue;
      if (store->getInt(keyOf(i)) != valueOf(i)) fail("unreported write " + keyOf(i) + " holds a wrong value");
      reportedPrefs_[keyOf(i)] = valueOf(i);
    }
  }

  int index_;
  std::mt19937 random_;
  const Records& records_;
  Figures& figures_;
  TempDir dir_;
  fs::path data_;
  int firstRound_ = 0;
  std::optional<LevelData> onDisk_;    // the record the file must still hold at least
  int bootStars_ = 0;                  // level 1's stars as this run's boot keeps them
  std::vector<LevelData> candidates_;  // the records the game may be writing now
  std::map<std::string, int> reportedPrefs_;
  std::vector<std::string> failures_;
};

TEST(CrashSafety, KilledGameKeepsItsProgressAndEveryReportedPreference) {
  const Records records{sceneLevelCount()};
  ASSERT_GT(records.levels, 1) << "the level selection scene has no LevelManger with levels";
  const unsigned seed = crashSeed();
  engine::setLogToStderr(false);

  Figures figures;
  std::vector<std::vector<std::string>> failures(kLanes);
  std::vector<std::thread> lanes;
  for (int i = 0; i < kLanes; ++i)
    lanes.emplace_back([&, i] {
      Lane lane(i, seed, records, figures);
      failures[size_t(i)] = lane.run();
    });
  for (auto& t : lanes) t.join();
  engine::setLogToStderr(true);

  for (const auto& lane : failures)
    for (const std::string& f : lane) ADD_FAILURE() << f << " (PREDATOR_CRASH_SEED=" << seed << ")";
  std::printf(
      "crash safety: %d kills survived, %d files checked, %d kills caught a progress write in flight, "
      "%d reported preference writes kept, %d stray temporary files left, seed %u\n",
      figures.kills.load(), figures.filesChecked.load(), figures.progressNew.load(), figures.prefsKept.load(),
      figures.strayTemporaries.load(), seed);
  EXPECT_GE(figures.kills.load(), kLanes * kKillsPerLane);
  // Each save clears what killed saves left; only the last kill's may remain.
  EXPECT_LE(figures.strayTemporaries.load(), kLanes);
}

}  // namespace
