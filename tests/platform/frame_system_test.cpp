// Frame systems may add further systems from their own update (packages
// attach theirs on first use); those start with the next frame.
#include <gtest/gtest.h>

#include "platform/world.h"
#include "platform/world_internal.h"

using namespace engine;

namespace {

struct Counter : FrameSystem {
  int* updates;
  explicit Counter(int* u) : updates(u) {}
  void update(float) override { ++*updates; }
};

struct Spawner : FrameSystem {
  World& world;
  int* late;
  bool spawned = false;
  Spawner(World& w, int* l) : world(w), late(l) {}
  void update(float) override {
    if (spawned) return;
    spawned = true;
    // Enough additions to make the system list grow its storage.
    for (int i = 0; i < 32; ++i) world.addSystem(std::make_unique<Counter>(late));
  }
};

TEST(FrameSystems, SystemsAddedDuringTheUpdatePassStartNextFrame) {
  World w;
  int early = 0, late = 0;
  w.addSystem(std::make_unique<Spawner>(w, &late));
  w.addSystem(std::make_unique<Counter>(&early));
  w.runFrame();
  EXPECT_EQ(early, 1) << "the systems there before the pass all run";
  EXPECT_EQ(late, 0);
  w.runFrame();
  EXPECT_EQ(early, 2);
  EXPECT_EQ(late, 32);
}

}  // namespace
