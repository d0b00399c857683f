/*
 * Splits the grid into areas that an agent of one radius cannot leave, and finds the cell of an
 * area closest to a target. build floods outward from each unlabelled passable cell, giving labels
 * in order of discovery and recording the cell bounds of each area. nearestIn relies on those
 * labels and bounds, so it must be given the grid that build last saw.
 */
#include "platform/navigation/nav_regions.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace engine {

void NavRegions::build(const NavGrid& grid, float radius) {
  radius_ = radius;
  const int n = grid.cellCount();
  labels_.assign(size_t(n), -1);
  bounds_.clear();
  std::vector<int>& stack = stack_;
  for (int seed = 0; seed < n; ++seed) {
    if (labels_[size_t(seed)] >= 0 || !grid.passable(seed, radius)) continue;
    const int label = int(bounds_.size());
    Bounds b{grid.column(seed), grid.row(seed), grid.column(seed), grid.row(seed)};
    labels_[size_t(seed)] = label;
    stack.push_back(seed);
    while (!stack.empty()) {
      const int c = stack.back();
      stack.pop_back();
      const int x = grid.column(c), z = grid.row(c);
      b = {std::min(b.x0, x), std::min(b.z0, z), std::max(b.x1, x), std::max(b.z1, z)};
      // Moves work equally in both directions, so the choice of seed does not change which cells
      // belong together.
      grid.forEachMove(c, radius, [&](int nb, bool) {
        if (labels_[size_t(nb)] >= 0) return;
        // Labelled when pushed rather than when popped, so a cell enters the stack only once.
        labels_[size_t(nb)] = label;
        stack.push_back(nb);
      });
    }
    bounds_.push_back(b);
  }
}

int NavRegions::nearestIn(const NavGrid& grid, int region, int tx, int tz) const {
  if (region < 0 || size_t(region) >= bounds_.size()) return -1;
  const Bounds& b = bounds_[size_t(region)];
  // Rings of growing Chebyshev distance around the target, from the first
  // that can touch the region; a ring r holds no cell nearer than r.
  const int r0 = std::max({b.x0 - tx, tx - b.x1, b.z0 - tz, tz - b.z1, 0});
  const int rMax = std::max({std::abs(b.x0 - tx), std::abs(b.x1 - tx), std::abs(b.z0 - tz), std::abs(b.z1 - tz)});
  int best = -1;
  float bestD = std::numeric_limits<float>::infinity();
  auto consider = [&](int x, int z) {
    // Rings may run off the grid; this test also keeps the index valid.
    if (x < b.x0 || x > b.x1 || z < b.z0 || z > b.z1) return;
    const int c = grid.index(x, z);
    if (labels_[size_t(c)] != region) return;
    const float dx = float(std::abs(x - tx)), dz = float(std::abs(z - tz));
    const float d = std::max(dx, dz) + 0.41421356f * std::min(dx, dz);
    if (d < bestD || (d == bestD && c < best)) bestD = d, best = c;
  };
  // A diagonal find at ring 3 is 4.24 away, so ring 4 is still searched for a straight cell at 4,
  // and ring 5 is not.
  for (int r = r0; r <= rMax && float(r) <= bestD; ++r) {
    if (r == 0) {
      consider(tx, tz);
      continue;
    }
    for (int x = tx - r; x <= tx + r; ++x) consider(x, tz - r), consider(x, tz + r);
    // Leaves out the ring's corners, which the rows above have covered.
    for (int z = tz - r + 1; z <= tz + r - 1; ++z) consider(tx - r, z), consider(tx + r, z);
  }
  return best;
}

}  // namespace engine
