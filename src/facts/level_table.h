#pragma once
// The level table of "GamePlay": one row per level with its goal, whether it
// is a fighting level, where the animal starts and what the level holds.
// The rows are written once, in level_table.def, which the scene generator
// reads too.
//
//   Table     kLevels (level order, numbered from 1), levelNumbered
//   Rules     attackButtonShownIn, peopleCountIn (levels past the table:
//             no attack button, people count)
#include <iterator>
#include <optional>
#include <string_view>

namespace game::level_table {

/// Whether the level offers the attack button (and so can fight its enemies).
enum class AttackButton { hidden, shown };
/// What an eaten "Respawn" person does: lower the goal counter, or only heal.
enum class People { count, heal };

/// What a level group holds, by kind, and how its enemies are tuned where
/// they differ from the usual.
struct Content {
  int people = 0;      // "Respawn"
  int bystanders = 0;  // "Noscore"
  int wolves = 0;      // "Wolf"
  int enemies = 0;     // "Enemy"
  int jetskis = 0;     // "JetSki"
  int bikes = 0;       // "Bike"
  int crates = 0;      // "Moveables"
  int fences = 0;      // "Fence"
  int balls = 0;       // "Ball"
  /// How far the enemies notice the animal (m); absent: the usual.
  std::optional<float> enemySightRadius;
  /// Seconds between an enemy's bites; absent: the usual.
  std::optional<float> enemyAttackCooldown;
};

/// One level.
struct Level {
  int number;
  /// Catches the level asks for.
  int goal;
  std::string_view goalText;
  AttackButton attackButton;
  People people;
  /// The animal's start on the ground (height 0).
  float spawnX, spawnZ;
  Content content;
};

// clang-format off
inline constexpr Level kLevels[] = {
#define LEVEL(number, goal, attack, people, x, z, text, ...) \
  {number, goal, text, AttackButton::attack, People::people, x, z, {__VA_ARGS__}},
#include "facts/level_table.def"
#undef LEVEL
};
// clang-format on

inline constexpr int kLevelCount = int(std::size(kLevels));

constexpr bool numberedInOrder() {
  for (int i = 0; i < kLevelCount; ++i)
    if (kLevels[i].number != i + 1) return false;
  return true;
}
static_assert(numberedInOrder(), "level_table.def: rows are numbered 1, 2, 3, ... in order");

/// The row of level `number`, or null outside the table.
constexpr const Level* levelNumbered(int number) {
  return number >= 1 && number <= kLevelCount ? &kLevels[number - 1] : nullptr;
}

/// True when level `number` shows the attack button.
constexpr bool attackButtonShownIn(int number) {
  const Level* level = levelNumbered(number);
  return level && level->attackButton == AttackButton::shown;
}

/// True when eating a "Respawn" person lowers the goal counter in level `number`.
constexpr bool peopleCountIn(int number) {
  const Level* level = levelNumbered(number);
  return !level || level->people == People::count;
}

}  // namespace game::level_table
