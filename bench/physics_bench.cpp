// Physics and navigation costs per fixed step.
//
//   BM_BusyWorld       500, 2,000 or 4,000 walking agents (each with a capsule collider), 100
//                      dynamic props, 200 trigger volumes, 40 obstacles on a
//                      200 m ground: one frame of exactly one physics step.
//                      Counters: the step (agents + physics) in ms, the part
//                      inside Bullet's stepSimulation, and the share outside it.
//                      /0: props at rest where they fell (they sleep until
//                      an agent bumps one); /1: every prop shoved every step.
//                      The summary prints the 2,000-agent step against its
//                      goal (<= 1.5 ms), and the 4,000-agent step against
//                      twice that (linear: <= 2.1x), part by part: on the
//                      same ground (/1: twice as crowded, so twice the
//                      contacts per agent) and in a world twice the size
//                      with twice of everything (/2: as crowded).
//   BM_GridBuild       the ground grid for the busy world's scenery (a 200 m
//                      ground and 40 blocks, 0.5 m cells): what a level start
//                      or a scenery change costs.
//   BM_TriggerPass     200 trigger volumes and 400 moving spheres, ~1000
//                      overlapping pairs: our trigger pass (bounds refresh,
//                      Bullet broadphase, exact tests, pairing, delivery) per
//                      pair per step.
//   BM_BroadphaseOnly  the same boxes and motion in a bare Bullet broadphase:
//                      the yardstick. The ratio of the two per-pair figures is
//                      the trigger overhead (goal <= 2).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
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
double gScaleOutsideShare = 0;
/// Milliseconds per step of the resting worlds, by agent count: the whole step and its parts.
struct StepParts {
  double step = 0, agents = 0, sync = 0, bullet = 0, triggers = 0;
};
StepParts gParts[3];  // kScaleAgents; twice that on the same ground; twice that in a world twice the size

void box(World& w, Vec3 at, Vec3 size, bool trigger) {
  GameObject& o = w.createObject(trigger ? "Volume" : "Block");
  o.transform().setPosition(at);
  auto* c = o.addComponent<BoxCollider>();
  c->size = size;
  c->isTrigger = trigger;
  if (trigger) o.addComponent<Counter>();
}

void BM_BusyWorld(benchmark::State& state) {
  setLogToStderr(false);
  World w;
  Physics& physics = *installPhysics(w);
  Navigation& navigation = *installNavigation(w);
  Lcg rng{42};
  const bool shove = state.range(0) != 0;
  const int agents = int(state.range(1));
  // /2: a world of twice the ground with twice of everything on it (the same density).
  const int times = int(state.range(2));
  const float side = 200 * std::sqrt(float(times)), reach = side / 2 - 10;
  box(w, {0, -0.5f, 0}, {side, 1, side}, false);
  for (int i = 0; i < 40 * times; ++i) box(w, {rng.range(-reach, reach), 1, rng.range(-reach, reach)}, {2, 2, 2}, false);
  for (int i = 0; i < 200 * times; ++i) box(w, {rng.range(-reach, reach), 1, rng.range(-reach, reach)}, {3, 2, 3}, true);
  std::vector<Rigidbody*> props;
  for (int i = 0; i < 100 * times; ++i) {
    GameObject& o = w.createObject("Prop");
    o.transform().setPosition({rng.range(-reach, reach), rng.range(0.5f, 3), rng.range(-reach, reach)});
    o.addComponent<BoxCollider>()->size = {0.6f, 0.6f, 0.6f};
    props.push_back(o.addComponent<Rigidbody>());
  }
  for (int i = 0; i < agents; ++i) {
    GameObject& o = w.createObject("Walker");
    o.transform().setPosition({rng.range(-reach, reach), 0, rng.range(-reach, reach)});
    auto* cap = o.addComponent<CapsuleCollider>();
    cap->center = {0, 0.9f, 0};
    cap->radius = 0.4f;
    cap->height = 1.8f;
    auto* a = o.addComponent<NavMeshAgent>();
    a->radius = 0.4f;
    auto* walker = o.addComponent<Wanderer>();
    walker->rng.s = uint32_t(i * 7919 + 1);
    walker->reach = reach;
  }
  const float step = w.time().fixedDeltaTime;
  w.runFor(3, step);  // plans made, props settled
  const int64_t plans0 = navigation.planCount(), cells0 = navigation.expansionCount();
  const int builds0 = navigation.buildCount();
  double stepSum = 0, bulletSum = 0, agentSum = 0, syncSum = 0, triggerSum = 0;
  int64_t steps = 0;
  for (auto _ : state) {
    if (shove)
      for (Rigidbody* p : props) p->addForce({rng.range(-20, 20), rng.range(0, 15), rng.range(-20, 20)});
    w.runFrame(step);
    const Physics::StepTimes& t = physics.lastStepTimes();
    const double agents = navigation.lastStepSeconds();
    stepSum += agents + t.sync + t.bullet + t.writeBack + t.triggers;
    bulletSum += t.bullet;
    agentSum += agents;
    syncSum += t.sync + t.writeBack;
    triggerSum += t.triggers;
    ++steps;
  }
  state.counters["plans_per_step"] = double(navigation.planCount() - plans0) / double(steps);
  state.counters["cells_per_plan"] = double(navigation.expansionCount() - cells0) /
                                     double(std::max<int64_t>(1, navigation.planCount() - plans0));
  state.counters["rebuilds"] = navigation.buildCount() - builds0;
  state.counters["agents_ms"] = agentSum / double(steps) * 1e3;
  state.counters["sync_ms"] = syncSum / double(steps) * 1e3;
  state.counters["triggers_ms"] = triggerSum / double(steps) * 1e3;
  state.counters["step_ms"] = stepSum / double(steps) * 1e3;
  state.counters["bullet_ms"] = bulletSum / double(steps) * 1e3;
  state.counters["outside_ms"] = (stepSum - bulletSum) / double(steps) * 1e3;
  state.counters["outside_share"] = (stepSum - bulletSum) / stepSum;
  if ((agents == kScaleAgents || agents == 2 * kScaleAgents) && !shove) {
    const double ms = 1e3 / double(steps);
    gParts[agents == kScaleAgents ? 0 : times == 1 ? 1 : 2] = {stepSum * ms, agentSum * ms, syncSum * ms, bulletSum * ms,
                                                               triggerSum * ms};
    if (agents == kScaleAgents) gScaleOutsideShare = (stepSum - bulletSum) / stepSum;
  }
}
BENCHMARK(BM_BusyWorld)
    ->Args({0, 500, 1})
    ->Args({1, 500, 1})
    ->Args({0, kScaleAgents, 1})
    ->Args({0, 2 * kScaleAgents, 1})
    ->Args({0, 2 * kScaleAgents, 2})
    ->Unit(benchmark::kMillisecond);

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
Aabb sphereBox(Vec3 c) { return {c - Vec3{kSphereRadius, kSphereRadius, kSphereRadius}, c + Vec3{kSphereRadius, kSphereRadius, kSphereRadius}}; }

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
    seconds += t.triggers;
    pairSteps += t.pairs;
    state.SetIterationTime(t.triggers);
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
  const StepParts& one = gParts[0];
  if (one.step > 0)
    std::printf("\nphysics step with %d agents, 100 props, 200 triggers: %.2f ms, %.0f%% outside Bullet (goal <= %.1f ms: %s)\n",
                kScaleAgents, one.step, gScaleOutsideShare * 100, kScaleGoalMs, one.step <= kScaleGoalMs ? "met" : "MISSED");
  const char* kinds[] = {"on the same ground (twice as crowded)", "in a world twice the size (as crowded)"};
  for (int k = 0; k < 2; ++k) {
    const StepParts& two = gParts[k + 1];
    if (one.step <= 0 || two.step <= 0) continue;
    const double ratio = two.step / one.step;
    std::printf("%d agents %s: %.2f ms, %.2fx the time for 2x the agents (goal <= %.1fx: %s); agents %.2fx, sync "
                "%.2fx, Bullet %.2fx, triggers %.2fx\n",
                2 * kScaleAgents, kinds[k], two.step, ratio, kLinearGoal, ratio <= kLinearGoal ? "met" : "MISSED",
                two.agents / one.agents, two.sync / one.sync, two.bullet / one.bullet, two.triggers / one.triggers);
  }
  return 0;
}
