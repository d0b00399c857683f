#pragma once
// The progress record kept in the progress file: star counts and unlock flags
// per level (index = level number - 1), a high score that stays 0, and the
// first-run marker.
#include <cstdint>
#include <utility>
#include <vector>

class LevelData {
 public:
  LevelData() = default;
  LevelData(std::vector<int32_t> stars, int32_t highScore, std::vector<bool> levels, bool isGameStartedFirstTime);

  /// Star count per level.
  const std::vector<int32_t>& getStars() const { return Stars; }
  void setStars(std::vector<int32_t> stars) { Stars = std::move(stars); }

  /// The stored high score.
  int32_t getHighScore() const { return highScore; }
  void setHighScore(int32_t score) { highScore = score; }

  /// Unlock flag per level.
  const std::vector<bool>& getLevels() const { return Levels; }
  void setLevels(std::vector<bool> levels) { Levels = std::move(levels); }

  /// True when the next start-up should build fresh progress.
  bool getIsGameStartedFirstTime() const { return IsGameStartedFirstTime; }
  void setIsGameStartedFirstTime(bool firstTime) { IsGameStartedFirstTime = firstTime; }

  friend bool operator==(const LevelData&, const LevelData&) = default;

 private:
  std::vector<int32_t> Stars;
  int32_t highScore = 0;
  std::vector<bool> Levels;
  bool IsGameStartedFirstTime = false;
};
