#pragma once
// A* over the navigation grid (8 neighbours, no corner cutting), then the
// cell path pulled tight into straight runs between corners. The heuristic is
// weighted a little: far fewer cells searched, and the pulled-tight path is
// as short as the optimal one in all but contrived layouts.
//
// A search may run in slices (begin, then resume with a budget of cells
// until it says it is over, then finish), so that one long plan is spread
// over several steps. Given the grid's regions, a goal the start cannot
// reach is known at once: the search aims at the reachable cell nearest to
// it instead of searching the whole region for that cell.
#include <cstdint>
#include <vector>

#include "platform/navigation/nav_agent.h"
#include "platform/navigation/nav_grid.h"

namespace engine {

class NavRegions;

class NavPlanner {
 public:
  /// Plans at once: searches at most `maxExpansions` cells; `expansions` says
  /// how many it used. Corners run from the first point after `from` to the
  /// path's end.
  PathStatus plan(const NavGrid& grid, const NavRegions* regions, Vec3 from, Vec3 to, float radius, int maxExpansions,
                  std::vector<Vec3>& corners, int& expansions);

  /// Makes room for searches over `grid` now (a scene load), rather than in
  /// the first plan.
  void prepare(const NavGrid& grid);
  /// Starts a search (dropping one in progress) of at most `maxExpansions`
  /// cells. `regions` (for this grid and radius) may be null. The grid must
  /// stay as it is until the search is finished or dropped.
  void begin(const NavGrid& grid, const NavRegions* regions, Vec3 from, Vec3 to, float radius, int maxExpansions);
  /// Searches up to `budget` more cells (`used` says how many); true once the
  /// search is over.
  bool resume(int budget, int& used);
  /// The outcome of a search that is over; the planner is then idle.
  PathStatus finish(std::vector<Vec3>& corners);
  /// True between begin and finish.
  bool searching() const { return grid_ != nullptr; }
  /// Forgets the search in progress.
  void drop() { grid_ = nullptr; }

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
  float heuristic(int cell) const;

  std::vector<Node> nodes_;
  std::vector<Open> open_;
  uint32_t search_ = 0;
  // The search in progress.
  const NavGrid* grid_ = nullptr;
  Vec3 from_{}, to_{};
  float radius_ = 0;
  int start_ = -1, goal_ = -1, tx_ = 0, tz_ = 0;
  bool goalExact_ = false, reached_ = false, over_ = false;
  bool retargeted_ = false;  // the goal is out of reach: aiming at the nearest reachable cell
  int best_ = -1;
  float bestH_ = 0;
  int expansions_ = 0, maxExpansions_ = 0;
};

}  // namespace engine
