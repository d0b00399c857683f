#pragma once
// Soak run: the autoplay plays levels of "GamePlay" back to back, as fast as
// the machine computes, while the process's resident memory and the engine's
// live objects, handle slots and sequences are sampled at every level start.
//
//   Levels    firstLevel..lastLevel in turn, starting again after the last
//   Starting  as the level list starts a level: the level is stored as the
//             one to play and the one to record together, and the level list
//             is loaded once first, so its progress component records wins
//   Moving on a won level goes on through the game's own "next" (the level
//             list records it and opens LevelSelect), then to the next level;
//             a lost level, or one not won within levelSeconds, is left for
//             the next level directly
//   Notices   what the game would show the player (a save that failed on a
//             full disk) is printed with the samples and kept in the report,
//             as the soak's log lines go to the log file only
//   Samples   one per level start, taken on the first frame of the level
//
// The world must be booted (build list, prefs, services) with the autoplay
// installed; the soak drives the scene changes around it.
#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "facts/level_table.h"

namespace engine {
class World;
}

namespace game::predator {

struct SoakOptions {
  double gameSeconds = 500;
  int firstLevel = 1;
  int lastLevel = game::level_table::kLevelCount;
  /// Game seconds a level may take before it is left unfinished.
  double levelSeconds = 150;
};

/// The state of the process and the engine at a level start.
struct SoakSample {
  double gameTime = 0;
  int level = 0;
  size_t residentBytes = 0;
  size_t heapBytes = 0;  // in use by the allocator (a leak shows here first)
  size_t objects = 0;
  uint32_t liveSlots = 0;
  size_t sequences = 0;
};

struct SoakReport {
  std::vector<SoakSample> levelStarts;
  int levelsWon = 0;
  int winsRecorded = 0;              // wins whose stars reached the progress file
  int levelsLeft = 0;                // lost or out of time
  std::vector<std::string> notices;  // player notices posted during the soak
  double gameSeconds = 0;
  double realSeconds = 0;
};

/// Plays levels until `options.gameSeconds` of game time have passed; writes
/// a line per level start to `progress` when it is not null.
SoakReport runSoak(engine::World& world, const SoakOptions& options, std::ostream* progress);

/// Index of the first level start that plays a level again: from there on
/// every level's content has been built once. 0 when no level came twice.
size_t secondRoundStart(const SoakReport& report);

/// Resident memory growth from level start `from` to the last, in percent;
/// 0 when `from` is not before the last start.
double residentGrowthPercent(const SoakReport& report, size_t from);

/// The figures of a soak as lines of text: levels, speed, memory and counts.
std::string describeSoak(const SoakReport& report);

}  // namespace game::predator
