// Winnable by hand: a "player" that only presses the window's keys, at human
// rates (a decision every 0.15 s, attack taps a tenth of a second long), and
// looks at the world as the screen shows it, wins a catching level, an attack
// level and the last level.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "platform/cameras/camera_math.h"
#include "platform/motors/character_motor.h"
#include "platform/npc/npc_controller.h"
#include "predator/autoplay.h"
#include "predator/player_health.h"
#include "scripted/simple_trigger_handler.h"
#include "support/found.h"
#include "support/played_level.h"

namespace {

using engine::Vec3;

constexpr double kReactionSeconds = 0.15;
constexpr double kTapSeconds = 0.1;

/// The keys a player would hold to head for `to` (relative to the animal),
/// judged against the camera's view as the screen shows it.
std::set<std::string> keysToward(Vec3 to, float cameraHeading, float animalHeading) {
  float bearing = engine::wrapDegrees(std::atan2(to.x, to.z) * engine::kRadToDeg - cameraHeading);
  float fromNose = engine::wrapDegrees(std::atan2(to.x, to.z) * engine::kRadToDeg - animalHeading);
  float gap = std::sqrt(to.x * to.x + to.z * to.z);
  // Close and off to the side or behind: run on first, then come round
  // (nothing turns on the spot).
  if ((gap < 5 && std::fabs(fromNose) > 100) || (gap < 3 && std::fabs(fromNose) > 45)) return {"W"};
  // The nearest of the eight directions the keys give.
  static const std::set<std::string> kOctants[] = {{"W"}, {"W", "D"}, {"D"}, {"S", "D"},
                                                   {"S"}, {"S", "A"}, {"A"}, {"W", "A"}};
  int octant = int(std::lround(bearing / 45.0f)) & 7;
  std::set<std::string> keys = kOctants[octant];
  return keys;
}

class HandPlayer {
 public:
  explicit HandPlayer(PlayedLevel& level) : level_(level) {}

  /// Plays until the success panel shows, the animal dies or `seconds` pass.
  bool play(double seconds) {
    GamePlayz& gp = found(GamePlayz::ins.get(), "level controller (GamePlayz)");
    const double end = level_.w.time().time + seconds;
    while (level_.w.time().time < end) {
      if (gp.WinLevelUp->activeSelf()) return true;
      if (playerHealthOf(gp)->isDead) return false;
      decide(gp);
      for (int f = 0; f < int(kReactionSeconds * 60); ++f) {
        level_.frame();
        if (attacking_ && level_.w.time().time >= tapEnds_) {
          level_.keys.keyUp("K");
          attacking_ = false;
        }
      }
    }
    return gp.WinLevelUp->activeSelf();
  }

 private:
  void decide(GamePlayz& gp) {
    engine::GameObject& animal = *gp.CurrentPlayer;
    Vec3 here = animal.transform().position();
    bool hungry = playerHealthOf(gp)->currentHealth < 60;
    game::predator::Quarry quarry = game::predator::chooseQuarry(level_.w, gp, here, hungry);
    if (!quarry.object && hungry) quarry = game::predator::chooseQuarry(level_.w, gp, here, false);
    std::set<std::string> keys;
    bool run = false;
    const float heading = engine::headingOf(animal.transform());
    Vec3 nose = animal.transform().forward();
    Vec3 across{nose.z, 0, -nose.x};
    auto offNose = [&](Vec3 to) {
      return std::fabs(engine::wrapDegrees(std::atan2(to.x, to.z) * engine::kRadToDeg - heading));
    };
    // What the player sees of the fight: any enemy in the bite's line is
    // bitten; one at the flank or behind, close, is run from first.
    bool inLine = false, cornered = false;
    for (const char* tag : {"Wolf", "Enemy"})
      for (engine::GameObject* e : level_.w.findGameObjectsWithTag(tag)) {
        auto* npc = e->getComponent<engine::NpcController>();
        if (!npc || npc->hasDied() || !(gp.AttackBtn && gp.AttackBtn->activeSelf())) continue;
        Vec3 to = e->transform().position() - here;
        to.y = 0;
        float gap = engine::length(to);
        inLine = inLine || (gap < 10 && engine::dot(nose, to) > 0 && std::fabs(engine::dot(across, to)) < 1.0f);
        cornered = cornered || (gap < 2.5f && offNose(to) > 45);
      }
    if (inLine && !attacking_) {
      level_.keys.keyDown("K");
      attacking_ = true;
      tapEnds_ = level_.w.time().time + kTapSeconds;
    }
    if (cornered) {
      keys = {"W"};
      run = true;
    } else if (quarry.object) {
      Vec3 to = quarry.object->transform().position() - here;
      to.y = 0;
      float gap = engine::length(to);
      keys = keysToward(to, engine::steeringHeading(level_.w, nullptr), heading);
      bool escaping = keys.size() == 1 && keys.contains("W") && offNose(to) > 45 && gap < 5;
      // Walking turns tighter near a fight; running gets away from one behind.
      run = !quarry.enemy || gap > 10 || escaping;
    }
    if (run != running_) {
      level_.tap("R");
      running_ = run;
    }
    for (const std::string& k : held_)
      if (!keys.contains(k)) level_.keys.keyUp(k);
    for (const std::string& k : keys) level_.keys.keyDown(k);
    held_ = keys;
  }

  PlayedLevel& level_;
  std::set<std::string> held_;
  bool running_ = false, attacking_ = false;
  double tapEnds_ = 0;
};

class WinnableByHand : public ::testing::TestWithParam<int> {};

TEST_P(WinnableByHand, ThePlayersKeysAloneWinTheLevel) {
  PlayedLevel level(LevelKind::FirstFlow, GetParam());
  ASSERT_NE(GamePlayz::ins.get(), nullptr);
  HandPlayer player(level);
  EXPECT_TRUE(player.play(180)) << "level " << GetParam() << " not won by hand; goal counter at "
                                << GamePlayz::ins->countEnemies;
}

INSTANTIATE_TEST_SUITE_P(Levels, WinnableByHand, ::testing::Values(1, 3, 20),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

// The scripted levels, played with the keys alone: the player heads for the
// level's next task (its first live trigger that is not the sea), stands in
// it while a gauge fills, and runs everywhere.
class ScriptedByHand : public ::testing::TestWithParam<int> {};

TEST_P(ScriptedByHand, ThePlayersKeysAloneWinTheLevel) {
  PlayedLevel level(LevelKind::Scripted, GetParam());
  engine::GameObject* levelObject = level.w.findByPath("Levels/Level" + std::to_string(GetParam()));
  engine::GameObject* complete = level.w.findByPath("HUD/Complete");
  ASSERT_TRUE(levelObject && complete && level.animal());
  level.tap("R");
  std::set<std::string> held;
  const double end = level.w.time().time + 150;
  while (!complete->activeSelf() && level.w.time().time < end) {
    engine::GameObject* target = nullptr;
    for (auto* t : levelObject->getComponentsInChildren<SimpleTriggerHandler>())
      if (t->gameObject().name() != "SeaHazard") {
        target = &t->gameObject();
        break;
      }
    std::set<std::string> keys;
    if (target) {
      engine::Transform& body = level.animal()->transform();
      Vec3 to = target->transform().position() - body.position();
      to.y = 0;
      if (engine::length(to) > 1.0f)
        keys = keysToward(to, engine::steeringHeading(level.w, nullptr), engine::headingOf(body));
    }
    for (const std::string& k : held)
      if (!keys.contains(k)) level.keys.keyUp(k);
    for (const std::string& k : keys) level.keys.keyDown(k);
    held = keys;
    level.play(kReactionSeconds);
  }
  EXPECT_TRUE(complete->activeSelf()) << "scripted level " << GetParam() << " not won by hand";
}

INSTANTIATE_TEST_SUITE_P(Levels, ScriptedByHand, ::testing::Range(0, 6),
                         [](const auto& info) { return "Scripted" + std::to_string(info.param); });

}  // namespace
