#pragma once
// The autoplay: plays a level of "GamePlay" by itself, for headless demos,
// scripts (predator --headless --autoplay --script ...) and tests.
//
//   Quarry    the nearest prey that counts in this level: "Respawn" people
//             where people count, jet-skis and bikes not yet wrecked, and
//             "Wolf"/"Enemy" agents where the attack button is shown; when
//             health runs low, the nearest person to eat instead (eating heals)
//   Steering  the movement stick, relative to the camera the animal's motor
//             steers by, with the run button held but near an enemy
//   Attack    the attack key, tapped while an enemy is close and in front
//   Rest      once the counter reaches 0, and while the animal is dead
//   Report    "autoplay: level N goal G" at the start, "autoplay: goal G"
//             each time the counter falls, "autoplay: level N won" once the
//             success panel shows
// It feeds input from its physics-step hook: it lives on a surviving object
// made before the level's components, so the attack poll of the same step
// already sees the key. Outside "GamePlay" its only move, once, is to open
// the stored level (level 1 when none is stored).
#include <string>

#include "platform/component.h"
#include "platform/world.h"

class GamePlayz;

namespace game::predator {

/// A prey chosen by the autoplay.
struct Quarry {
  engine::GameObject* object = nullptr;
  /// An enemy agent, to be attacked rather than touched.
  bool enemy = false;
};

/// The nearest prey from `from` that lowers the goal counter of `level`'s
/// current level; `hungry` picks the nearest living person instead.
Quarry chooseQuarry(const engine::World& world, const GamePlayz& level, engine::Vec3 from, bool hungry);

/// The autoplay's tuning (see Autoplay's fields).
inline constexpr float kAutoplayHungerThreshold = 45, kAutoplayAttackRange = 9;

/// One physics step's decision of the autoplay.
struct AutoplayMove {
  /// False when there is nothing to hunt (won, dead, no prey): rest.
  bool hunting = false;
  /// The movement stick, x right and y forward, at most 1 long.
  engine::Vec2 stick{};
  /// Hold run (it walks near an enemy, to turn on a tighter curve).
  bool run = false;
  /// Tap attack now.
  bool attack = false;
};

/// What the autoplay does in `level` now. The autoplay feeds it to the input
/// directly; the browser test plays it through the on-screen controls.
AutoplayMove autoplayMove(const engine::World& world, const GamePlayz& level, float hungerThreshold, float attackRange);

class Autoplay : public engine::Component {
 public:
  /// Health below which the autoplay goes eating.
  float hungerThreshold = kAutoplayHungerThreshold;
  /// Distance within which an enemy in front is attacked.
  float attackRange = kAutoplayAttackRange;

  void fixedUpdate() override;
  void update() override;

 private:
  void play(GamePlayz& level);
  void idle();
  void tapAttack();
  void report(GamePlayz& level);

  bool openedLevel_ = false;
  bool attacking_ = false;
  engine::Ref<engine::Component> reportedLevel_;
  int reportedGoal_ = 0;
  bool reportedWin_ = false;
};

/// Puts the autoplay into `world` on a surviving object named "Autoplay".
Autoplay& installAutoplay(engine::World& world);

}  // namespace game::predator
