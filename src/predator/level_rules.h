#pragma once
// Which catches count toward a level's goal. People tagged "Respawn" are
// eaten everywhere, but in the levels built around fighting they only heal
// the animal; any level number above the table counts them.
#include <array>

namespace predator {

/// Levels in which an eaten "Respawn" person leaves the goal counter alone.
inline constexpr std::array<int, 8> kLevelsWherePeopleDoNotCount{3, 5, 7, 8, 10, 13, 19, 20};

/// True when eating a "Respawn" person lowers the goal counter in `level`.
constexpr bool peopleCountIn(int level) {
  for (int l : kLevelsWherePeopleDoNotCount)
    if (l == level) return false;
  return true;
}

}  // namespace predator
