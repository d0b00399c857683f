// Sprites drawn as vector shapes: the resource list names a shape the
// painter knows, a misspelt one is refused with its name, and every sprite a
// shipped scene names is in the shipped list.
#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "platform/components/ui.h"
#include "platform/resources.h"
#include "support/shipped_game.h"
#include "support/status_checks.h"
#include "support/temp_dir.h"

namespace {

TEST(SpriteShapes, TheListNamesKnownShapesAndRefusesOthersWithTheirName) {
  struct Case {
    const char* json;
    bool ok;
    const char* error;  // part of the message
  };
  const Case cases[] = {
      {R"({"sprites": [{"name": "s", "shape": "star"}]})", true, ""},
      {R"({"sprites": [{"name": "s", "shape": "starr"}]})", false, "\"starr\" is not one of"},
      {R"({"sprites": [{"name": "s", "shape": 3}]})", false, "/sprites/0/shape: expected a string"},
  };
  TempDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    std::ofstream(dir.file("resources.json")) << c.json;
    engine::ResourceStore store;
    const engine::Status loaded = store.loadFile(dir.file("resources.json"));
    EXPECT_EQ(loaded.ok(), c.ok);
    EXPECT_NE(loaded.error().find(c.error), std::string::npos) << loaded.error();
    EXPECT_EQ(store.sprite("s") != nullptr, c.ok) << "a refused list adds nothing";
    if (c.ok) {
      EXPECT_EQ(store.sprite("s")->shape, "star");
    }
  }
}

using ShippedSprites = ShippedGameTest;

TEST_F(ShippedSprites, EverySpriteAShippedSceneNamesIsInTheList) {
  std::set<std::string> named;
  for (const engine::BuildList::Entry& scene : w.buildList().scenes) {
    ASSERT_TRUE(succeeded(w.loadSceneNow(scene.name)));
    w.runFrames(2);
    for (engine::Image* image : w.findObjectsOfType<engine::Image>(true)) {
      if (image->sprite.empty()) continue;
      named.insert(image->sprite.name);
      EXPECT_NE(w.resources().sprite(image->sprite.name), nullptr)
          << scene.name << ": " << image->gameObject().path() << " names \"" << image->sprite.name << "\"";
    }
  }
  for (const char* shape : {"star", "lock", "stick_pad"}) EXPECT_TRUE(named.count(shape)) << shape << " is used";
}

}  // namespace
