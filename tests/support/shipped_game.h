#pragma once
// Fixture for tests that play the shipped scenes: the build list, resources
// and game sounds as the runtime loads them at boot, a fresh data directory,
// in-memory preferences, app services and ads, and the log kept quiet.
#include <gtest/gtest.h>

#include <string>

#include "audio/game_clips.h"
#include "platform/components/ui.h"
#include "platform/resources.h"
#include "support/shipped_world.h"
#include "support/status_checks.h"

class ShippedGameTest : public ::testing::Test, public ShippedWorld {
 protected:
  void SetUp() override {
    ASSERT_TRUE(succeeded(loaded));
    ASSERT_TRUE(succeeded(w.resources().loadFile(std::string(PREDATOR_ASSET_DIR "/resources.json"))));
    game::audio::addGameClips(w.audio());  // as the runtime does at boot
  }

  /// Presses a button the way a player can: it must be drawn and interactable.
  void tap(const std::string& path) {
    engine::GameObject* o = w.findByPath(path);
    ASSERT_NE(o, nullptr) << path;
    ASSERT_TRUE(engine::uiVisible(*o)) << path << " is not on screen";
    engine::Button* b = o->getComponent<engine::Button>();
    ASSERT_NE(b, nullptr) << path;
    ASSERT_TRUE(b->click()) << path << " cannot be pressed";
  }
  /// True when the object at `path` exists and is drawn.
  bool onScreen(const std::string& path) {
    engine::GameObject* o = w.findByPath(path);
    return o && engine::uiVisible(*o);
  }
};
