/*
 * Finds a path by a best-first search over grid cells, then straightens it by line of sight. A
 * search is set up once, expanded in one or more budgeted slices, and finally read back through
 * parent links from the best cell reached. Cell records outlive a search, and a stamp tells
 * current ones from stale ones. A non-null grid_ marks a search in progress, and finishing clears
 * it.
 */
#include "platform/navigation/nav_planner.h"

#include <algorithm>
#include <cmath>

#include "platform/navigation/nav_regions.h"

namespace engine {
namespace {

float octile(int ax, int az, int bx, int bz, float cell) {
  float dx = float(std::abs(ax - bx)), dz = float(std::abs(az - bz));
  return cell * (std::max(dx, dz) + 0.41421356f * std::min(dx, dz));
}

// Reversed because the standard heap keeps its largest element in front; this puts the lowest f
// there. Ties go to the lower cell index, which keeps the order repeatable.
bool heapLess(const auto& a, const auto& b) { return a.f > b.f || (a.f == b.f && a.cell > b.cell); }

constexpr float kWeight = 1.2f;

}  // namespace

float NavPlanner::heuristic(int c) const {
  return kWeight * octile(grid_->column(c), grid_->row(c), tx_, tz_, grid_->cellSize());
}

PathStatus NavPlanner::plan(const NavGrid& grid, const NavRegions* regions, Vec3 from, Vec3 to, float radius,
                            int maxExpansions, std::vector<Vec3>& corners, int& expansions) {
  begin(grid, regions, from, to, radius, maxExpansions);
  // The budget equals the whole limit, so this single call always ends the search.
  resume(maxExpansions, expansions);
  return finish(corners);
}

void NavPlanner::prepare(const NavGrid& grid) {
  grid_ = nullptr;
  open_.reserve(4096);
  if (nodes_.size() == size_t(grid.cellCount())) return;  // the search stamps keep old records apart
  nodes_.assign(size_t(grid.cellCount()), Node{0, -1, 0, 0});
  search_ = 0;
}

void NavPlanner::begin(const NavGrid& grid, const NavRegions* regions, Vec3 from, Vec3 to, float radius,
                       int maxExpansions) {
  grid_ = &grid;
  from_ = from;
  to_ = to;
  radius_ = radius;
  expansions_ = 0;
  maxExpansions_ = maxExpansions;
  reached_ = retargeted_ = false;
  open_.clear();
  // Without a start cell the search is over at once and finish reports Invalid. A missing goal is
  // allowed: the search then works towards the destination's cell.
  start_ = grid.nearestPassable(from, radius, 3.0f);
  over_ = start_ < 0;
  if (over_) return;
  goal_ = grid.nearestPassable(to, radius, 10.0f);
  goalExact_ = goal_ >= 0 && goal_ == grid.cellAt(to);

  const size_t n = size_t(grid.cellCount());
  if (nodes_.size() != n) {
    nodes_.assign(n, Node{0, -1, 0, 0});
    search_ = 0;
  }
  // A new stamp makes all old records stale without clearing them. Fresh records hold 0, so 0 can
  // never be a live stamp.
  if (++search_ == 0) {  // stamps wrapped: start afresh
    std::fill(nodes_.begin(), nodes_.end(), Node{0, -1, 0, 0});
    search_ = 1;
  }
  // Aim at the goal cell, or at the destination itself when it has none.
  tx_ = goal_ >= 0 ? grid.column(goal_) : grid.column(std::max(0, grid.cellAt(to)));
  tz_ = goal_ >= 0 ? grid.row(goal_) : grid.row(std::max(0, grid.cellAt(to)));
  if (regions) {
    // Out of reach: the nearest cell that can be reached is where the search
    // would have ended after searching everything it can reach.
    const int home = regions->region(start_);
    // A missing goal has region -1, so it is retargeted too. retargeted_ makes finish report
    // Partial even if the new goal is reached.
    if (regions->region(goal_) != home) {
      goal_ = regions->nearestIn(grid, home, tx_, tz_);
      goalExact_ = false;
      retargeted_ = true;
    }
  }

  // The parent of -1 is what stops the walk back in finish.
  nodes_[size_t(start_)] = {0, -1, search_, 0};
  open_.push_back({heuristic(start_), start_});
  best_ = start_;
  bestH_ = heuristic(start_);
}

bool NavPlanner::resume(int budget, int& used) {
  used = 0;
  if (!grid_) return true;
  const NavGrid& grid = *grid_;
  const float cell = grid.cellSize();
  while (!over_ && used < budget) {
    if (open_.empty() || expansions_ >= maxExpansions_) {
      over_ = true;
      break;
    }
    std::pop_heap(open_.begin(), open_.end(), [](const Open& a, const Open& b) { return heapLess(a, b); });
    Open cur = open_.back();
    open_.pop_back();
    Node& cn = nodes_[size_t(cur.cell)];
    // A cell is pushed again each time a cheaper way to it turns up; its leftover entries are
    // dropped here and cost no budget.
    if (cn.closed == search_) continue;
    cn.closed = search_;
    const float curG = cn.g;
    ++expansions_;
    ++used;
    if (cur.cell == goal_) {
      best_ = goal_;
      reached_ = true;
      over_ = true;
      break;
    }
    float hc = heuristic(cur.cell);
    // Remembers the cell closest to the target, so a search that runs out still yields a path
    // leading that way.
    if (hc < bestH_) bestH_ = hc, best_ = cur.cell;
    grid.forEachMove(cur.cell, radius_, [&](int nb, bool diagonal) {
      float ng = curG + (diagonal ? cell * 1.41421356f : cell);
      Node& nn = nodes_[size_t(nb)];
      // Costs are compared only within this search. Closed cells are not reopened, and an equal
      // cost is not pushed again.
      if (nn.seen == search_ && (nn.closed == search_ || ng >= nn.g)) return;
      nn.seen = search_;
      nn.g = ng;
      nn.parent = cur.cell;
      open_.push_back({ng + heuristic(nb), nb});
      std::push_heap(open_.begin(), open_.end(), [](const Open& a, const Open& b) { return heapLess(a, b); });
    });
  }
  // Checked again after the budget runs out, so a search with nothing left is not held over for
  // another slice.
  if (!over_ && (open_.empty() || expansions_ >= maxExpansions_)) over_ = true;
  return over_;
}

PathStatus NavPlanner::finish(std::vector<Vec3>& corners) {
  corners.clear();
  if (!grid_) return PathStatus::Invalid;
  const NavGrid& grid = *grid_;
  grid_ = nullptr;
  if (start_ < 0) return PathStatus::Invalid;
  const Vec3 from = from_, to = to_;
  const float radius = radius_, cell = grid.cellSize();

  std::vector<int> cells;
  for (int c = best_; c >= 0; c = nodes_[size_t(c)].parent) cells.push_back(c);
  std::reverse(cells.begin(), cells.end());
  std::vector<Vec3> points;
  points.reserve(cells.size());
  for (int c : cells) points.push_back(grid.center(c));
  // The exact destination is used only if its own cell was reached; otherwise the path ends at a
  // cell centre.
  Vec3 end = reached_ && goalExact_ ? Vec3{to.x, grid.groundHeight(to, to.y), to.z} : points.back();
  points.back() = end;

  // Pull tight: from each corner, run on to the furthest point still in
  // straight sight; only points where the cell path turns can be corners.
  Vec3 anchor = from;
  if (start_ != grid.cellAt(from)) {
    corners.push_back(points.front());  // back onto open ground first
    anchor = points.front();
  }
  size_t k = 0;
  while (k + 1 < points.size()) {
    // Starting at the next point guarantees progress even when no candidate is in sight.
    size_t far = k + 1;
    for (size_t j = k + 1; j < points.size(); ++j) {
      // Equal index differences mean a straight run. On a grid 100 wide, steps of +1, +1, +101
      // turn at the third cell. The last point always counts, and testing it first keeps cells[j +
      // 1] in range.
      bool turn = j + 1 == points.size() || (cells[j + 1] - cells[j]) != (cells[j] - cells[j - 1]);
      if (!turn) continue;
      if (!grid.lineClear(anchor, points[j], radius)) break;
      far = j;
    }
    corners.push_back(points[far]);
    anchor = points[far];
    k = far;
  }
  // Happens when start and end share a cell: there is one point and the loop never runs.
  if (corners.empty()) corners.push_back(end);
  if (!reached_ || retargeted_) return PathStatus::Partial;
  // A destination just inside a wall's margin still counts as reached.
  Vec3 g = grid.center(goal_);
  // With radius 0.4 and cells of 0.5, a goal centre up to 0.9 from the destination is still
  // Complete.
  float off = std::hypot(g.x - to.x, g.z - to.z);
  return goalExact_ || off <= radius + cell ? PathStatus::Complete : PathStatus::Partial;
}

}  // namespace engine
