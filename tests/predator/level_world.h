#pragma once
// The shipped "GamePlay" scene opened at a chosen level, with the preference
// store in memory, a data directory of its own, fresh advert services and a
// log capture per test; and the moves a test makes in it.
#include <gtest/gtest.h>

#include <string>

#include "level/game_playz.h"
#include "platform/navigation/nav_agent.h"
#include "platform/physics/collider.h"
#include "predator/autoplay.h"
#include "predator/player_health.h"
#include "support/found.h"
#include "support/shipped_world.h"
#include "support/status_checks.h"

class LevelWorld : public ShippedWorld {
 public:
  LevelWorld() { EXPECT_TRUE(succeeded(loaded)); }

  /// Opens level `number` and runs its first frame; with `autoplay` the
  /// autoplay is installed first, as the command line does.
  GamePlayz& open(int number, bool autoplay = false) {
    EXPECT_TRUE(succeeded(w.prefs().setInt("CurrentLevel", number)));
    if (autoplay) game::predator::installAutoplay(w);
    EXPECT_TRUE(succeeded(w.loadSceneNow("GamePlay")));
    w.runFrame();
    gp = GamePlayz::ins.get();
    return found(gp, "level controller (GamePlayz) in GamePlay");
  }

  engine::GameObject& object(const std::string& path) { return found(w.findByPath(path), "object " + path); }
  bool active(const std::string& path) { return object(path).activeSelf(); }
  engine::GameObject& predator() { return *gp->players[0]; }
  PlayerHealth& health() { return *playerHealthOf(*gp); }

  /// Puts `prey` in the middle of the animal's catch zone; the contact comes
  /// with the next physics step.
  void bringIntoCatchZone(engine::GameObject& prey) {
    engine::GameObject& zone = object("Predator/CatchZone");
    auto* sphere = zone.getComponent<engine::SphereCollider>();
    engine::Vec3 centre = zone.transform().transformPoint(sphere->center);
    centre.y = prey.transform().position().y;
    placeAt(prey, centre);
  }
  /// Puts `actor` at `at`, through its navigation agent when it walks with one.
  void placeAt(engine::GameObject& actor, engine::Vec3 at) {
    if (auto* agent = actor.getComponent<engine::NavMeshAgent>()) agent->warp(at);
    actor.transform().setPosition(at);
  }
  /// Runs frames until game time `t`.
  void runUntil(double t) {
    while (w.time().time < t - 1e-9) w.runFrame();
  }

  GamePlayz* gp = nullptr;
};
