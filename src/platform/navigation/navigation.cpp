#include "platform/navigation/navigation.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <tuple>

#include "platform/base/log.h"
#include "platform/compat/bit.h"
#include "platform/game_object.h"
#include "platform/navigation/nav_grid.h"
#include "platform/navigation/nav_planner.h"
#include "platform/navigation/nav_regions.h"
#include "platform/physics/physics.h"

namespace engine {
namespace {

uint32_t nextNavigationId() {
  static uint32_t n = 0;
  return ++n;
}

float approach(float from, float to, float maxDelta) {
  if (maxDelta <= 0) return from;
  return from < to ? std::min(to, from + maxDelta) : std::max(to, from - maxDelta);
}

float flatDistance(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

// Path length left from `p` through the agent's remaining corners.
float remainingFrom(const std::vector<Vec3>& corners, size_t next, Vec3 p) {
  float d = 0;
  for (size_t i = next; i < corners.size(); ++i) {
    d += flatDistance(p, corners[i]);
    p = corners[i];
  }
  return d;
}

// Negative settings read as 0; said once per agent.
void checkValues(NavMeshAgent& a, bool& reported) {
  if (reported) return;
  const char* bad = a.speed < 0              ? "speed"
                    : a.acceleration < 0     ? "acceleration"
                    : a.angularSpeed < 0     ? "angularSpeed"
                    : a.radius < 0           ? "radius"
                    : a.stoppingDistance < 0 ? "stoppingDistance"
                                             : nullptr;
  if (!bad) return;
  reported = true;
  log("NavMeshAgent on " + a.gameObject().path() + ": " + bad + " is negative; 0 is used");
}

// Any fixed order of scenery shapes, to tell the same scenery from a change.
// By the floats' bits: a total order even with a NaN among them.
bool shapeOrder(const WorldShape& a, const WorldShape& b) {
  auto key = [](const WorldShape& s) {
    auto bits = [](float f) { return std::bit_cast<uint32_t>(f); };
    return std::tuple(int(s.kind), bits(s.center.x), bits(s.center.y), bits(s.center.z), bits(s.rotation.x),
                      bits(s.rotation.y), bits(s.rotation.z), bits(s.rotation.w), bits(s.halfExtents.x),
                      bits(s.halfExtents.y), bits(s.halfExtents.z), bits(s.radius), bits(s.halfSegment));
  };
  return key(a) < key(b);
}

// Where an agent at `p` wishing to reach `q` may go: never into a wall's
// margin (it slides along it instead), and an agent already inside one only
// ever moves out. On the grid's ground (plus `baseOffset`).
Vec3 clearOfWalls(const NavGrid& grid, Vec3 p, Vec3 q, float r, float baseOffset) {
  auto open = [&](Vec3 x) {
    int c = grid.cellAt(x);
    return c >= 0 && grid.passable(c, r);
  };
  if (!open(q)) {
    Vec3 alongX{q.x, q.y, p.z}, alongZ{p.x, q.y, q.z};
    int cp = grid.cellAt(p), cq = grid.cellAt(q);
    if (open(alongX))
      q = alongX;
    else if (open(alongZ))
      q = alongZ;
    else if (open(p) || cq < 0 || grid.clearance(cq) < grid.clearance(cp))
      q = p;
  }
  q.y = grid.groundHeight(q, p.y - baseOffset) + baseOffset;
  return q;
}

constexpr int kMaxSearch = 200000;  // one plan never expands more cells than this, over all its steps
constexpr float kStuckSeconds = 1.0f;

}  // namespace

struct Navigation::Impl {
  std::vector<NavMeshAgent*> agents;
  NavGrid grid;
  NavPlanner planner;
  // Per agent radius, for the grid as built: the first `regionsUsed`; the
  // others keep their memory for the next build.
  std::vector<NavRegions> regions;
  size_t regionsUsed = 0;
  // The agent whose plan goes on over several steps, and where it was going.
  NavMeshAgent* searching = nullptr;
  Vec3 searchingTo{};
  std::vector<WorldShape> shapes;
  std::vector<WorldShape> builtShapes;  // what the grid was built from, and how
  NavGrid::Settings built;
  uint64_t builtVersion = 0;
  double lastBuild = -1e30;
  int builds = 0;
  int64_t plans = 0, expansions = 0;
  // Per-step scratch.
  std::vector<Vec3> from, to, push;
  std::vector<float> radius;
  std::vector<int> head, next, cellX, cellZ;

  /// The regions for agents of `radius`, labelled on first need.
  const NavRegions* regionsFor(float radius) {
    if (grid.empty()) return nullptr;
    for (size_t i = 0; i < regionsUsed; ++i)
      if (regions[i].radius() == radius) return &regions[i];
    if (regionsUsed == regions.size()) regions.emplace_back();
    NavRegions& r = regions[regionsUsed++];
    r.build(grid, radius);
    return &r;
  }
  /// Hands a finished plan to its agent.
  void deliver(NavMeshAgent& a, PathStatus status, Vec3 from, Vec3 to) {
    ++plans;
    a.pending_ = a.replan_ = false;
    a.status_ = status;
    a.nextCorner_ = 0;
    a.stuckTime_ = 0;
    a.bestRemaining_ = std::numeric_limits<float>::infinity();
    if (status == PathStatus::Invalid || a.corners_.empty()) {
      a.hasPath_ = false;
      a.corners_.clear();
      a.arrivedRemaining_ = flatDistance(from, to);
    } else {
      a.hasPath_ = true;
    }
  }
  void dropSearch() {
    planner.drop();
    searching = nullptr;
  }

  // The phases of a step, in order. Planning and the wishes go in one pass
  // over the agents, so that a big crowd is read from memory once for both.
  /// Plans while `budget` cell expansions last, and each agent's wish for
  /// this step (from -> to); returns the largest radius.
  float planAndWish(int budget, float dt);
  /// Goes on with the plan begun in an earlier step.
  void goOnSearching(int& budget);
  /// Plans for `a` if it asks, in agent order; false once planning stops for this step.
  bool planFor(NavMeshAgent& a, int& budget);
  /// Overlapping neighbours each give way (push).
  void keepApart(float maxRadius);
  /// Wishes made real: clear of walls, on the ground, turned; arrival and progress kept.
  void moveAgents(float dt);
  // One agent's part of them.
  static Vec3 wishOf(NavMeshAgent& a, Vec3 p, float dt);
  static void trackProgress(NavMeshAgent& a, Vec3 q, float dt);
  static void turn(NavMeshAgent& a, float dt);
};

Navigation::Navigation(Physics& physics)
    : physics_(physics), id_(nextNavigationId()), impl_(std::make_unique<Impl>()) {}

Navigation::~Navigation() = default;

void Navigation::fixedStep(float dt) {
  const auto start = std::chrono::steady_clock::now();
  physics_.flushRegistrations();
  step(dt);
  lastStepSeconds_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void Navigation::objectDestroyed(GameObject& object) {
  // Its components are marked destroyed already: getComponents skips them.
  for (auto& c : object.components())
    if (auto* agent = dynamic_cast<NavMeshAgent*>(c.get())) remove(*agent);
}

void Navigation::sceneLoaded() {
  std::vector<float> radii;
  for (const NavMeshAgent* a : physics_.world().findObjectsOfType<NavMeshAgent>(/*includeInactive=*/true))
    if (std::find(radii.begin(), radii.end(), a->radius) == radii.end()) radii.push_back(a->radius);
  if (!radii.empty()) prepare(radii);
}

Navigation* navigationOf(World& world) { return WorldInternals::system<Navigation>(world); }

Navigation* installNavigation(World& world) {
  if (Navigation* nav = navigationOf(world)) return nav;
  Physics* physics = installPhysics(world);
  return physics ? &WorldInternals::addSystem(world, std::make_unique<Navigation>(*physics)) : nullptr;
}

const NavGrid& Navigation::grid() const { return impl_->grid; }

bool Navigation::hasAgents() const { return !impl_->agents.empty(); }

void Navigation::prepare(const std::vector<float>& radii) {
  refresh();
  Impl& m = *impl_;
  for (float r : radii) m.regionsFor(std::max(0.0f, r));
  if (!m.grid.empty() && !radii.empty()) m.planner.prepare(m.grid);
}

int Navigation::buildCount() const { return impl_->builds; }
int64_t Navigation::planCount() const { return impl_->plans; }
int64_t Navigation::expansionCount() const { return impl_->expansions; }

void Navigation::refresh() {
  Impl& m = *impl_;
  physics_.prepareQueries();
  if (m.builtVersion == physics_.sceneryVersion()) return;
  physics_.scenery(m.shapes);
  // Registration order varies from load to load; the grid does not depend on it.
  std::sort(m.shapes.begin(), m.shapes.end(), shapeOrder);
  NavGrid::Settings s;
  s.cellSize = std::max(0.05f, cellSize);
  s.maxClimb = std::max(0.0f, maxClimb);
  s.agentHeight = std::max(s.maxClimb + 0.01f, agentHeight);
  // The same scenery again (a level loaded anew, a prop put back where it
  // was) gives the same grid: keep it.
  if (m.builds > 0 && m.shapes == m.builtShapes && s.cellSize == m.built.cellSize && s.maxClimb == m.built.maxClimb &&
      s.agentHeight == m.built.agentHeight) {
    m.builtVersion = physics_.sceneryVersion();
    return;
  }
  m.builtShapes = m.shapes;
  m.built = s;
  m.dropSearch();
  m.grid.build(m.shapes, s);
  // Regions for the agents there are now, so that their first plans find them ready.
  m.regionsUsed = 0;
  for (NavMeshAgent* a : m.agents) m.regionsFor(std::max(0.0f, a->radius));
  if (!m.agents.empty()) m.planner.prepare(m.grid);
  m.builtVersion = physics_.sceneryVersion();
  m.lastBuild = physics_.world().time().time;
  ++m.builds;
  // Paths over the old ground are re-planned quietly.
  for (NavMeshAgent* a : m.agents)
    if (a->hasPath_) a->replan_ = true;
}

float Navigation::groundHeight(Vec3 at, float fallback) const {
  const_cast<Navigation*>(this)->refresh();
  return impl_->grid.groundHeight(at, fallback);
}

bool Navigation::walkable(Vec3 at, float radius) const {
  const_cast<Navigation*>(this)->refresh();
  const NavGrid& g = impl_->grid;
  return g.empty() || g.passable(g.cellAt(at), radius);
}

PathStatus Navigation::findPath(Vec3 from, Vec3 to, float radius, std::vector<Vec3>& corners) {
  refresh();
  Impl& m = *impl_;
  if (m.grid.empty() || m.grid.cellAt(from) < 0) {
    corners = {to};
    return PathStatus::Complete;
  }
  int used = 0;
  if (m.searching) m.dropSearch();  // the planner is shared; that agent starts again
  return m.planner.plan(m.grid, m.regionsFor(std::max(0.0f, radius)), from, to, std::max(0.0f, radius), kMaxSearch,
                        corners, used);
}

void Navigation::add(NavMeshAgent& a) {
  if (a.entry_ >= 0 && a.navigationId_ == id_) return;
  a.entry_ = int(impl_->agents.size());
  a.navigationId_ = id_;
  impl_->agents.push_back(&a);
  physics_.moversChanged(a.gameObject());
}

void Navigation::remove(NavMeshAgent& a) {
  if (a.entry_ < 0 || a.navigationId_ != id_) return;
  auto& list = impl_->agents;
  if (size_t(a.entry_) < list.size() && list[size_t(a.entry_)] == &a) {
    // Keep the order (it decides who plans first when the budget is short).
    list.erase(list.begin() + a.entry_);
    for (size_t i = size_t(a.entry_); i < list.size(); ++i) list[i]->entry_ = int(i);
  }
  a.entry_ = -1;
  if (impl_->searching == &a) impl_->dropSearch();
  physics_.moversChanged(a.gameObject());
}

void Navigation::step(float dt) {
  Impl& m = *impl_;
  if (m.agents.empty() || dt <= 0) return;
  const double now = physics_.world().time().time;
  if (m.builtVersion != physics_.sceneryVersion() && (m.builds == 0 || now - m.lastBuild >= rebuildInterval)) refresh();
  const float maxRadius = m.planAndWish(planBudget, dt);
  m.keepApart(maxRadius);
  m.moveAgents(dt);
}

float Navigation::Impl::planAndWish(int budget, float dt) {
  const size_t n = agents.size();
  from.resize(n);
  to.resize(n);
  radius.resize(n);
  goOnSearching(budget);
  bool planning = true;
  float maxRadius = 0.1f;
  for (size_t i = 0; i < n; ++i) {
    NavMeshAgent& a = *agents[i];
    if (planning) planning = planFor(a, budget);
    from[i] = a.transform().position();
    to[i] = wishOf(a, from[i], dt);
    radius[i] = a.radius;
    maxRadius = std::max(maxRadius, a.radius);
  }
  return maxRadius;
}

void Navigation::Impl::goOnSearching(int& budget) {
  // A plan that needs more than the budget goes on in the next steps (the
  // agent stays pending); a new destination asked meanwhile is planned once
  // it is done.
  NavMeshAgent* a = searching;
  if (!a) return;
  int used = 0;
  if (!a->pending_ && !a->replan_) {
    dropSearch();
  } else if (planner.resume(budget, used)) {
    searching = nullptr;
    PathStatus status = planner.finish(a->corners_);
    deliver(*a, status, a->transform().position(), searchingTo);
    a->pending_ = !(a->destination_ == searchingTo);
  }
  budget -= std::max(1, used);
  expansions += used;
}

bool Navigation::Impl::planFor(NavMeshAgent& a, int& budget) {
  checkValues(a, a.badValuesReported_);
  if (searching) return false;  // a plan still going on holds the planner
  if (!a.pending_ && !a.replan_) return true;
  if (budget <= 0) return false;
  Vec3 p = a.transform().position();
  int used = 0;
  const bool offGrid = grid.empty() || grid.cellAt(p) < 0;
  if (offGrid) {
    a.corners_ = {a.destination_};
  } else {
    const float r = std::max(0.0f, a.radius);
    planner.begin(grid, regionsFor(r), p, a.destination_, r, kMaxSearch);
    if (!planner.resume(budget, used)) {
      searching = &a;
      searchingTo = a.destination_;
    }
  }
  budget -= std::max(1, used);
  expansions += used;
  if (searching) return false;
  deliver(a, offGrid ? PathStatus::Complete : planner.finish(a.corners_), p, a.destination_);
  return true;
}

Vec3 Navigation::Impl::wishOf(NavMeshAgent& a, Vec3 p, float dt) {
  const float acc = a.acceleration > 0 ? a.acceleration : std::numeric_limits<float>::infinity();  // 0: at once
  Vec3 flatV{a.velocity_.x, 0, a.velocity_.z};
  float speedNow = length(flatV);
  Vec3 q = p;
  if (a.hasPath_ && !a.isStopped && a.nextCorner_ < a.corners_.size()) {
    const float stopAt = std::max(0.0f, a.stoppingDistance);
    float rem = remainingFrom(a.corners_, a.nextCorner_, p);
    float desired = std::max(0.0f, a.speed);
    if (a.autoBraking && std::isfinite(acc))
      desired = std::min(desired, std::sqrt(2 * acc * std::max(0.0f, rem - stopAt)));
    float speed = approach(speedNow, desired, acc * dt);
    float s = std::min(speed * dt, std::max(0.0f, rem - stopAt));
    while (s > 1e-7f && a.nextCorner_ < a.corners_.size()) {
      Vec3 c = a.corners_[a.nextCorner_];
      Vec3 d{c.x - q.x, 0, c.z - q.z};
      float dl = length(d);
      if (dl <= s) {
        q.x = c.x;
        q.z = c.z;
        s -= dl;
        if (a.nextCorner_ + 1 < a.corners_.size())
          ++a.nextCorner_;
        else
          break;
      } else {
        q += d * (s / dl);
        s = 0;
      }
    }
  } else if (speedNow > 0) {
    // No path or stopped: coast to a halt.
    float speed = approach(speedNow, 0, acc * dt);
    q = p + flatV * (speed / speedNow) * dt;
  }
  return q;
}

void Navigation::Impl::keepApart(float maxRadius) {
  // Neighbours are found through a hashed grid of buckets twice the largest radius wide.
  const size_t n = agents.size();
  const float bucket = 2 * maxRadius;
  size_t tableSize = 64;
  while (tableSize < 2 * n) tableSize *= 2;
  head.assign(tableSize, -1);
  next.resize(n);
  cellX.resize(n);
  cellZ.resize(n);
  auto slot = [&](int x, int z) {
    return size_t((uint32_t(x) * 73856093u) ^ (uint32_t(z) * 19349663u)) & (tableSize - 1);
  };
  for (size_t i = 0; i < n; ++i) {
    cellX[i] = int(std::floor(to[i].x / bucket));
    cellZ[i] = int(std::floor(to[i].z / bucket));
    size_t h = slot(cellX[i], cellZ[i]);
    next[i] = head[h];
    head[h] = int(i);
  }
  push.assign(n, Vec3{});
  for (size_t i = 0; i < n; ++i) {
    const Vec3 p = to[i];
    for (int dz = -1; dz <= 1; ++dz)
      for (int dx = -1; dx <= 1; ++dx) {
        const int cx = cellX[i] + dx, cz = cellZ[i] + dz;
        for (int j = head[slot(cx, cz)]; j >= 0; j = next[size_t(j)]) {
          if (size_t(j) <= i || cellX[size_t(j)] != cx || cellZ[size_t(j)] != cz) continue;
          float rs = radius[i] + radius[size_t(j)];
          Vec3 d{to[size_t(j)].x - p.x, 0, to[size_t(j)].z - p.z};
          float dl2 = d.x * d.x + d.z * d.z;
          if (dl2 >= rs * rs) continue;
          float dl = std::sqrt(dl2);
          // Same spot: part along a direction fixed by their order.
          Vec3 dir = dl > 1e-5f ? d / dl : Vec3{std::cos(float(i)), 0, std::sin(float(i))};
          Vec3 give = dir * ((rs - dl) * 0.25f);
          push[i] -= give;
          push[size_t(j)] += give;
        }
      }
  }
}

void Navigation::Impl::moveAgents(float dt) {
  for (size_t i = 0; i < agents.size(); ++i) {
    NavMeshAgent& a = *agents[i];
    const Vec3 p = from[i];
    Vec3 q = to[i] + push[i];
    q.y = p.y;
    if (!grid.empty() && grid.cellAt(p) >= 0) q = clearOfWalls(grid, p, q, std::max(0.0f, a.radius), a.baseOffset);
    a.velocity_ = (q - p) / dt;
    if (a.hasPath_) trackProgress(a, q, dt);
    turn(a, dt);
    if (a.updatePosition && !(q == p)) a.transform().setPosition(q);
  }
}

void Navigation::Impl::trackProgress(NavMeshAgent& a, Vec3 q, float dt) {
  float rem = remainingFrom(a.corners_, a.nextCorner_, q);
  if (rem <= std::max(0.0f, a.stoppingDistance) + 1e-3f) {
    a.hasPath_ = false;
    a.arrivedRemaining_ = rem;
    if (a.autoBraking) a.velocity_ = {};
  } else if (!a.isStopped) {
    if (rem < a.bestRemaining_ - 0.1f) {
      a.bestRemaining_ = rem;
      a.stuckTime_ = 0;
    } else if ((a.stuckTime_ += dt) > kStuckSeconds) {
      // No progress for a while: plan again.
      a.replan_ = true;
      a.stuckTime_ = 0;
      a.bestRemaining_ = std::numeric_limits<float>::infinity();
    }
  }
}

void Navigation::Impl::turn(NavMeshAgent& a, float dt) {
  Vec3 flat{a.velocity_.x, 0, a.velocity_.z};
  const float flatSpeed = length(flat);
  if (!(a.updateRotation && flatSpeed > 0.05f && a.angularSpeed > 0)) return;  // negative: never turns
  Transform& t = a.transform();
  Quat cur = t.rotation();
  const Vec3 heading = flat / flatSpeed;
  // Walking straight on, already turned that way: nothing to do.
  if (cur == a.facedRotation_ && dot(heading, a.facedHeading_) > 0.9999999f) return;
  Quat want = Quat::lookRotation(flat);
  float angle = angleBetween(cur, want);
  float stepDeg = a.angularSpeed * dt;
  t.setRotation(angle <= stepDeg ? want : slerp(cur, want, stepDeg / angle));
  a.facedHeading_ = angle <= stepDeg ? heading : Vec3{};
  a.facedRotation_ = t.rotation();
}

}  // namespace engine
