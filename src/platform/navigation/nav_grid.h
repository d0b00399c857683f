#pragma once
// The ground as a grid of square cells: the walkable surface height of each
// cell, whether it is blocked, and its clearance (distance to the nearest
// blocked cell). Built from solid scenery shapes; see navigation.h.
#include <cstdint>
#include <vector>

#include "platform/physics/shape.h"

namespace engine {

class NavGrid {
 public:
  struct Settings {
    float cellSize = 0.5f;
    float maxClimb = 0.45f;
    /// Head room an agent needs above the ground.
    float agentHeight = 1.8f;
    /// The cell size grows for worlds that would need more cells than this.
    size_t maxCells = size_t(1) << 20;
  };

  /// Rasterises the shapes; an empty list gives an empty grid.
  void build(const std::vector<WorldShape>& shapes, const Settings& settings);
  bool empty() const { return width_ == 0; }

  int width() const { return width_; }
  int depth() const { return depth_; }
  float cellSize() const { return cell_; }
  float maxClimb() const { return climb_; }
  int cellCount() const { return width_ * depth_; }

  /// Index of the cell under (x, z), or -1 off the grid.
  int cellAt(Vec3 p) const;
  int index(int ix, int iz) const { return iz * width_ + ix; }
  int column(int i) const { return i % width_; }
  int row(int i) const { return i / width_; }
  /// Centre of a cell, at its ground height.
  Vec3 center(int i) const;
  /// Ground height of a cell (-infinity where there is none).
  float height(int i) const { return cells_[size_t(i)].height; }
  /// Distance from the cell centre to the nearest blocked cell's edge (0 when blocked).
  float clearance(int i) const { return cells_[size_t(i)].clearance; }
  bool blocked(int i) const { return cells_[size_t(i)].clearance <= 0; }
  /// An agent of `radius` may stand in the cell.
  bool passable(int i, float radius) const { return i >= 0 && clearance(i) > 0 && clearance(i) + 1e-4f >= radius; }
  /// Neighbouring cells an agent may walk between (heights within the climb).
  bool canStep(int from, int to) const {
    float d = height(from) - height(to);
    return d <= climb_ && d >= -climb_;
  }
  /// Ground height at (x, z), smooth across a cell; `fallback` off the ground.
  float groundHeight(Vec3 p, float fallback) const;
  /// True when an agent of `radius` can walk the straight line from a to b.
  bool lineClear(Vec3 a, Vec3 b, float radius) const;
  /// The passable cell nearest to `p` within `maxDistance`, or -1.
  int nearestPassable(Vec3 p, float radius, float maxDistance) const;
  /// Calls fn(neighbour, diagonal) for each cell an agent of `radius` may
  /// step to from `cell`: 8 neighbours, heights within the climb, and no
  /// cutting a corner (a diagonal needs both side cells open).
  template <class F>
  void forEachMove(int cell, float radius, F&& fn) const {
    static constexpr int dxs[8] = {1, -1, 0, 0, 1, 1, -1, -1};
    static constexpr int dzs[8] = {0, 0, 1, -1, 1, -1, 1, -1};
    const int cx = column(cell), cz = row(cell);
    for (int k = 0; k < 8; ++k) {
      const int x = cx + dxs[k], z = cz + dzs[k];
      if (x < 0 || z < 0 || x >= width_ || z >= depth_) continue;
      const int nb = index(x, z);
      if (!passable(nb, radius) || !canStep(cell, nb)) continue;
      if (k >= 4 && (!passable(index(x, cz), radius) || !passable(index(cx, z), radius))) continue;
      fn(nb, k >= 4);
    }
  }

 private:
  Vec3 flatCenter(int i) const;
  void computeClearance(const std::vector<float>& height, const std::vector<uint8_t>& blocked);
  int width_ = 0, depth_ = 0;
  float cell_ = 0.5f, climb_ = 0.45f;
  float originX_ = 0, originZ_ = 0;  // corner of cell (0, 0)
  // Height and clearance side by side: the planner reads both per cell.
  struct Cell {
    float height;
    float clearance;
  };
  std::vector<Cell> cells_;
};

}  // namespace engine
