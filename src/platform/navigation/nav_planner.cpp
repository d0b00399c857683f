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
  if (nodes_.size() != n) {
    nodes_.assign(n, Node{0, -1, 0, 0});
    search_ = 0;
  }
  if (++search_ == 0) {  // stamps wrapped: start afresh
    std::fill(nodes_.begin(), nodes_.end(), Node{0, -1, 0, 0});
    search_ = 1;
  }
  // Aim at the goal cell, or at the destination itself when it has none.
  const int tx = goal >= 0 ? grid.column(goal) : grid.column(std::max(0, grid.cellAt(to)));
  const int tz = goal >= 0 ? grid.row(goal) : grid.row(std::max(0, grid.cellAt(to)));
  const float weight = 1.2f;
  auto h = [&](int c) { return weight * octile(grid.column(c), grid.row(c), tx, tz, cell); };

  open_.clear();
  nodes_[size_t(start)] = {0, -1, search_, 0};
  open_.push_back({h(start), start});
  int best = start;
  float bestH = h(start);
  bool reached = false;
  const int dxs[8] = {1, -1, 0, 0, 1, 1, -1, -1};
  const int dzs[8] = {0, 0, 1, -1, 1, -1, 1, -1};
  while (!open_.empty() && expansions < maxExpansions) {
    std::pop_heap(open_.begin(), open_.end(), [](const Open& a, const Open& b) { return heapLess(a, b); });
    Open cur = open_.back();
    open_.pop_back();
    Node& cn = nodes_[size_t(cur.cell)];
    if (cn.closed == search_) continue;
    cn.closed = search_;
    const float curG = cn.g;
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
      float ng = curG + (k < 4 ? cell : cell * 1.41421356f);
      Node& nn = nodes_[size_t(nb)];
      if (nn.seen == search_ && (nn.closed == search_ || ng >= nn.g)) continue;
      nn.seen = search_;
      nn.g = ng;
      nn.parent = cur.cell;
      open_.push_back({ng + h(nb), nb});
      std::push_heap(open_.begin(), open_.end(), [](const Open& a, const Open& b) { return heapLess(a, b); });
    }
  }

  std::vector<int> cells;
  for (int c = best; c >= 0; c = nodes_[size_t(c)].parent) cells.push_back(c);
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
