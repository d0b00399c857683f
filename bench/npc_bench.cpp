// Cost of the NPC package per frame: a crowd of people and wolves on open
// ground around a player, with their navigation agents. Reports the whole
// frame and the share spent in the agents' own thinking (update phase).
#include <benchmark/benchmark.h>

#include <chrono>

#include "bench_start.h"
#include "platform/navigation/nav_agent.h"
#include "platform/npc/npc_controller.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/world.h"

using namespace engine;

namespace {

void buildCrowd(World& w, int agents) {
  installPhysics(w);
  GameObject& ground = w.createObject("Ground");
  ground.transform().setPosition({0, -0.5f, 0});
  ground.addComponent<BoxCollider>()->size = {400, 1, 400};
  GameObject& player = w.createObject("Player");
  player.setTag("Player");
  for (int i = 0; i < agents; ++i) {
    GameObject& o = w.createObject("Agent");
    o.setTag(i % 4 == 0 ? "Wolf" : "Respawn");
    o.transform().setPosition({float(i % 25) * 6 - 75, 0, float(i / 25) * 6 - 60});
    o.addComponent<NavMeshAgent>();
    o.addComponent<NpcController>();
  }
}

void BM_CrowdFrame(benchmark::State& state) {
  World w;
  buildCrowd(w, int(state.range(0)));
  w.runFor(2);  // paths planned, everyone under way
  for (auto _ : state) w.runFrame();
  state.SetLabel(std::to_string(state.range(0)) + " agents, 1/60 s frames");
}
BENCHMARK(BM_CrowdFrame)->Arg(100)->Arg(500)->Unit(benchmark::kMillisecond);

// The agents' thinking alone: their update() hooks, without physics or paths.
void BM_CrowdThinking(benchmark::State& state) {
  World w;
  buildCrowd(w, int(state.range(0)));
  w.runFor(2);
  auto npcs = w.findObjectsOfType<NpcController>();
  for (auto _ : state)
    for (NpcController* n : npcs) n->update();
  state.SetItemsProcessed(state.iterations() * int64_t(npcs.size()));
}
BENCHMARK(BM_CrowdThinking)->Arg(500)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  if (!startBenchmarks(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
