#pragma once
// A* over the navigation grid (8 neighbours, no corner cutting), then the
// cell path pulled tight into straight runs between corners.
#include <cstdint>
#include <vector>

#include "platform/navigation/nav_agent.h"
#include "platform/navigation/nav_grid.h"

namespace engine {

class NavPlanner {
 public:
  /// Searches at most `maxExpansions` cells; `expansions` says how many it used.
  /// Corners run from the first point after `from` to the path's end.
  PathStatus plan(const NavGrid& grid, Vec3 from, Vec3 to, float radius, int maxExpansions,
                  std::vector<Vec3>& corners, int& expansions);

 private:
  struct Node {
    float f;
    int cell;
  };
  std::vector<float> g_;
  std::vector<int> parent_;
  std::vector<uint32_t> seen_;    // == search_ when g_/parent_ hold this search's values
  std::vector<uint32_t> closed_;  // == search_ once expanded
  std::vector<Node> open_;
  uint32_t search_ = 0;
};

}  // namespace engine
