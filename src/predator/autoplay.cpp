#include "predator/autoplay.h"

#include <cmath>
#include <limits>

#include "facts/game_tags.h"
#include "facts/level_table.h"
#include "level/game_playz.h"
#include "level/stored_settings.h"
#include "platform/base/log.h"
#include "platform/input.h"
#include "platform/minimap/minimap_marker.h"
#include "platform/motors/character_motor.h"
#include "platform/motors/ground_mover.h"
#include "platform/npc/npc_controller.h"
#include "platform/physics/collider.h"
#include "platform/storage/preferences.h"
#include "predator/player_health.h"

namespace game::predator {
namespace {

constexpr const char* kLevelScene = "GamePlay";
// An enemy ahead within this distance of the line the animal faces is in
// the bite's path.
constexpr float kAimWidth = 0.7f;
// Closer to an enemy than this, walk.
constexpr float kWalkNearEnemy = 10;
// Radius of the animal's sharpest turn at walking speed, with a margin
// (ground_mover.h: the turn rate grows with the angle left to turn).
constexpr float kTurnCircle = 1.0f;

/// The stick that steers `animal` toward the flat offset `to`.
engine::Vec2 steeringStick(const engine::World& world, const engine::GameObject& animal, engine::Vec3 to, bool run) {
  if (engine::length(to) < 1e-3f) return {};
  auto* motor = animal.getComponent<engine::CharacterMotor>();
  float heading = motor ? motor->steeringFrame() : engine::steeringHeading(world, nullptr);
  // The animal turns on a curve: a quarry inside the turning circle on its
  // side cannot be faced by turning (it would be circled for ever), so the
  // animal goes straight on until it is outside.
  engine::Vec3 forward = animal.transform().forward();
  forward.y = 0;
  engine::Vec3 right{forward.z, 0, -forward.x};
  float radius = kTurnCircle * (run && motor ? motor->runSpeed / motor->walkSpeed : 1.0f);
  engine::Vec3 centre = right * ((engine::dot(to, right) >= 0 ? 1.0f : -1.0f) * radius);
  engine::Vec3 wish = engine::length(to - centre) < radius ? forward : to;
  // The motor turns the stick by its steering frame; turn the wish back.
  engine::Vec3 stick = engine::Quat::angleAxis(-heading, engine::Vec3::up()) * engine::normalize(wish);
  // Straight sideways from rest would stop the animal to turn on the spot,
  // where the enemies reach it: lean the stick forward to keep it moving.
  float forwardShare = engine::kSpotTurnForwardShare * 1.2f * std::fabs(stick.x);
  bool standing = motor && std::hypot(motor->velocity().x, motor->velocity().z) < 0.1f;
  if (standing && std::fabs(stick.z) <= forwardShare) stick = engine::normalize(engine::Vec3{stick.x, 0, forwardShare});
  return {stick.x, stick.z};
}

float planarDistance(engine::Vec3 a, engine::Vec3 b) { return engine::length(engine::Vec3{a.x - b.x, 0, a.z - b.z}); }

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
  const bool peopleCount = game::level_table::peopleCountIn(level.indexLevel);
  const bool canFight = level.AttackBtn && level.AttackBtn->activeSelf();
  std::vector<Kind> kinds;
  if (hungry) {
    kinds = {{game::tags::Respawn, false, &alive}, {game::tags::Noscore, false, &alive}};
  } else {
    if (peopleCount) kinds.push_back({game::tags::Respawn, false, &alive});
    kinds.push_back({game::tags::JetSki, false, &intact});
    kinds.push_back({game::tags::Bike, false, &intact});
    if (canFight) {
      kinds.push_back({game::tags::Wolf, true, &alive});
      kinds.push_back({game::tags::Enemy, true, &alive});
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
      engine::PreferenceStore& prefs = w.prefs();
      using game::stored_settings::CurrentLevel;
      if (game::stored_settings::read(prefs, CurrentLevel) < 1) game::stored_settings::write(prefs, CurrentLevel, 1);
      engine::log("autoplay: opening level " + std::to_string(game::stored_settings::read(prefs, CurrentLevel)));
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
  PlayerHealth* health = playerHealthOf(level);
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
  // Near an enemy it walks: walking turns on a tighter curve, so the enemy
  // can be faced before it bites.
  move.run = !quarry.enemy || gap > kWalkNearEnemy;
  move.stick = steeringStick(world, *animal, to, move.run);
  if (!quarry.enemy) return move;
  engine::Vec3 facing = animal->transform().forward();
  facing.y = 0;
  facing = engine::normalize(facing);
  engine::Vec3 across{facing.z, 0, -facing.x};
  bool aimed = gap < 1e-3f || (engine::dot(facing, to) > 0 && std::fabs(engine::dot(across, to)) <= kAimWidth);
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
  if (move.run)
    in.pressButton("Run");
  else
    in.releaseButton("Run");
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
  // Two catches in one frame still tell each value the counter passed.
  while (level.countEnemies < reportedGoal_) engine::log("autoplay: goal " + std::to_string(--reportedGoal_));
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

}  // namespace game::predator
