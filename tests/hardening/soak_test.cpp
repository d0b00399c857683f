// A short soak: the booted game with its autoplay plays levels back to back
// for 500 game seconds (the long one is `predator --headless --soak 20000`).
// Every level start after the first reload finds the same objects, handle
// slots and sequences as the last start of that level; from the second round
// of levels on, the heap in use stays within 1% and resident memory within
// 3%. (Until every level has been played once, each new level's content
// raises the allocator's high-water mark; that is warm-up, not growth: the
// figures printed show it. Resident memory also moves in whole steps of the
// allocator's arenas, which depend on the binary's layout: a leak shows in the
// heap first, so the heap gets the tight bound.)
#include <gtest/gtest.h>

#include <cstdio>
#include <iostream>
#include <map>
#include <optional>

#include "game_module.h"
#include "platform/base/log.h"
#include "platform/runtime/runtime.h"
#include "platform/world.h"
#include "predator/soak.h"
#include "support/status_checks.h"
#include "support/temp_dir.h"

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kMemoryIsMeasurable = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kMemoryIsMeasurable = false;
#else
constexpr bool kMemoryIsMeasurable = true;
#endif
#else
constexpr bool kMemoryIsMeasurable = true;
#endif

constexpr double kSoakSeconds = 500;
constexpr double kAllowedGrowthPercent = 3;
constexpr double kAllowedHeapGrowthPercent = 1;

// Keeps the game's log off the test output while a soak runs.
struct QuietLog {
  QuietLog() { engine::setLogToStderr(false); }
  ~QuietLog() { engine::setLogToStderr(true); }
};

TEST(Soak, LevelsBackToBackKeepMemoryObjectsAndHandlesFlat) {
  TempDir data;
  std::optional<QuietLog> quiet(std::in_place);
  engine::GameRuntime runtime(game::gameModule());
  ASSERT_TRUE(succeeded(runtime.boot({data.path().string(), "", "MainMenu"})));
  ASSERT_TRUE(runtime.startAutoplay());

  game::predator::SoakOptions options;
  options.gameSeconds = kSoakSeconds;
  const game::predator::SoakReport report = game::predator::runSoak(runtime.world(), options, nullptr);
  quiet.reset();
  std::cout << game::predator::describeSoak(report);

  const auto& starts = report.levelStarts;
  ASSERT_GT(starts.size(), size_t(options.lastLevel - options.firstLevel + 2))
      << "no level was played twice in " << kSoakSeconds << " game seconds";
  EXPECT_GT(report.levelsWon, 0);
  EXPECT_EQ(report.winsRecorded, report.levelsWon) << "every win reaches the progress file";

  // The first start comes before the first reload: objects that survive scene
  // loads (the progress component, for one) join later, on purpose.
  std::map<int, const game::predator::SoakSample*> previous;
  for (size_t i = 1; i < starts.size(); ++i) {
    const game::predator::SoakSample& s = starts[i];
    SCOPED_TRACE("level " + std::to_string(s.level) + " started at " + std::to_string(int(s.gameTime)) + " s");
    if (const game::predator::SoakSample* p = previous[s.level]) {
      EXPECT_EQ(s.objects, p->objects) << "objects left over from earlier levels";
      EXPECT_EQ(s.liveSlots, p->liveSlots) << "handle slots left over from earlier levels";
      EXPECT_EQ(s.sequences, p->sequences) << "sequences left running from earlier levels";
    }
    previous[s.level] = &s;
  }
  const size_t round = game::predator::secondRoundStart(report);
  ASSERT_GT(round, 0u);
  for (size_t i = round; kMemoryIsMeasurable && i < starts.size(); ++i) {
    const double growth = 100.0 * (double(starts[i].residentBytes) - double(starts[round].residentBytes)) /
                          double(starts[round].residentBytes);
    EXPECT_LE(growth, kAllowedGrowthPercent)
        << "resident memory grew to " << starts[i].residentBytes << " bytes by level start " << i;
    const double heapGrowth =
        100.0 * (double(starts[i].heapBytes) - double(starts[round].heapBytes)) / double(starts[round].heapBytes);
    EXPECT_LE(heapGrowth, kAllowedHeapGrowthPercent)
        << "heap in use grew to " << starts[i].heapBytes << " bytes by level start " << i;
  }
  if (!kMemoryIsMeasurable)
    std::cout << "soak: resident memory not judged (the address sanitizer holds freed memory)\n";
}

}  // namespace
