// Physics and navigation costs per fixed step.
//
//   BM_BusyWorld       500, 2,000 or 4,000 walking agents (each with a capsule
//                      collider), 100 dynamic props, 200 trigger volumes, 40
//                      obstacles on a 200 m ground: one frame of exactly one
//                      physics step, measured once every walker has made its
//                      first plan (they queue for the planning budget) and
//                      walked on for 3 s. Counters: the step (agents +
//                      physics) in ms, its parts, the part inside Bullet's
//                      stepSimulation, and the share outside it. /0: props
//                      at rest where they fell (they sleep until an agent
//                      bumps one); /1: every prop shoved every step.
//   BM_TwiceTheWorld   linear growth, side by side: the 2,000-agent world and
//                      a world of twice the area with twice of everything on
//                      it (4,000 agents, as crowded: the same work per agent),
//                      stepped in turn so that a busy machine's load falls on
//                      both alike. The summary prints the 2,000-agent step
//                      against its goal (<= 1.5 ms) and the 4,000-agent step
//                      against twice that (linear: <= 2.1x), part by part;
//                      and, with no goal, 4,000 agents on the same ground
//                      (BM_BusyWorld: twice as crowded, so twice the
//                      neighbours and contacts per agent).
//   BM_GridBuild       the ground grid for the busy world's scenery (a 200 m
//                      ground and 40 blocks, 0.5 m cells): what a level start
//                      or a scenery change costs.
//   BM_TriggerPass     200 trigger volumes and 400 moving spheres, ~400
//                      overlapping pairs: our trigger pass (bounds refresh,
//                      Bullet broadphase, exact tests, pairing, delivery) per
//                      pair per step. The bounds of moved scenery are
//                      refreshed while the step syncs it, so the figure holds
//                      the whole scenery sync as well (the spheres' moves in
//                      the main world included).
//   BM_BroadphaseOnly  the same boxes and motion in a bare Bullet broadphase:
//                      the yardstick. The ratio of the two per-pair figures is
//                      the trigger overhead (goal <= 2).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "bench_start.h"
#include "platform/base/log.h"
#include "platform/navigation/nav_agent.h"
#include "platform/navigation/nav_grid.h"
#include "platform/navigation/navigation.h"
#include "platform/physics/broadphase_probe.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/world.h"

using namespace engine;

namespace {

struct Lcg {
  uint32_t s;
  float next() {
    s = s * 1664525u + 1013904223u;
    return float(s >> 8) / float(1 << 24);
  }
  float range(float lo, float hi) { return lo + (hi - lo) * next(); }
};

// Walks to a fresh spot whenever it arrives.
class Wanderer : public Component {
 public:
  void update() override {
    auto* a = getComponent<NavMeshAgent>();
    if (!a->pathPending() && !a->hasPath()) a->setDestination({rng.range(-reach, reach), 0, rng.range(-reach, reach)});
  }
  Lcg rng{1};
  float reach = 90;
};

// Counts what it hears, so delivery is real work.
class Counter : public Component {
 public:
  void onTriggerEnter(Collider&) override { ++events; }
  void onTriggerStay(Collider&) override { ++events; }
  void onTriggerExit(Collider&) override { ++events; }
  long events = 0;
};

constexpr int kScaleAgents = 2000;
constexpr double kScaleGoalMs = 1.5, kLinearGoal = 2.1;

/// Milliseconds per step: the whole step and its parts.
struct StepParts {
  double step = 0, agents = 0, sync = 0, bullet = 0, triggers = 0;
  void add(const StepParts& o) {
    step += o.step, agents += o.agents, sync += o.sync, bullet += o.bullet, triggers += o.triggers;
  }
  StepParts per(int64_t steps) const {
    const double k = 1.0 / double(std::max<int64_t>(1, steps));
    return {step * k, agents * k, sync * k, bullet * k, triggers * k};
  }
};

void box(World& w, Vec3 at, Vec3 size, bool trigger) {
  GameObject& o = w.createObject(trigger ? "Volume" : "Block");
  o.transform().setPosition(at);
  auto* c = o.addComponent<BoxCollider>();
  c->size = size;
  c->isTrigger = trigger;
  if (trigger) o.addComponent<Counter>();
}

// `agents` walkers, with 40 blocks, 200 trigger volumes and 100 props per
// `times` 200 m x 200 m of ground (times 2: a world of twice the area with
// twice of everything on it, as crowded).
class BusyWorld {
 public:
  BusyWorld(int agents, int times) : physics_(*installPhysics(w_)), navigation_(*installNavigation(w_)) {
    Lcg rng{42};
    const float side = 200 * std::sqrt(float(times)), reach = side / 2 - 10;
    box(w_, {0, -0.5f, 0}, {side, 1, side}, false);
    for (int i = 0; i < 40 * times; ++i)
      box(w_, {rng.range(-reach, reach), 1, rng.range(-reach, reach)}, {2, 2, 2}, false);
    for (int i = 0; i < 200 * times; ++i)
      box(w_, {rng.range(-reach, reach), 1, rng.range(-reach, reach)}, {3, 2, 3}, true);
    for (int i = 0; i < 100 * times; ++i) {
      GameObject& o = w_.createObject("Prop");
      o.transform().setPosition({rng.range(-reach, reach), rng.range(0.5f, 3), rng.range(-reach, reach)});
      o.addComponent<BoxCollider>()->size = {0.6f, 0.6f, 0.6f};
      props_.push_back(o.addComponent<Rigidbody>());
    }
    for (int i = 0; i < agents; ++i) {
      GameObject& o = w_.createObject("Walker");
      o.transform().setPosition({rng.range(-reach, reach), 0, rng.range(-reach, reach)});
      auto* cap = o.addComponent<CapsuleCollider>();
      cap->center = {0, 0.9f, 0};
      cap->radius = 0.4f;
      cap->height = 1.8f;
      auto* a = o.addComponent<NavMeshAgent>();
      a->radius = 0.4f;
      walkers_.push_back(a);
      auto* walker = o.addComponent<Wanderer>();
      walker->rng.s = uint32_t(i * 7919 + 1);
      walker->reach = reach;
    }
    // Warm: props settled, every walker past its first plan (the first plans
    // of all wait their turn for the planning budget, longer in a bigger
    // crowd), then a while of walking as it goes on from there.
    const float step = w_.time().fixedDeltaTime;
    w_.runFor(3, step);
    for (int i = 0; i < 5000 && planning(); ++i) w_.runFrame(step);
    w_.runFor(3, step);
    plans0_ = navigation_.planCount();
    cells0_ = navigation_.expansionCount();
    builds0_ = navigation_.buildCount();
  }

  /// One frame of one physics step; /1 in the benchmark: every prop shoved first.
  void step(bool shove) {
    if (shove)
      for (Rigidbody* p : props_) p->addForce({rng_.range(-20, 20), rng_.range(0, 15), rng_.range(-20, 20)});
    w_.runFrame(w_.time().fixedDeltaTime);
    const Physics::StepTimes& t = physics_.lastStepTimes();
    const double agents = navigation_.lastStepSeconds();
    sum_.add({(agents + t.sync + t.bullet + t.writeBack + t.triggers) * 1e3, agents * 1e3, (t.sync + t.writeBack) * 1e3,
              t.bullet * 1e3, t.triggers * 1e3});
    ++steps_;
  }

  /// The steps so far, per step.
  StepParts parts() const { return sum_.per(steps_); }

  void report(benchmark::State& state, const char* prefix = "") const {
    const std::string p = prefix;
    const int64_t plans = navigation_.planCount() - plans0_;
    state.counters[p + "plans_per_step"] = double(plans) / double(std::max<int64_t>(1, steps_));
    state.counters[p + "cells_per_plan"] =
        double(navigation_.expansionCount() - cells0_) / double(std::max<int64_t>(1, plans));
    state.counters[p + "rebuilds"] = navigation_.buildCount() - builds0_;
    const StepParts ms = parts();
    state.counters[p + "agents_ms"] = ms.agents;
    state.counters[p + "sync_ms"] = ms.sync;
    state.counters[p + "triggers_ms"] = ms.triggers;
    state.counters[p + "step_ms"] = ms.step;
    state.counters[p + "bullet_ms"] = ms.bullet;
    state.counters[p + "outside_ms"] = ms.step - ms.bullet;
    state.counters[p + "outside_share"] = (ms.step - ms.bullet) / ms.step;
  }

 private:
  bool planning() const {
    for (const NavMeshAgent* a : walkers_)
      if (a->pathPending()) return true;
    return false;
  }
  World w_;
  Physics& physics_;
  Navigation& navigation_;
  std::vector<Rigidbody*> props_;
  std::vector<NavMeshAgent*> walkers_;
  Lcg rng_{7};
  int64_t plans0_ = 0, cells0_ = 0, steps_ = 0;
  int builds0_ = 0;
  StepParts sum_;
};

// The 2,000-agent world and 4,000 agents on the same ground (twice as
// crowded: twice the neighbours per agent), run one after the other.
StepParts gScale, gCrowded;

void BM_BusyWorld(benchmark::State& state) {
  setLogToStderr(false);
  const bool shove = state.range(0) != 0;
  const int agents = int(state.range(1));
  BusyWorld w(agents, 1);
  for (auto _ : state) w.step(shove);
  w.report(state);
  if (!shove && agents == kScaleAgents) gScale = w.parts();
  if (!shove && agents == 2 * kScaleAgents) gCrowded = w.parts();
}
BENCHMARK(BM_BusyWorld)
    ->Args({0, 500})
    ->Args({1, 500})
    ->Args({0, kScaleAgents})
    ->Args({0, 2 * kScaleAgents})
    ->Unit(benchmark::kMillisecond);

// Linear growth, side by side: 2,000 agents on the ground of BM_BusyWorld and
// 4,000 in a world of twice the area with twice of everything (as crowded),
// a step of one and then a step of the other, so that the load of a busy
// machine falls on both alike. Counters one_* and two_*.
StepParts gOne, gTwo;

void BM_TwiceTheWorld(benchmark::State& state) {
  setLogToStderr(false);
  BusyWorld one(kScaleAgents, 1), two(2 * kScaleAgents, 2);
  for (auto _ : state) {
    one.step(false);
    two.step(false);
  }
  one.report(state, "one_");
  two.report(state, "two_");
  gOne = one.parts();
  gTwo = two.parts();
  state.counters["ratio"] = gTwo.step / gOne.step;
}
BENCHMARK(BM_TwiceTheWorld)->Unit(benchmark::kMillisecond);

void BM_GridBuild(benchmark::State& state) {
  Lcg rng{42};
  std::vector<WorldShape> shapes;
  auto add = [&](Vec3 at, Vec3 size) {
    WorldShape s;
    s.center = at;
    s.halfExtents = size * 0.5f;
    shapes.push_back(s);
  };
  add({0, -0.5f, 0}, {200, 1, 200});
  for (int i = 0; i < 40; ++i) add({rng.range(-90, 90), 1, rng.range(-90, 90)}, {2, 2, 2});
  NavGrid grid;
  for (auto _ : state) {
    grid.build(shapes, NavGrid::Settings{});
    benchmark::DoNotOptimize(grid.cellCount());
  }
  state.counters["cells"] = grid.cellCount();
}
BENCHMARK(BM_GridBuild)->Unit(benchmark::kMillisecond);

// The shared scene of the two trigger benchmarks: volumes on a grid, spheres
// circling through them.
constexpr int kVolumes = 200, kSpheres = 400;
Vec3 volumeAt(int i) { return {float(i % 20) * 3.0f, 0, float(i / 20) * 3.0f}; }
Vec3 sphereAt(int i, int64_t step) {
  Vec3 c = volumeAt(i % kVolumes) + Vec3{0.7f * float(i / kVolumes), 0, 0};
  float a = float(step) * 0.05f + float(i);
  return c + Vec3{std::cos(a), 0, std::sin(a)} * 0.9f;
}
constexpr float kSphereRadius = 0.5f;
Aabb sphereBox(Vec3 c) {
  return {c - Vec3{kSphereRadius, kSphereRadius, kSphereRadius}, c + Vec3{kSphereRadius, kSphereRadius, kSphereRadius}};
}

void BM_TriggerPass(benchmark::State& state) {
  setLogToStderr(false);
  World w;
  Physics& physics = *installPhysics(w);
  for (int i = 0; i < kVolumes; ++i) box(w, volumeAt(i), {2, 2, 2}, true);
  std::vector<GameObject*> spheres;
  for (int i = 0; i < kSpheres; ++i) {
    GameObject& o = w.createObject("Sphere");
    o.transform().setPosition(sphereAt(i, 0));
    o.addComponent<SphereCollider>()->radius = kSphereRadius;
    spheres.push_back(&o);
  }
  int64_t step = 0;
  double seconds = 0;
  int64_t pairSteps = 0;
  for (auto _ : state) {
    ++step;
    for (int i = 0; i < kSpheres; ++i) spheres[size_t(i)]->transform().setPosition(sphereAt(i, step));
    w.runFrame(w.time().fixedDeltaTime);
    const Physics::StepTimes& t = physics.lastStepTimes();
    seconds += t.sync + t.triggers;
    pairSteps += t.pairs;
    state.SetIterationTime(t.sync + t.triggers);
  }
  state.counters["pairs"] = double(pairSteps) / double(step);
  state.counters["ns_per_pair"] = seconds / double(pairSteps) * 1e9;
}
BENCHMARK(BM_TriggerPass)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_BroadphaseOnly(benchmark::State& state) {
  BroadphaseProbe probe;
  for (int i = 0; i < kVolumes; ++i) probe.add({volumeAt(i) - Vec3{1, 1, 1}, volumeAt(i) + Vec3{1, 1, 1}}, true);
  std::vector<int> ids;
  for (int i = 0; i < kSpheres; ++i) ids.push_back(probe.add(sphereBox(sphereAt(i, 0)), false));
  int64_t step = 0, pairSteps = 0;
  double seconds = 0;
  for (auto _ : state) {
    ++step;
    auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < kSpheres; ++i) probe.move(ids[size_t(i)], sphereBox(sphereAt(i, step)));
    int pairs = probe.update();
    double dt = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    benchmark::DoNotOptimize(pairs);
    seconds += dt;
    pairSteps += pairs;
    state.SetIterationTime(dt);
  }
  state.counters["pairs"] = double(pairSteps) / double(step);
  state.counters["ns_per_pair"] = seconds / double(pairSteps) * 1e9;
}
BENCHMARK(BM_BroadphaseOnly)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  if (!startBenchmarks(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  auto compare = [](const char* what, const StepParts& one, const StepParts& two) {
    if (one.step <= 0 || two.step <= 0) return;
    const double ratio = two.step / one.step;
    std::printf(
        "%d agents %s: %.2f ms against %.2f ms, %.2fx the time for 2x the agents (goal <= %.1fx: %s); agents "
        "%.2fx, sync %.2fx, Bullet %.2fx, triggers %.2fx\n",
        2 * kScaleAgents, what, two.step, one.step, ratio, kLinearGoal, ratio <= kLinearGoal ? "met" : "MISSED",
        two.agents / one.agents, two.sync / one.sync, two.bullet / one.bullet, two.triggers / one.triggers);
  };
  std::printf("\n");
  for (const StepParts* one : {&gOne, &gScale})
    if (one->step > 0)
      std::printf(
          "physics step with %d agents, 100 props, 200 triggers (%s): %.2f ms, %.0f%% outside Bullet (goal <= "
          "%.1f ms: %s)\n",
          kScaleAgents, one == &gOne ? "side by side" : "alone", one->step, (one->step - one->bullet) / one->step * 100,
          kScaleGoalMs, one->step <= kScaleGoalMs ? "met" : "MISSED");
  compare("in a world twice the size, as crowded (side by side)", gOne, gTwo);
  compare("on the same ground, twice as crowded (one after the other; no goal)", gScale, gCrowded);
  return 0;
}
