/*
 * Steps the world frame by frame and, after each frame, decides from the active scene and the
 * level's panels whether to wait, go on or open another level. SoakDriver holds the state of one
 * run: the next level to open, the level being watched and the times at which scene, level and win
 * began. Each new level instance adds a sample to the report. The free functions at the end work
 * on the finished report alone and need no world.
 */
#include "predator/soak.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "level/game_playz.h"
#include "level/level_manger.h"
#include "level/stored_settings.h"
#include "platform/base/log.h"
#include "platform/base/player_notice.h"
#include "platform/handle.h"
#include "platform/host/process_memory.h"
#include "platform/services/app_services.h"
#include "platform/services/services.h"
#include "platform/storage/preferences.h"
#include "platform/world.h"
#include "predator/player_health.h"

namespace game::predator {
namespace {

constexpr const char* kPlayedScene = "GamePlay";
// The scene whose progress component records a won level.
constexpr const char* kLevelList = "LevelSelection";
// Every frame gets this same step, however long the machine took to compute it.
constexpr float kFrameSeconds = 1.0f / 60.0f;
// Time on the success panel before "next", and in any other scene before the
// next level is opened: a player's pause, and enough for the scene's own
// timed work to run.
constexpr double kLingerSeconds = 1.0;

bool shown(const engine::ObjectRef& panel) { return panel && panel->activeSelf(); }

class SoakDriver {
 public:
  SoakDriver(engine::World& world, const SoakOptions& options, std::ostream* progress)
      : world_(world), options_(options), progress_(progress), nextLevel_(options.firstLevel) {}

  SoakReport run() {
    // A steady clock keeps changes of the system time out of the measured duration.
    const auto began = std::chrono::steady_clock::now();
    const double start = world_.time().time;
    // Room for every sample up front, so the record's own growth stays out of the heap figures.
    report_.levelStarts.reserve(size_t(options_.gameSeconds / 5) + 16);
    // The level list comes up once so that its progress component lives;
    // the autoplay then opens the stored level from it.
    game::stored_settings::chooseListLevel(world_.prefs(), nextLevel_);
    // The first level is already stored, so the counter moves on now; otherwise openLevel() would
    // store the same level a second time.
    advanceLevel();
    if (engine::Status list = world_.loadSceneNow(kLevelList); !list) engine::log("soak: " + list.error());
    // Read only after the list is loaded, since completionsSaved() gives 0 while no progress
    // component exists. With 12 wins saved before and 15 at the end, the soak recorded 3; a
    // baseline of 0 would claim all 15.
    const int savedBefore = completionsSaved();
    scene_ = world_.activeSceneName();
    sceneSince_ = start;
    // A quit (or a stop signal) ends the soak early, with the figures so far.
    while (world_.time().time - start < options_.gameSeconds && !world_.services().app().quitRequested()) {
      world_.runFrame(kFrameSeconds);
      afterFrame();
    }
    report_.winsRecorded = completionsSaved() - savedBefore;
    report_.gameSeconds = world_.time().time - start;
    report_.realSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    return report_;
  }

 private:
  static int completionsSaved() {
    const LevelManger* progress = LevelManger::ins.get();
    return progress ? progress->completionsSaved() : 0;
  }

  void takeNotices() {
    for (std::string& text : world_.services().notices().take()) {
      // Printed before the move below, which leaves the text in an unspecified state.
      if (progress_) *progress_ << "soak: notice: " << text << '\n' << std::flush;
      report_.notices.push_back(std::move(text));
    }
  }

  void afterFrame() {
    takeNotices();
    const double now = world_.time().time;
    if (world_.activeSceneName() != scene_) {
      scene_ = world_.activeSceneName();
      sceneSince_ = now;
    }
    // While a load is pending the old scene is still active. Acting on it again would count the
    // same lost level once more and skip a level of the cycle.
    if (world_.sceneLoadPending()) return;
    if (scene_ != kPlayedScene) {
      if (now - sceneSince_ >= kLingerSeconds) openLevel();
      return;
    }
    GamePlayz* level = GamePlayz::ins.get();
    if (!level) return;
    // Compares instances, not level numbers, so a level that is loaded again still gets its own
    // sample.
    if (!(engine::Ref<GamePlayz>(level) == playing_)) levelStarted(*level, now);

    if (shown(level->WinLevelUp)) {
      // Only the first frame with the success panel sets the time. A win seen at 40.0 s is left on
      // the first frame at or after 41.0 s.
      if (wonAt_ < 0) wonAt_ = now;
      if (now - wonAt_ >= kLingerSeconds) {
        ++report_.levelsWon;
        level->nextLevel();
      }
      // Returning here keeps a won level clear of the time limit: one won at 149.5 s of 150 still
      // gets its full pause.
      return;
    }
    PlayerHealth* health = playerHealthOf(*level);
    // The dead flag counts as a loss by itself, so the level is left even if neither panel is
    // showing.
    const bool lost = shown(level->WinFailed) || shown(level->RevivePanel) || (health && health->isDead);
    if (lost || now - levelSince_ > options_.levelSeconds) {
      ++report_.levelsLeft;
      openLevel();
    }
  }

  void levelStarted(GamePlayz& level, double now) {
    playing_ = engine::Ref<GamePlayz>(&level);
    levelSince_ = now;
    // Must be reset for each level, or the next win would reuse the old time and skip its pause.
    wonAt_ = -1;
    SoakSample s;
    s.gameTime = now;
    s.level = level.indexLevel;
    s.residentBytes = engine::residentBytes();
    s.heapBytes = engine::heapInUseBytes();
    s.objects = world_.objectCount();
    s.liveSlots = engine::detail::liveSlotCount();
    s.sequences = world_.sequencer().running();
    report_.levelStarts.push_back(s);
    if (progress_) {
      char line[160];
      std::snprintf(line, sizeof line,
                    "soak: t=%.0fs level %d rss=%.1f MiB heap=%.2f MiB objects=%zu handles=%u sequences=%zu\n", now,
                    s.level, double(s.residentBytes) / (1 << 20), double(s.heapBytes) / (1 << 20), s.objects,
                    unsigned(s.liveSlots), s.sequences);
      *progress_ << line << std::flush;
    }
  }

  // Leaves whatever is on screen for the next level of the cycle, at full
  // speed (a lost level leaves the game slowed down).
  void openLevel() {
    // The level is stored before nextLevel_ moves on and before the scene load is requested.
    game::stored_settings::chooseListLevel(world_.prefs(), nextLevel_);
    advanceLevel();
    world_.setTimeScale(1.0f);
    world_.loadScene(kPlayedScene);
  }

  // Wraps after the last level: with levels 1 to 3 the cycle runs 1, 2, 3, 1.
  void advanceLevel() { nextLevel_ = nextLevel_ >= options_.lastLevel ? options_.firstLevel : nextLevel_ + 1; }

  engine::World& world_;
  // Held by reference, so the options must outlive the driver; runSoak() uses both within a single
  // expression.
  const SoakOptions& options_;
  std::ostream* progress_;
  SoakReport report_;
  int nextLevel_;
  std::string scene_;
  double sceneSince_ = 0;
  engine::Ref<GamePlayz> playing_;
  double levelSince_ = 0;
  double wonAt_ = -1;
};

}  // namespace

SoakReport runSoak(engine::World& world, const SoakOptions& options, std::ostream* progress) {
  return SoakDriver(world, options, progress).run();
}

// Looks for the first start whose level number occurred earlier: levels 1, 2, 3, 1 give index 3.
// The first start can never be a repeat, which leaves 0 free to mean none.
size_t secondRoundStart(const SoakReport& report) {
  const auto& s = report.levelStarts;
  for (size_t i = 1; i < s.size(); ++i)
    for (size_t j = 0; j < i; ++j)
      if (s[j].level == s[i].level) return i;
  return 0;
}

double residentGrowthPercent(const SoakReport& report, size_t from) {
  const auto& s = report.levelStarts;
  // Adding to `from` instead of subtracting from size() avoids unsigned wraparound on an empty
  // record. The second test prevents a division by zero.
  if (from + 1 >= s.size() || s[from].residentBytes == 0) return 0;
  // Both sizes become double before the subtraction, so shrinking memory gives a negative figure
  // instead of wrapping. Growth from 200 to 210 MiB gives 5.
  return 100.0 * (double(s.back().residentBytes) - double(s[from].residentBytes)) / double(s[from].residentBytes);
}

std::string describeSoak(const SoakReport& report) {
  const auto& s = report.levelStarts;
  char text[768];
  int n = std::snprintf(text, sizeof text,
                        "soak: %.0f game seconds in %.1f real seconds (%.0fx real time), %zu levels started, %d won "
                        "(%d recorded in the progress file), %d lost or out of time\n",
                        report.gameSeconds, report.realSeconds,
                        report.realSeconds > 0 ? report.gameSeconds / report.realSeconds : 0.0, s.size(),
                        report.levelsWon, report.winsRecorded, report.levelsLeft);
  std::string out(text, size_t(n));
  if (!report.notices.empty())
    out += "soak: " + std::to_string(report.notices.size()) + " notices for the player (printed as they came)\n";
  // The comparison runs from the second start to the last, so it takes at least three starts to
  // have two different ones.
  if (s.size() >= 3) {
    const size_t round = secondRoundStart(report);
    size_t peak = 0;
    // Starts at 1 like the growth figure, so the peak ignores the first start too.
    for (size_t i = 1; i < s.size(); ++i) peak = std::max(peak, s[i].residentBytes);
    n = std::snprintf(text, sizeof text,
                      "soak: resident memory %.1f MiB at the second level start, %.1f MiB at the last, %.1f MiB peak: "
                      "growth %+.2f%% (%+.2f%% from the second round of levels)\n"
                      "soak: heap in use %.2f MiB -> %.2f MiB (%+.1f KiB)\n"
                      "soak: objects %zu -> %zu, live handle slots %u -> %u, running sequences %zu -> %zu\n",
                      double(s[1].residentBytes) / (1 << 20), double(s.back().residentBytes) / (1 << 20),
                      double(peak) / (1 << 20), residentGrowthPercent(report, 1),
                      round ? residentGrowthPercent(report, round) : 0.0, double(s[1].heapBytes) / (1 << 20),
                      double(s.back().heapBytes) / (1 << 20),
                      (double(s.back().heapBytes) - double(s[1].heapBytes)) / 1024, s[1].objects, s.back().objects,
                      unsigned(s[1].liveSlots), unsigned(s.back().liveSlots), s[1].sequences, s.back().sequences);
    out.append(text, size_t(n));
  }
  return out;
}

}  // namespace game::predator
