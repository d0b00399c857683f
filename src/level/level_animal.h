#pragma once
// The animal as the level controller sees it. GamePlayz sets up and revives
// element 0 of its `players` through these two, and the animal's own
// components (src/predator) implement them: the level builds on this
// surface, not on the animal's code. Found with getComponent.

/// The animal's health pool.
class AnimalHealth {
 public:
  virtual ~AnimalHealth() = default;
  virtual float health() const = 0;
  /// The health the animal starts with.
  virtual float fullHealth() const = 0;
  /// Alive again with `points` of health.
  virtual void revive(float points) = 0;
};

/// The animal's attack.
class AnimalAttack {
 public:
  virtual ~AnimalAttack() = default;
  /// From now on an attack holds the animal still while it bites.
  virtual void holdStillWhileAttacking() = 0;
};
