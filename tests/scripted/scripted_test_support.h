#pragma once
// Shared set-up of the scripted-flow tests: a world on the real build list,
// with a fresh in-memory preference store, app services and ad services.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/ad_services/ads.h"
#include "platform/components/ui.h"
#include "platform/services/services.h"
#include "platform/storage/preferences.h"
#include "platform/world.h"
#include "support/quiet_log.h"
#include "support/status_checks.h"

namespace scripted_test {

inline const std::string kBuildList = std::string(PREDATOR_ASSET_DIR "/scenes/build.json");

class Flow : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(w.loadBuildList(kBuildList)); }

  /// Loads a scene of the build list at once; the test fails when it is bad.
  void load(const std::string& scene) { ASSERT_TRUE(succeeded(w.loadSceneNow(scene))); }
  /// Runs the frames `seconds` take at normal speed; unlike World::runFor it
  /// also ends when the game is frozen at a tiny time scale.
  void advance(double seconds) { w.runFrames(int(std::ceil(seconds * 60 - 1e-6))); }
  /// The object at `path`, active or not; null (and a failure) when missing.
  engine::GameObject* at(const std::string& path) {
    engine::GameObject* o = w.findByPath(path);
    EXPECT_NE(o, nullptr) << "no object " << path;
    return o;
  }
  /// True when the object at `path` is active in the hierarchy.
  bool shown(const std::string& path) {
    engine::GameObject* o = at(path);
    return o && o->activeInHierarchy();
  }
  /// Presses the button at `path` (as a tap would: only when it is live and interactable).
  bool press(const std::string& path) {
    engine::GameObject* o = at(path);
    auto* b = o ? o->getComponent<engine::Button>() : nullptr;
    EXPECT_NE(b, nullptr) << path << " is no button";
    return b && b->click();
  }
  /// The text shown by the Text component at `path`.
  std::string textAt(const std::string& path) {
    engine::GameObject* o = at(path);
    auto* t = o ? o->getComponent<engine::Text>() : nullptr;
    return t ? t->text : "<no text>";
  }
  int pref(const char* key, int def) { return w.prefs().getInt(key, def); }

  QuietLog quiet_;  // first, so the world's teardown is muted too
  engine::World w;
};

}  // namespace scripted_test
