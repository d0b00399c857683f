#pragma once
// PlayerHealth: the animal's health pool.
//
//   Drain      in levels without the attack button, 1 point per second
//   Regen      healthRegen points of progress per second, one health point
//              per full unit, while below the maximum and alive
//   Bar        fill = currentHealth / startingHealth
//   Damage     DamagePlayer, reached only through the agents' landed attacks
//   Death      at 0 or less: the "Dead" trigger, agents lose the animal, and
//              the level fails unless it was already won. Until a revive the
//              animal cannot be steered, bite or catch (animalIsDead)
#include <string>
#include <vector>

#include "platform/audio.h"
#include "platform/component.h"
#include "platform/reflection_types.h"
#include "platform/components/ui.h"
#include "level/game_playz.h"
#include "level/level_animal.h"

class PlayerHealth : public engine::Component, public AnimalHealth {
 public:
  static void reflect(engine::TypeBuilder<PlayerHealth>& t);

  engine::ObjectRef LowHpInstruction;
  /// Maximum and starting health.
  float startingHealth = 100;
  /// Current health; not clamped.
  float currentHealth = 100;
  /// The fill bar; the object named "HealthBar" when unset.
  engine::Ref<engine::Image> healthBar;
  /// Points of regeneration progress per second.
  float healthRegen = 1.5f;
  bool useHitSounds = false;
  bool destroyPlayerOnDeath = false;
  int hitSoundSize = 0;
  std::vector<engine::AudioClipRef> hitSounds;
  std::vector<bool> foldOutListHit;
  engine::ObjectRef DeathBody;
  /// Set at death; cleared by a revive.
  bool isDead = false;
  /// The animal's own audio source, found before the first frame.
  engine::Ref<engine::AudioSource> audioSource;
  /// Regeneration progress.
  float timer = 0;
  engine::Ref<GamePlayz> GP;

  /// The one way damage reaches the animal; ignored once it is dead.
  void DamagePlayer(float damageTaken);

  void start() override;
  void update() override;

  // AnimalHealth: what the level controller reads and sets.
  float health() const override { return currentHealth; }
  float fullHealth() const override { return startingHealth; }
  void revive(float points) override;

 private:
  void drain(float dt);
  void regenerate(float dt);
  void showBar();
  /// The death steps shared by the frame check and damage: dead flag,
  /// "Dead" trigger, agents drop the animal.
  void die();
};

/// True when `part` (the animal or one of its parts) belongs to a dead animal.
bool animalIsDead(const engine::GameObject& part);

/// The health of the animal `level` plays (element 0 of its `players`), or null.
PlayerHealth* playerHealthOf(const GamePlayz& level);
