/*
 * Builds a complete progress record in one step, moving both lists out of the by-value parameters.
 */
#include "level/level_data.h"

#include <utility>

LevelData::LevelData(std::vector<int32_t> stars, int32_t highScore, std::vector<bool> levels,
                     bool isGameStartedFirstTime)
    : Stars(std::move(stars)),
      highScore(highScore),
      Levels(std::move(levels)),
      IsGameStartedFirstTime(isGameStartedFirstTime) {}
