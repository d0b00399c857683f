#include "predator/autoplay.h"

#include <limits>

#include "level/game_playz.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/minimap/minimap_marker.h"
#include "platform/motors/character_motor.h"
#include "platform/npc/npc_controller.h"
#include "platform/physics/collider.h"
#include "platform/preferences.h"
#include "platform/runtime.h"
#include "predator/level_rules.h"
#include "predator/player_health.h"

namespace predator {
namespace {

constexpr const char* kLevelScene = "GamePlay";
// Facing within this cosine of an enemy counts as aiming at it.
constexpr float kAimCosine = 0.94f;

float planarDistance(engine::Vec3 a, engine::Vec3 b) {
  return engine::length(engine::Vec3{a.x - b.x, 0, a.z - b.z});
}

bool alive(const engine::GameObject& o) {
  auto* npc = o.getComponent<engine::NpcController>();
  return npc && !npc->hasDied();
}

/// A vehicle still on the map is not yet wrecked.
bool intact(const engine::GameObject& o) {
  auto* marker = o.getComponent<engine::MinimapMarker>();
  return !marker || !marker->removed();
}

struct Kind {
  const char* tag;
  bool enemy;
  bool (*eligible)(const engine::GameObject&);
};

}  // namespace

Quarry chooseQuarry(const engine::World& world, const GamePlayz& level, engine::Vec3 from, bool hungry) {
  const bool peopleCount = peopleCountIn(level.indexLevel);
  const bool canFight = level.AttackBtn && level.AttackBtn->activeSelf();
  std::vector<Kind> kinds;
  if (hungry) {
    kinds = {{"Respawn", false, &alive}, {"Noscore", false, &alive}};
  } else {
    if (peopleCount) kinds.push_back({"Respawn", false, &alive});
    kinds.push_back({"JetSki", false, &intact});
    kinds.push_back({"Bike", false, &intact});
    if (canFight) {
      kinds.push_back({"Wolf", true, &alive});
      kinds.push_back({"Enemy", true, &alive});
    }
  }
  Quarry best;
  float bestDistance = std::numeric_limits<float>::infinity();
  for (const Kind& kind : kinds)
    for (engine::GameObject* o : world.findGameObjectsWithTag(kind.tag)) {
      if (!kind.eligible(*o)) continue;
      float d = planarDistance(o->transform().position(), from);
      if (d < bestDistance) {
        bestDistance = d;
        best = {o, kind.enemy};
      }
    }
  return best;
}

void Autoplay::fixedUpdate() {
  engine::World& w = world();
  if (w.activeSceneName() != kLevelScene) {
    if (!openedLevel_ && !w.sceneLoadPending()) {
      openedLevel_ = true;
      engine::PreferenceStore& prefs = engine::prefs();
      if (prefs.getInt("CurrentLevel", 0) < 1) prefs.setInt("CurrentLevel", 1);
      engine::log("autoplay: opening level " + std::to_string(prefs.getInt("CurrentLevel", 1)));
      w.loadScene(kLevelScene);
    }
    idle();
    return;
  }
  openedLevel_ = true;
  GamePlayz* level = GamePlayz::ins.get();
  if (!level) {
    idle();
    return;
  }
  play(*level);
}

AutoplayMove autoplayMove(const engine::World& world, const GamePlayz& level, float hungerThreshold,
                          float attackRange) {
  AutoplayMove move;
  engine::GameObject* animal = level.CurrentPlayer.get();
  PlayerHealth* health = level.playerHealth();
  // Once the goal is met the level is won two seconds later; nothing more to hunt.
  bool done = level.countEnemies <= 0 || (level.WinLevelUp && level.WinLevelUp->activeSelf());
  if (!animal || !animal->activeInHierarchy() || done || (health && health->isDead)) return move;
  engine::Vec3 here = animal->transform().position();
  bool hungry = health && health->currentHealth < hungerThreshold;
  Quarry quarry = chooseQuarry(world, level, here, hungry);
  if (!quarry.object && hungry) quarry = chooseQuarry(world, level, here, false);
  if (!quarry.object) return move;
  engine::Vec3 there = quarry.object->transform().position();
  move.hunting = true;
  engine::Vec3 to = there - here;
  to.y = 0;
  float gap = engine::length(to);
  if (gap >= 1e-3f) {
    auto* motor = animal->getComponent<engine::CharacterMotor>();
    float heading = engine::steeringHeading(world, motor ? motor->camera.get() : nullptr);
    // The motor turns the stick by the camera heading; turn the wish back.
    engine::Vec3 stick = engine::Quat::angleAxis(-heading, engine::Vec3::up()) * (to / gap);
    move.stick = {stick.x, stick.z};
  }
  if (!quarry.enemy) return move;
  engine::Vec3 facing = animal->transform().forward();
  facing.y = 0;
  bool aimed = gap < 1e-3f || engine::dot(engine::normalize(facing), to / gap) >= kAimCosine;
  move.attack = gap <= attackRange && aimed;
  return move;
}

void Autoplay::play(GamePlayz& level) {
  AutoplayMove move = autoplayMove(world(), level, hungerThreshold, attackRange);
  if (!move.hunting) {
    idle();
    return;
  }
  engine::TouchInput& in = world().input();
  in.setAxis("Horizontal", move.stick.x);
  in.setAxis("Vertical", move.stick.y);
  in.pressButton("Run");
  if (move.attack) tapAttack();
}

void Autoplay::idle() {
  engine::TouchInput& in = world().input();
  in.setAxis("Horizontal", 0);
  in.setAxis("Vertical", 0);
  in.releaseButton("Run");
  if (attacking_) {
    in.releaseKey("K");
    attacking_ = false;
  }
}

void Autoplay::tapAttack() {
  // A fresh press every step: the attack poll only reacts to a key going
  // down, and its own cooldown keeps the pace.
  engine::TouchInput& in = world().input();
  in.releaseKey("K");
  in.pressKey("K");
  attacking_ = true;
}

void Autoplay::update() {
  if (world().activeSceneName() != kLevelScene) return;
  if (GamePlayz* level = GamePlayz::ins.get()) report(*level);
}

void Autoplay::report(GamePlayz& level) {
  engine::Ref<engine::Component> current(&level);
  if (!(reportedLevel_ == current)) {
    // The update phase comes after the level's first-frame set-up, so the goal is in place.
    reportedLevel_ = current;
    reportedGoal_ = level.countEnemies;
    reportedWin_ = false;
    engine::log("autoplay: level " + std::to_string(level.indexLevel) + " goal " + std::to_string(reportedGoal_));
  }
  if (level.countEnemies < reportedGoal_) {
    reportedGoal_ = level.countEnemies;
    engine::log("autoplay: goal " + std::to_string(reportedGoal_));
  }
  if (!reportedWin_ && level.WinLevelUp && level.WinLevelUp->activeSelf()) {
    reportedWin_ = true;
    engine::log("autoplay: level " + std::to_string(level.indexLevel) + " won");
  }
}

Autoplay& installAutoplay(engine::World& world) {
  engine::GameObject& holder = world.createObject("Autoplay");
  world.dontDestroyOnLoad(holder);
  return *holder.addComponent<Autoplay>();
}

namespace {
const bool kAutoplayRegistered = (engine::registerAutoplay([](engine::World& w) { installAutoplay(w); }), true);
}  // namespace

}  // namespace predator
