#include "platform/navigation/nav_planner.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

float octile(int ax, int az, int bx, int bz, float cell) {
  float dx = float(std::abs(ax - bx)), dz = float(std::abs(az - bz));
  return cell * (std::max(dx, dz) + 0.41421356f * std::min(dx, dz));
}

bool heapLess(const auto& a, const auto& b) { return a.f > b.f || (a.f == b.f && a.cell > b.cell); }

}  // namespace

PathStatus NavPlanner::plan(const NavGrid& grid, Vec3 from, Vec3 to, float radius, int maxExpansions,
                            std::vector<Vec3>& corners, int& expansions) {
  corners.clear();
  expansions = 0;
  const float cell = grid.cellSize();
  const int start = grid.nearestPassable(from, radius, 3.0f);
  if (start < 0) return PathStatus::Invalid;
  int goal = grid.nearestPassable(to, radius, 10.0f);
  const bool goalExact = goal >= 0 && goal == grid.cellAt(to);

  const size_t n = size_t(grid.cellCount());
  if (g_.size() != n) {
    g_.assign(n, 0);
    parent_.assign(n, -1);
    seen_.assign(n, 0);
    closed_.assign(n, 0);
    search_ = 0;
  }
  if (++search_ == 0) {  // stamps wrapped: start afresh
    std::fill(seen_.begin(), seen_.end(), 0);
    std::fill(closed_.begin(), closed_.end(), 0);
    search_ = 1;
  }
  // Aim at the goal cell, or at the destination itself when it has none.
  const int tx = goal >= 0 ? grid.column(goal) : grid.column(std::max(0, grid.cellAt(to)));
  const int tz = goal >= 0 ? grid.row(goal) : grid.row(std::max(0, grid.cellAt(to)));
  auto h = [&](int c) { return octile(grid.column(c), grid.row(c), tx, tz, cell); };

  open_.clear();
  g_[size_t(start)] = 0;
  parent_[size_t(start)] = -1;
  seen_[size_t(start)] = search_;
  open_.push_back({h(start), start});
  int best = start;
  float bestH = h(start);
  bool reached = false;
  const int dxs[8] = {1, -1, 0, 0, 1, 1, -1, -1};
  const int dzs[8] = {0, 0, 1, -1, 1, -1, 1, -1};
  while (!open_.empty() && expansions < maxExpansions) {
    std::pop_heap(open_.begin(), open_.end(), [](const Node& a, const Node& b) { return heapLess(a, b); });
    Node cur = open_.back();
    open_.pop_back();
    if (closed_[size_t(cur.cell)] == search_) continue;
    closed_[size_t(cur.cell)] = search_;
    ++expansions;
    if (cur.cell == goal) {
      best = goal;
      reached = true;
      break;
    }
    float hc = h(cur.cell);
    if (hc < bestH) bestH = hc, best = cur.cell;
    const int cx = grid.column(cur.cell), cz = grid.row(cur.cell);
    for (int k = 0; k < 8; ++k) {
      int x = cx + dxs[k], z = cz + dzs[k];
      if (x < 0 || z < 0 || x >= grid.width() || z >= grid.depth()) continue;
      int nb = grid.index(x, z);
      if (!grid.passable(nb, radius) || !grid.canStep(cur.cell, nb)) continue;
      if (k >= 4) {  // diagonal: both side cells must be open too
        int a = grid.index(cx + dxs[k], cz), b = grid.index(cx, cz + dzs[k]);
        if (!grid.passable(a, radius) || !grid.passable(b, radius)) continue;
      }
      float ng = g_[size_t(cur.cell)] + (k < 4 ? cell : cell * 1.41421356f);
      if (seen_[size_t(nb)] == search_ && ng >= g_[size_t(nb)]) continue;
      seen_[size_t(nb)] = search_;
      g_[size_t(nb)] = ng;
      parent_[size_t(nb)] = cur.cell;
      open_.push_back({ng + h(nb), nb});
      std::push_heap(open_.begin(), open_.end(), [](const Node& a, const Node& b) { return heapLess(a, b); });
    }
  }

  std::vector<int> cells;
  for (int c = best; c >= 0; c = parent_[size_t(c)]) cells.push_back(c);
  std::reverse(cells.begin(), cells.end());
  std::vector<Vec3> points;
  points.reserve(cells.size());
  for (int c : cells) points.push_back(grid.center(c));
  Vec3 end = reached && goalExact ? Vec3{to.x, grid.groundHeight(to, to.y), to.z} : points.back();
  points.back() = end;

  // Pull tight: from each corner, run on to the furthest point still in
  // straight sight; only points where the cell path turns can be corners.
  Vec3 anchor = from;
  if (start != grid.cellAt(from)) {
    corners.push_back(points.front());  // back onto open ground first
    anchor = points.front();
  }
  size_t k = 0;
  while (k + 1 < points.size()) {
    size_t far = k + 1;
    for (size_t j = k + 1; j < points.size(); ++j) {
      bool turn = j + 1 == points.size() ||
                  (cells[j + 1] - cells[j]) != (cells[j] - cells[j - 1]);
      if (!turn) continue;
      if (!grid.lineClear(anchor, points[j], radius)) break;
      far = j;
    }
    corners.push_back(points[far]);
    anchor = points[far];
    k = far;
  }
  if (corners.empty()) corners.push_back(end);
  if (!reached) return PathStatus::Partial;
  // A destination just inside a wall's margin still counts as reached.
  Vec3 g = grid.center(goal);
  float off = std::hypot(g.x - to.x, g.z - to.z);
  return goalExact || off <= radius + cell ? PathStatus::Complete : PathStatus::Partial;
}

}  // namespace engine
