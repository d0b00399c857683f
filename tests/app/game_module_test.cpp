// The game module: every component type a shipped scene names is registered
// by it, and installing it again leaves every registered record and model
// as it was, without a complaint.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "game_module.h"
#include "platform/base/log.h"
#include "platform/reflection.h"
#include "platform/scene_file.h"
#include "platform/scene_view/model_catalog.h"
#include "platform/world.h"
#include "support/status_checks.h"

namespace {

TEST(GameModule, RegistersEveryComponentTypeAShippedSceneNames) {
  engine::World w;
  ASSERT_TRUE(succeeded(w.loadBuildList(std::string(PREDATOR_ASSET_DIR "/scenes/build.json"))));
  ASSERT_FALSE(w.buildList().scenes.empty());
  for (const engine::BuildList::Entry& scene : w.buildList().scenes)
    for (const std::string& file : scene.files) {
      std::ifstream in(file);
      ASSERT_TRUE(in) << file;
      std::string text(std::istreambuf_iterator<char>(in), {});
      // The parser refuses a component type nobody registered, by name.
      EXPECT_TRUE(succeeded(engine::parseSceneFile(text, file)));
    }
}

TEST(GameModule, InstallingAgainKeepsEveryRecord) {
  engine::TypeRegistry& types = engine::TypeRegistry::instance();
  std::map<std::string, const engine::TypeInfo*> before;
  for (const std::string& name : types.names()) before[name] = types.find(name);
  ASSERT_NE(before.count("GamePlayz"), 0u);
  ASSERT_NE(before.count("BoxCollider"), 0u) << "the engine's own types come with the game";
  const size_t models = engine::modelCatalog().size();
  ASSERT_NE(engine::findModel("predator"), nullptr) << "the game's models come with it";
  engine::LogCapture log;
  game::installGameModule();
  std::map<std::string, const engine::TypeInfo*> after;
  for (const std::string& name : types.names()) after[name] = types.find(name);
  EXPECT_EQ(after, before);
  EXPECT_EQ(engine::modelCatalog().size(), models);
  EXPECT_TRUE(log.lines.empty()) << log.lines.front();
}

}  // namespace
