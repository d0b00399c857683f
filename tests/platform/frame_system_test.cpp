// Frame systems may add further systems from their own update (packages
// attach theirs on first use); those start with the next frame. Their other
// hooks (the fixed step, destroyed objects, loaded scenes) come at fixed
// places of the frame, which systems such as navigation rely on.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/world.h"
#include "platform/world_internal.h"
#include "support/status_checks.h"
#include "support/temp_dir.h"

using namespace engine;

namespace {

struct Counter : FrameSystem {
  int* updates;
  explicit Counter(int* u) : updates(u) {}
  void update(float) override { ++*updates; }
};

// Adds its 32 counters on the first update only. All of them write to the same int, so the test
// reads how many of them ran from one number.
struct Spawner : FrameSystem {
  World& world;
  int* late;
  bool spawned = false;
  Spawner(World& w, int* l) : world(w), late(l) {}
  void update(float) override {
    if (spawned) return;
    spawned = true;
    // Enough additions to make the system list grow its storage.
    for (int i = 0; i < 32; ++i) WorldInternals::addSystem(world, std::make_unique<Counter>(late));
  }
};

TEST(FrameSystems, SystemsAddedDuringTheUpdatePassStartNextFrame) {
  World w;
  int early = 0, late = 0;
  // The spawner goes in ahead of the early counter so that, with systems run in the order they
  // were added, the list grows while the pass still has a system to reach.
  WorldInternals::addSystem(w, std::make_unique<Spawner>(w, &late));
  WorldInternals::addSystem(w, std::make_unique<Counter>(&early));
  w.runFrame();
  EXPECT_EQ(early, 1) << "the systems there before the pass all run";
  EXPECT_EQ(late, 0);
  w.runFrame();
  EXPECT_EQ(early, 2);
  // Each of the 32 late counters ran once, in the second frame: 32 x 1.
  EXPECT_EQ(late, 32);
}

using Log = std::vector<std::string>;

// Writes into the same log as LoggingSystem, so the order of the entries shows which of the two
// was called first.
struct LoggingPhysics : PhysicsSystem {
  Log* log;
  explicit LoggingPhysics(Log* l) : log(l) {}
  void step(float) override { log->push_back("simulation"); }
  void objectDestroyed(GameObject& o) override { log->push_back("physics forgets " + o.name()); }
};

struct LoggingSystem : FrameSystem {
  Log* log;
  explicit LoggingSystem(Log* l) : log(l) {}
  // Adding a half rounds to the nearest millisecond: a step of 0.02 s logs "20" even if the float
  // product lands just below 20.
  void fixedStep(float dt) override { log->push_back("fixed step " + std::to_string(int(dt * 1000 + 0.5f))); }
  void update(float) override { log->push_back("system update"); }
  void objectDestroyed(GameObject& o) override { log->push_back("system forgets " + o.name()); }
  void sceneLoaded() override { log->push_back("scene loaded"); }
};

// Adds a system from its first fixedUpdate (an agent waking inside a step).
struct StepHook : Component {
  // Must be set before the first fixed step, because fixedUpdate uses it without a check.
  Log* log = nullptr;
  bool addsSystem = false;
  void fixedUpdate() override {
    log->push_back("fixedUpdate");
    if (addsSystem) WorldInternals::addSystem(world(), std::make_unique<LoggingSystem>(log));
    // Cleared after the first call, so further steps add no second system.
    addsSystem = false;
  }
};

TEST(FrameSystems, FixedStepsRunAfterTheFixedUpdateHooksAndBeforeTheSimulation) {
  for (bool addedByTheHook : {false, true}) {
    SCOPED_TRACE(addedByTheHook ? "system added by a fixedUpdate hook" : "system there before the frame");
    // Declared before the world, so it outlives the hook and the systems that keep a pointer to
    // it.
    Log log;
    World w;
    WorldInternals::setPhysics(w, std::make_unique<LoggingPhysics>(&log));
    auto* hook = w.createObject("Stepper").addComponent<StepHook>();
    hook->log = &log;
    hook->addsSystem = addedByTheHook;
    if (!addedByTheHook) WorldInternals::addSystem(w, std::make_unique<LoggingSystem>(&log));
    // The frame lasts exactly one fixed step, so each entry is expected once.
    w.runFrame(w.time().fixedDeltaTime);
    // Both passes expect the same log: a system added inside fixedUpdate still gets that step and
    // that frame's update, unlike one added during the update pass.
    EXPECT_EQ(log, (Log{"fixedUpdate", "fixed step 20", "simulation", "system update"}));
  }
}

TEST(FrameSystems, HearOfDestroyedObjectsAfterThePhysicsAndOfLoadedScenes) {
  Log log;
  World w;
  WorldInternals::setPhysics(w, std::make_unique<LoggingPhysics>(&log));
  WorldInternals::addSystem(w, std::make_unique<LoggingSystem>(&log));
  GameObject& doomed = w.createObject("Doomed");
  w.createObject("Child", &doomed);
  w.destroyImmediate(doomed);
  // Physics hears of the whole subtree, parent first, before the frame system hears of its first
  // object.
  EXPECT_EQ(log,
            (Log{"physics forgets Doomed", "physics forgets Child", "system forgets Doomed", "system forgets Child"}));

  // Drops the destruction entries, so the last check sees only what loading the scene logs.
  log.clear();
  TempDir dir;
  std::ofstream(dir.file("lone.json")) << R"({"objects": [{"name": "Lone"}]})";
  ASSERT_TRUE(succeeded(w.loadSceneFileNow(dir.file("lone.json"))));
  EXPECT_EQ(log, (Log{"scene loaded"}));
}

}  // namespace
