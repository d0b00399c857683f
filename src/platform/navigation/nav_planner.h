#pragma once
// A* over the navigation grid (8 neighbours, no corner cutting), then the
// cell path pulled tight into straight runs between corners. The heuristic is
// weighted a little: far fewer cells searched, and the pulled-tight path is
// as short as the optimal one in all but contrived layouts.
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
  struct Open {
    float f;
    int cell;
  };
  // One record per cell, valid when `seen` is this search's stamp.
  struct Node {
    float g;
    int parent;
    uint32_t seen;
    uint32_t closed;
  };
  std::vector<Node> nodes_;
  std::vector<Open> open_;
  uint32_t search_ = 0;
};

}  // namespace engine
