#pragma once
// Navigation: the ground grid and the agents walking on it.
//
// The grid is rasterised from solid scenery (colliders with no body, not
// triggers, not on an agent or a character controller): each cell keeps the
// top surface height and its clearance to the nearest wall, a wall being a
// rise of more than `maxClimb` between neighbouring cells. It is built
// lazily, and rebuilt (at most every `rebuildInterval` game seconds) when the
// scenery changes; agents then re-plan. A loaded scene with agents (awake
// or not yet) has its grid built during the load, not in its first frames; scenery the same as
// the grid was built from (a level loaded again) keeps the grid. Paths are 8-connected A* over cells
// with clearance for the agent's radius, pulled tight by line of sight.
//
// Navigation is a frame system of its own (installNavigation), beside the
// physics it reads the scenery from. Agents move in its fixed step, which
// the world runs in every physics step before the simulation: steer to the next
// corner, keep clear of neighbouring agents, slide along walls rather than
// enter blocked cells, re-plan when they make no progress for a second.
// Planning spends at most `planBudget` cell expansions per step: other plans
// wait for the next step, and a plan that needs more goes on there
// (pathPending() stays true meanwhile). A goal the agent cannot reach is
// known from the grid's regions at once; its path leads to the nearest spot
// that can be reached.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/math/math.h"
#include "platform/navigation/nav_agent.h"
#include "platform/world_internal.h"

namespace engine {

class Physics;

class Navigation : public FrameSystem {
 public:
  explicit Navigation(Physics& physics);
  ~Navigation() override;

  /// Edge length of a grid cell (the grid may use larger cells for huge worlds).
  float cellSize = 0.5f;
  /// Highest rise between neighbouring cells an agent walks up.
  float maxClimb = 0.45f;
  /// Head room an agent needs: scenery lower than this above the ground blocks.
  float agentHeight = 1.8f;
  /// Shortest time between two rebuilds caused by moving scenery.
  float rebuildInterval = 0.5f;
  /// Cell expansions the planner may spend per step (about 0.1 us each).
  int planBudget = 6000;

  /// Ground height under (x, z): the grid's, or `fallback` off the grid.
  float groundHeight(Vec3 at, float fallback) const;
  /// True when an agent of `radius` may stand at (x, z).
  bool walkable(Vec3 at, float radius) const;
  /// Plans now (for tools and tests): corners from `from` to `to`.
  PathStatus findPath(Vec3 from, Vec3 to, float radius, std::vector<Vec3>& corners);
  /// Builds the grid now if the scenery changed.
  void refresh();
  /// True when agents are registered.
  bool hasAgents() const;
  /// Builds the grid now if the scenery changed, and what plans for agents
  /// of these radii need (a scene load: agents that wake later plan at once).
  void prepare(const std::vector<float>& radii);
  /// The grid as last built (for tools and tests).
  const class NavGrid& grid() const;

  /// Moves every agent by one step.
  void step(float dt);
  /// Seconds the last fixed step took (for benchmarks).
  double lastStepSeconds() const { return lastStepSeconds_; }
  /// Number of grid builds so far (for tests and benchmarks).
  int buildCount() const;
  /// Number of paths planned so far, and the cells they expanded.
  int64_t planCount() const;
  int64_t expansionCount() const;

  // ---- FrameSystem ------------------------------------------------------
  /// Registrations brought up to date, then step().
  void fixedStep(float dt) override;
  void objectDestroyed(GameObject& object) override;
  /// Builds the grid of a loaded scene that has agents, awake or not.
  void sceneLoaded() override;

  // ---- engine internals, called by NavMeshAgent ----------------------------
  void add(NavMeshAgent& a);
  void remove(NavMeshAgent& a);
  uint32_t id() const { return id_; }

 private:
  struct Impl;
  Physics& physics_;
  uint32_t id_;
  std::unique_ptr<Impl> impl_;
  double lastStepSeconds_ = 0;
};

/// Installs the navigation in `world` (and the physics it needs) unless it
/// has one; returns it. Null when the world holds another kind of physics.
Navigation* installNavigation(World& world);
/// The world's navigation, or null.
Navigation* navigationOf(World& world);

}  // namespace engine
