#pragma once
// Connected regions of the navigation grid for one agent radius: two cells
// share a region when an agent of that radius can walk from one to the other
// by the planner's own moves. A goal outside the start's region is known to
// be unreachable before any search: the planner aims at the nearest cell it
// can reach instead of searching the whole region for it.
#include <cstdint>
#include <vector>

#include "platform/navigation/nav_grid.h"

namespace engine {

class NavRegions {
 public:
  /// Labels every cell of `grid` for agents of `radius` (a flood fill).
  void build(const NavGrid& grid, float radius);
  float radius() const { return radius_; }
  /// Region of a cell; -1 when an agent of this radius cannot stand there.
  int region(int cell) const { return cell < 0 ? -1 : labels_[size_t(cell)]; }
  /// The cell of `region` nearest to cell column `tx`, row `tz` (octile
  /// distance; the lowest index among equals), or -1 when it has none.
  int nearestIn(const NavGrid& grid, int region, int tx, int tz) const;

 private:
  struct Bounds {
    int x0, z0, x1, z1;
  };
  float radius_ = 0;
  std::vector<int32_t> labels_;
  std::vector<Bounds> bounds_;  // per region
  std::vector<int> stack_;      // the fill's scratch, kept for the next build
};

}  // namespace engine
