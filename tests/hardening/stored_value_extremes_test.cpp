// Every stored preference at the extremes the game may read back from a
// damaged or hand-edited store: every scene must still start and run. The
// sanitizer build (with the library's bounds assertions) turns an index
// outside a table into a failure here.
#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>

#include "level/stored_settings.h"
#include "platform/ad_services/ads.h"
#include "platform/base/log.h"
#include "platform/resources.h"
#include "platform/services/app_services.h"
#include "platform/services/services.h"
#include "platform/storage/preferences.h"
#include "platform/world.h"
#include "support/status_checks.h"
#include "support/temp_dir.h"

using namespace engine;

namespace {

const std::optional<int> kExtremes[] = {std::nullopt, 0, -1, INT_MIN, INT_MAX};

std::string describe(std::optional<int> v) { return v ? std::to_string(*v) : "absent"; }

// Loads every scene of the shipped build list in turn and runs two game
// seconds of each; true when all of them loaded.
void runEveryScene(const std::string& key, std::optional<int> value) {
  TempDir dir;
  World w;
  w.services().app().setDataDir(dir.path());
  if (value) {
    EXPECT_TRUE(succeeded(w.prefs().setInt(key, *value)));
  }
  ASSERT_TRUE(succeeded(w.loadBuildList(std::string(PREDATOR_ASSET_DIR "/scenes/build.json"))));
  EXPECT_TRUE(succeeded(w.resources().loadFile(std::string(PREDATOR_ASSET_DIR "/resources.json"))));
  for (const auto& scene : w.buildList().scenes) {
    SCOPED_TRACE(key + " = " + describe(value) + " in " + scene.name);
    ASSERT_TRUE(succeeded(w.loadSceneNow(scene.name)));
    w.runFor(0.5);
    EXPECT_GT(w.objectCount(), 0u);
  }
}

}  // namespace

class StoredValueExtremes : public ::testing::TestWithParam<std::string> {};

TEST_P(StoredValueExtremes, EverySceneStartsAndRunsWithAnyStoredValue) {
  setLogToStderr(false);
  for (auto value : kExtremes) runEveryScene(GetParam(), value);
  setLogToStderr(true);
}

static std::vector<std::string> everyKey() {
  std::vector<std::string> keys;
  for (const auto& setting : game::stored_settings::kStoredSettings) keys.emplace_back(setting.key);
  keys.push_back(game::stored_settings::unlockedPlayerKey(1));
  return keys;
}

INSTANTIATE_TEST_SUITE_P(EveryKey, StoredValueExtremes, ::testing::ValuesIn(everyKey()),
                         [](const auto& info) { return info.param; });
