// Engine core benchmarks, with the figures the engine is held to:
//   hook dispatch   runFrame over 10,000 enabled components, against a plain
//                   loop of virtual calls over the same components (<= 1.5x)
//   sequences       100,000 timed sequences waiting at once: cost per resume
//                   (<= 100 ns) and heap allocations per frame (none)
//   scene load      a 5,000-object scene file, against parsing its JSON
//                   alone (<= 3x)
// The summary at the end prints each figure next to its goal.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <new>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>
#include <string>
#include <vector>

#include "bench_start.h"
#include "platform/world.h"

// ---- allocation counting ----------------------------------------------------

namespace {
std::atomic<uint64_t> gAllocations{0};
}

// GCC pairs the inlined malloc with the free below and warns of a
// mismatch; both halves are ours and match.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
  gAllocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace {

using engine::World;

uint64_t allocations() { return gAllocations.load(std::memory_order_relaxed); }

// With --benchmark_repetitions=N, a "min" row: the repetition least disturbed
// by other work on the machine.
double minOf(const std::vector<double>& v) { return v.empty() ? 0 : *std::min_element(v.begin(), v.end()); }

// ---- hook dispatch ----------------------------------------------------------

constexpr int kComponents = 10'000;

class Ticker : public engine::Component {
 public:
  void update() override { ++ticks; }
  int ticks = 0;
};

struct TickerWorld {
  World world;
  std::vector<engine::Component*> components;
  TickerWorld() {
    for (int i = 0; i < kComponents; ++i)
      components.push_back(world.createObject("t" + std::to_string(i)).addComponent<Ticker>());
    world.runFrame();  // start() hooks
    world.runFrame();
  }
};

// One world for both benchmarks: the two loops must walk the same objects at
// the same addresses, or heap layout alone moves the ratio by a third.
TickerWorld& tickers() {
  static TickerWorld t;
  return t;
}

void BM_HookDispatch(benchmark::State& state) {
  TickerWorld& t = tickers();
  uint64_t before = allocations();
  for (int i = 0; i < 600; ++i) t.world.runFrame();
  state.counters["allocs/frame"] = double(allocations() - before) / 600.0;
  for (auto _ : state) t.world.runFrame();
  state.counters["ns/component"] = benchmark::Counter(double(state.iterations()) * kComponents,
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_HookDispatch)->ComputeStatistics("min", minOf)->Unit(benchmark::kMicrosecond);

void BM_PlainVirtualLoop(benchmark::State& state) {
  TickerWorld& t = tickers();
  for (auto _ : state) {
    for (engine::Component* c : t.components) c->update();
    benchmark::ClobberMemory();
  }
  state.counters["ns/component"] = benchmark::Counter(double(state.iterations()) * kComponents,
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PlainVirtualLoop)->ComputeStatistics("min", minOf)->Unit(benchmark::kMicrosecond);

// ---- timed sequences ----------------------------------------------------------

constexpr int kSequences = 100'000;
constexpr int kOwners = 1'000;

uint64_t gResumes = 0;

class Waiter : public engine::Component {};

engine::Sequence waitForever(float period) {
  for (;;) {
    if (period > 0)
      co_await engine::wait(period);
    else
      co_await engine::nextFrame();
    ++gResumes;
  }
}

// Periods: 0 = every frame through nextFrame(); else timers, the period of
// sequence i spread over (0, maxPeriod].
void runSequences(benchmark::State& state, float maxPeriod, int count = kSequences) {
  World world;
  std::vector<Waiter*> owners;
  for (int i = 0; i < kOwners; ++i)
    owners.push_back(world.createObject("w" + std::to_string(i)).addComponent<Waiter>());
  for (int i = 0; i < count; ++i) {
    float period = maxPeriod > 0 ? maxPeriod * float(i % 997 + 1) / 997.0f : 0.0f;
    owners[size_t(i % kOwners)]->startSequence(waitForever(period));
  }
  for (int i = 0; i < 120; ++i) world.runFrame();  // every buffer at its working size
  // Steady state: count allocations over ten seconds of frames, outside the
  // benchmark loop (whose own bookkeeping may allocate).
  uint64_t allocsBefore = allocations();
  for (int i = 0; i < 600; ++i) world.runFrame();
  state.counters["allocs/frame"] = double(allocations() - allocsBefore) / 600.0;
  uint64_t resumesBefore = gResumes;
  for (auto _ : state) world.runFrame();
  const double resumes = double(gResumes - resumesBefore);
  state.counters["resumes/frame"] = resumes / double(state.iterations());
  state.counters["ns/resume"] = benchmark::Counter(resumes, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_SequencesNextFrame(benchmark::State& state) { runSequences(state, 0); }
BENCHMARK(BM_SequencesNextFrame)->ComputeStatistics("min", minOf)->Unit(benchmark::kMicrosecond);

void BM_SequencesTimersEveryFrame(benchmark::State& state) { runSequences(state, 1.0f / 60.0f); }
BENCHMARK(BM_SequencesTimersEveryFrame)->ComputeStatistics("min", minOf)->Unit(benchmark::kMicrosecond);

void BM_SequencesTimersSpread(benchmark::State& state) { runSequences(state, 1.0f); }
BENCHMARK(BM_SequencesTimersSpread)->ComputeStatistics("min", minOf)->Unit(benchmark::kMicrosecond);

// The same with fewer waiting: how the cost per resume grows with the
// number of timers (the waiting sequences outgrowing the caches).
void BM_SequencesTimersSpreadBySize(benchmark::State& state) { runSequences(state, 1.0f, int(state.range(0))); }
BENCHMARK(BM_SequencesTimersSpreadBySize)
    ->Arg(1'000)
    ->Arg(10'000)
    ->ComputeStatistics("min", minOf)
    ->Unit(benchmark::kMicrosecond);

// ---- scene load -------------------------------------------------------------

// 50 objects per root: 5,000 objects by default; the scale figures use 1,000
// and 20,000 (an unload should take 20 times as long for 20 times as many).
constexpr int kRoots = 100, kChildrenPerRoot = 49;
constexpr int kSmallRoots = 20, kLargeRoots = 400;

/// A scene of interface and model objects like the game's, with a button
/// click wired to another object every fourth object.
std::string sceneText(int roots) {
  using nlohmann::json;
  json objects = json::array();
  for (int r = 0; r < roots; ++r) {
    json root = {{"name", "Root" + std::to_string(r)},
                 {"position", {r, 0, 0}},
                 {"components", json::array({{{"type", "Canvas"}}})},
                 {"children", json::array()}};
    for (int c = 0; c < kChildrenPerRoot; ++c) {
      json comps;
      switch (c % 4) {
        case 0:
          comps = json::array({{{"type", "MeshRenderer"}, {"mesh", "cube"}, {"color", {0.5, 0.25, 1, 1}}}});
          break;
        case 1:
          comps = json::array({{{"type", "RectTransform"}, {"anchoredPosition", {c * 10, 5}}, {"sizeDelta", {120, 40}}},
                               {{"type", "Text"}, {"text", "Label " + std::to_string(c)}, {"fontSize", 24}}});
          break;
        case 2:
          comps = json::array({{{"type", "RectTransform"}, {"sizeDelta", {64, 64}}},
                               {{"type", "Image"}, {"color", {1, 1, 1, 0.5}}, {"fillAmount", 0.75}}});
          break;
        default:
          comps =
              json::array({{{"type", "RectTransform"}},
                           {{"type", "Button"},
                            {"onClick", json::array({{{"target", "Root" + std::to_string((r + 1) % roots) + "/Child1"},
                                                      {"component", "GameObject"},
                                                      {"call", "SetActive"},
                                                      {"arg", true}}})}}});
      }
      root["children"].push_back({{"name", "Child" + std::to_string(c)},
                                  {"tag", c % 7 == 0 ? "Enemy" : "Untagged"},
                                  {"position", {c, 1.5, -c}},
                                  {"rotation", {0, c * 7, 0}},
                                  {"components", comps}});
    }
    objects.push_back(root);
  }
  return json{{"objects", objects}}.dump(1);
}

/// The scene of `roots` roots, written once per size.
const std::string& sceneFile(int roots = kRoots) {
  static std::map<int, std::string> paths;
  auto [it, fresh] = paths.try_emplace(roots);
  if (fresh) {
    it->second =
        (std::filesystem::temp_directory_path() / ("predator_bench_scene_" + std::to_string(roots) + ".json")).string();
    std::ofstream(it->second) << sceneText(roots);
  }
  return it->second;
}

void removeSceneFiles() {
  for (int roots : {kRoots, kSmallRoots, kLargeRoots}) std::remove(sceneFile(roots).c_str());
}

void BM_SceneLoad(benchmark::State& state) {
  const int roots = int(state.range(0));
  const std::string& path = sceneFile(roots);
  for (auto _ : state) {
    state.PauseTiming();
    auto world = std::make_unique<World>();
    state.ResumeTiming();
    if (engine::Status loaded = world->loadSceneFileNow(path); !loaded) state.SkipWithError(loaded.error().c_str());
    state.PauseTiming();
    if (world->objectCount() != size_t(roots * (kChildrenPerRoot + 1))) state.SkipWithError("wrong object count");
    world.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_SceneLoad)->Arg(kRoots)->Arg(kLargeRoots)->ComputeStatistics("min", minOf)->Unit(benchmark::kMillisecond);

// Loads `path` into `world`; false (the benchmark ended with the error) when it fails.
bool loadScene(benchmark::State& state, World& world, const std::string& path) {
  engine::Status loaded = world.loadSceneFileNow(path);
  if (!loaded) state.SkipWithError(loaded.error().c_str());
  return loaded.ok();
}

void BM_SceneReload(benchmark::State& state) {
  const std::string& path = sceneFile();
  World world;
  if (!loadScene(state, world, path)) return;
  for (auto _ : state) {
    if (!loadScene(state, world, path)) break;
    world.runFrame();  // frees the replaced objects, as the frame after a load does
  }
}
BENCHMARK(BM_SceneReload)->ComputeStatistics("min", minOf)->Unit(benchmark::kMillisecond);

// Unloading: a load of an empty scene into a world holding the big one.
void BM_SceneUnload(benchmark::State& state) {
  const std::string& path = sceneFile(int(state.range(0)));
  static const std::string empty = [] {
    std::string p = (std::filesystem::temp_directory_path() / "predator_bench_empty.json").string();
    std::ofstream(p) << R"({"objects": []})";
    return p;
  }();
  World world;
  for (auto _ : state) {
    state.PauseTiming();
    if (!loadScene(state, world, path)) break;
    state.ResumeTiming();
    if (!loadScene(state, world, empty)) break;
    world.runFrame();  // frees what the unload destroyed
  }
}
BENCHMARK(BM_SceneUnload)
    ->Arg(kRoots)
    ->Arg(kSmallRoots)
    ->Arg(kLargeRoots)
    ->ComputeStatistics("min", minOf)
    ->Unit(benchmark::kMillisecond);

void BM_SceneJsonParseOnly(benchmark::State& state) {
  const std::string& path = sceneFile(int(state.range(0)));
  for (auto _ : state) {
    std::ifstream in(path);
    nlohmann::json j = nlohmann::json::parse(in);
    benchmark::DoNotOptimize(j);
  }
}
BENCHMARK(BM_SceneJsonParseOnly)
    ->Arg(kRoots)
    ->Arg(kLargeRoots)
    ->ComputeStatistics("min", minOf)
    ->Unit(benchmark::kMillisecond);

// ---- summary ------------------------------------------------------------------

/// Console output as usual, and the figures kept for the summary: the fastest
/// repetition of each benchmark (on a busy machine run with
/// --benchmark_repetitions=5 --benchmark_display_aggregates_only=true).
class SummaryReporter : public benchmark::ConsoleReporter {
 public:
  struct Figure {
    double secondsPerIteration = 0;
    std::map<std::string, double> counters;
  };
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs) {
      bool minimum = r.run_type == Run::RT_Aggregate && r.aggregate_name == "min";
      if (r.error_occurred || (r.run_type != Run::RT_Iteration && !minimum)) continue;
      double seconds = r.real_accumulated_time / double(r.iterations);
      std::string name = r.run_name.function_name + (r.run_name.args.empty() ? "" : "/" + r.run_name.args);
      auto [it, fresh] = figures.try_emplace(name);
      if (!fresh && it->second.secondsPerIteration <= seconds) continue;
      it->second.secondsPerIteration = seconds;
      for (auto& [name, counter] : r.counters) it->second.counters[name] = counter.value;
    }
  }
  std::map<std::string, Figure> figures;
};

std::string cpuModel() {
  std::ifstream in("/proc/cpuinfo");
  for (std::string line; std::getline(in, line);)
    if (line.starts_with("model name")) return line.substr(line.find(':') + 2);
  return "unknown CPU";
}

void printSummary(const SummaryReporter& r) {
  auto has = [&](const char* n) { return r.figures.count(n) != 0; };
  auto figure = [&](const char* n) -> const SummaryReporter::Figure& { return r.figures.at(n); };
  auto verdict = [](bool ok) { return ok ? "ok" : "MISSED"; };
  std::printf("\nsummary (%s, %u hardware threads)\n", cpuModel().c_str(), std::thread::hardware_concurrency());
  if (has("BM_HookDispatch") && has("BM_PlainVirtualLoop")) {
    double frame = figure("BM_HookDispatch").secondsPerIteration * 1e9 / kComponents;
    double plain = figure("BM_PlainVirtualLoop").secondsPerIteration * 1e9 / kComponents;
    std::printf(
        "hook dispatch: %.2f ns per component per frame, plain virtual loop %.2f ns, ratio %.2f (goal <= 1.5) %s; "
        "%.1f allocations per frame\n",
        frame, plain, frame / plain, verdict(frame / plain <= 1.5),
        figure("BM_HookDispatch").counters.at("allocs/frame"));
  }
  for (const char* name : {"BM_SequencesNextFrame", "BM_SequencesTimersEveryFrame", "BM_SequencesTimersSpread",
                           "BM_SequencesTimersSpreadBySize/1000", "BM_SequencesTimersSpreadBySize/10000"}) {
    if (!has(name)) continue;
    const auto& f = figure(name);
    double perResume = f.counters.at("ns/resume") * 1e9;
    double allocs = f.counters.at("allocs/frame");
    std::printf(
        "%s: %.1f ns per resume (goal <= 100) %s, %.0f resumes per frame, %.2f allocations per frame (goal 0) %s\n",
        name + 3, perResume, verdict(perResume <= 100), f.counters.at("resumes/frame"), allocs, verdict(allocs == 0));
  }
  auto ms = [&](const std::string& n) { return figure(n.c_str()).secondsPerIteration * 1e3; };
  const std::string normal = "/" + std::to_string(kRoots), large = "/" + std::to_string(kLargeRoots),
                    small = "/" + std::to_string(kSmallRoots);
  if (has(("BM_SceneLoad" + normal).c_str()) && has(("BM_SceneJsonParseOnly" + normal).c_str())) {
    double load = ms("BM_SceneLoad" + normal), parse = ms("BM_SceneJsonParseOnly" + normal);
    std::printf("scene load: %d objects in %.2f ms, JSON parse alone %.2f ms, ratio %.2f (goal <= 3) %s",
                kRoots * (kChildrenPerRoot + 1), load, parse, load / parse, verdict(load / parse <= 3));
    if (has("BM_SceneReload")) std::printf("; replacing the same scene %.2f ms", ms("BM_SceneReload"));
    if (has(("BM_SceneUnload" + normal).c_str())) std::printf("; unloading it %.2f ms", ms("BM_SceneUnload" + normal));
    std::printf("\n");
  }
  if (has(("BM_SceneLoad" + large).c_str()) && has(("BM_SceneJsonParseOnly" + large).c_str())) {
    double load = ms("BM_SceneLoad" + large), parse = ms("BM_SceneJsonParseOnly" + large);
    std::printf("scene load at scale: %d objects in %.2f ms, JSON parse alone %.2f ms, ratio %.2f (goal <= 2) %s\n",
                kLargeRoots * (kChildrenPerRoot + 1), load, parse, load / parse, verdict(load / parse <= 2));
  }
  if (has(("BM_SceneUnload" + small).c_str()) && has(("BM_SceneUnload" + large).c_str())) {
    const double objects = double(kLargeRoots) / kSmallRoots,
                 time = ms("BM_SceneUnload" + large) / ms("BM_SceneUnload" + small);
    std::printf(
        "scene unload at scale: %d objects %.2f ms, %d objects %.2f ms: %.0fx the time for %.0fx the objects "
        "(goal: linear, <= %.0fx) %s\n",
        kSmallRoots * (kChildrenPerRoot + 1), ms("BM_SceneUnload" + small), kLargeRoots * (kChildrenPerRoot + 1),
        ms("BM_SceneUnload" + large), time, objects, 1.5 * objects, verdict(time <= 1.5 * objects));
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (!startBenchmarks(argc, argv)) return 1;
  SummaryReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  printSummary(reporter);
  benchmark::Shutdown();
  removeSceneFiles();
  return 0;
}
