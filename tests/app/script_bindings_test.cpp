// A script's keys take the player's path: through the key bindings to the
// game, so `key down W` walks the animal exactly as W does in the window.
#include <gtest/gtest.h>

#include <sstream>

#include "../../app/script_runner.h"
#include "predator/level_world.h"

using namespace cli;

namespace {

/// Where the animal of level 1 stands after `script` (run from the level's first frame).
engine::Vec3 animalAfter(const std::string& script, engine::KeyBindings bindings = engine::KeyBindings::defaults()) {
  LevelWorld level;
  level.open(1);
  LogTap tap{nullptr, /*keep=*/true};
  std::ostringstream out;
  ScriptRunner runner(level.w, tap, out);
  runner.useBindings(std::move(bindings));
  ParseResult parsed = parseScript(script);
  EXPECT_TRUE(parsed.ok());
  EXPECT_EQ(runner.run(parsed.script).kind, ScriptOutcome::Kind::Finished) << out.str();
  return level.predator().transform().position();
}

TEST(ScriptKeys, MoveTheAnimalAsTheBoundKeysDo) {
  const engine::Vec3 still = animalAfter("seconds 1.5");
  const engine::Vec3 byAxis = animalAfter("axis Vertical 1\nseconds 1.5");
  ASSERT_GT(engine::length(byAxis - still), 3.0f) << "the stick walks the animal";
  for (const char* script : {"key down W\nseconds 1.5", "key down Up\nseconds 1.5"}) {
    engine::Vec3 byKey = animalAfter(script);
    EXPECT_LT(engine::length(byKey - byAxis), 1e-3f) << script;
  }
  // Let go: the animal stops where the key left it.
  engine::Vec3 released = animalAfter("key down W\nseconds 0.5\nkey up W\nseconds 1");
  engine::Vec3 half = animalAfter("key down W\nseconds 0.5\nkey up W");
  EXPECT_LT(engine::length(released - half), 0.3f);
}

TEST(ScriptKeys, FollowTheBindingsOfTheDataDirectory) {
  engine::KeyBindings b = engine::KeyBindings::defaults();
  ASSERT_EQ(b.rebind(engine::Action::MoveUp, 0, "I").outcome, engine::RebindOutcome::Bound);
  const engine::Vec3 still = animalAfter("seconds 1", b);
  EXPECT_GT(engine::length(animalAfter("key down I\nseconds 1", b) - still), 2.0f);
  EXPECT_LT(engine::length(animalAfter("key down W\nseconds 1", b) - still), 1e-3f) << "W no longer walks";
}

}  // namespace
