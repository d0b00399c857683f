// Game data that would crash, exhaust or hang the game when loaded with
// --assets: each is refused with a message naming the file and the JSON path.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "level/level_manger.h"
#include "platform/resources.h"
#include "platform/scene_file.h"
#include "platform/services/app_services.h"
#include "platform/storage/preferences.h"
#include "platform/world.h"
#include "platform/world_internal.h"
#include "support/quiet_log.h"
#include "support/status_checks.h"
#include "support/temp_dir.h"

namespace {

using namespace engine;
using ::testing::HasSubstr;

// The path comes back because error messages are matched against it. The file name is fixed, so
// two scenes written to one directory share a path.
std::string writeScene(const TempDir& dir, const std::string& text) {
  const std::string path = dir.file("hostile.json");
  writeTestFile(path, std::vector<uint8_t>(text.begin(), text.end()));
  return path;
}

// Nests 100000 objects against a limit of 256, so a parser that calls itself once per level
// without a limit could run out of stack.
TEST(HostileScenes, DeepChildrenAreRefusedWithTheirPath) {
  std::string text = R"({"objects": [)";
  for (int i = 0; i < 100000; ++i) text += R"({"name": "n", "children": [)";
  for (int i = 0; i < 100000; ++i) text += "]}";
  text += "]}";
  auto outcome = parseSceneFile(text, "deep.json");
  EXPECT_FALSE(outcome);
  const std::string& error = outcome.error();
  EXPECT_THAT(error, HasSubstr("deep.json: /objects/0/children/0/children/0/.../"));
  EXPECT_THAT(error, HasSubstr("nested deeper than 256 levels"));
  // A path for 256 levels at 11 characters per "/children/0" would pass 2800 characters, so this
  // bound holds only if the middle is cut out as "/.../".
  EXPECT_LT(error.size(), 300u);
}

// Opening a FIFO for reading normally blocks until a writer appears, and none does here. A loader
// that opened it that way would hang the test instead of failing it.
TEST(HostileScenes, AFifoInPlaceOfAnAssetFileIsRefusedAtOnce) {
  TempDir dir;
  const std::string fifo = dir.file("scene.json");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  QuietLog log;
  // An error's message is never empty here, so a success fails these too.
  EXPECT_THAT(readSceneFile(fifo).error(),
              HasSubstr(fifo + ": cannot read the scene file (" + fifo + " is not a regular file)"));
  World world;
  EXPECT_THAT(world.loadBuildList(fifo).error(), HasSubstr("not a regular file"));
  ResourceStore resources;
  EXPECT_THAT(resources.loadFile(fifo).error(), HasSubstr("not a regular file"));
}

TEST(HostileScenes, LevelCountsThatWouldExhaustMemoryAreRefused) {
  for (const char* count : {"1000000", "2147483647", "-1"}) {
    SCOPED_TRACE(count);
    const std::string text =
        std::string(R"({"objects": [{"name": "Progress", "components": [{"type": "LevelManger", "TotalLevels": )") +
        count + "}]}]}";
    // The text is valid JSON with a valid scene shape, so parsing has to succeed. The count is
    // refused later, when buildObjects reads the component's fields.
    auto file = parseSceneFile(text, "levels.json");
    ASSERT_TRUE(file);
    World world;
    std::vector<GameObject*> created;
    auto outcome = engine::WorldInternals::buildObjects(world, **file, created);
    EXPECT_FALSE(outcome);
    const std::string& error = outcome.error();
    EXPECT_THAT(
        error,
        HasSubstr(std::string("levels.json: /objects/0/components/0/TotalLevels: expected a count of 0 to 1000, got ") +
                  count));
  }
}

// Building one icon creates a component that asks for two more icons of the same template, so
// unchecked copying would never end.
TEST(HostileScenes, ATemplateThatCopiesItselfIsRefusedOnce) {
  TempDir dir;
  // The icon template holds a progress component that builds icons from the same template.
  const std::string path = writeScene(dir, R"({
    "objects": [{"name": "Progress", "components": [{"type": "LevelManger", "TotalLevels": 2, "icons": true, "IconTemplate": "Icon"}]}],
    "templates": {"Icon": {"name": "Icon", "components": [{"type": "LevelManger", "TotalLevels": 2, "icons": true, "IconTemplate": "Icon"}]}}
  })");
  QuietLog log;
  World world;
  ASSERT_TRUE(succeeded(world.loadSceneFileNow(path)));
  // Loading succeeds and the refusal is looked for in the captured log, after one frame has run.
  // The object count shows that the copying stopped early.
  world.runFrame();
  EXPECT_LT(world.objectCount(), 10u);
  bool refused = false;
  for (const std::string& line : log.capture.lines)
    refused = refused || line.find(path + ": /templates/Icon: the template copies itself") != std::string::npos;
  EXPECT_TRUE(refused);
}

}  // namespace
