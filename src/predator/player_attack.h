#pragma once
// PlayerAttack: turns the attack key (the on-screen attack button presses K)
// into a timed attack in the levels that offer the button.
//
//   Poll      every physics step: the cooldown runs while no attack is in
//             progress; K with the cooldown spent starts one
//   Attack    "Attack" on, 0.4 s wind-up, the attack object is released at
//             attackPoint, 0.5 s later "Attack" off and the attack sound
//   Lock      with isStopToAttack the animal cannot be steered for
//             attackTime + 0.25 s
// Attack objects (ApplyDamage) read HitTags and the damage range from `ins`.
#include <string>
#include <vector>

#include "platform/audio.h"
#include "platform/component.h"
#include "platform/reflection_types.h"
#include "level/level_animal.h"

class PlayerAttack : public engine::Component, public AnimalAttack {
 public:
  static void reflect(engine::TypeBuilder<PlayerAttack>& t);

  /// The most recently created attack component.
  static engine::Ref<PlayerAttack> ins;

  /// Where the attack object is released (position and rotation).
  engine::ObjectRef attackPoint;
  /// The attack object; carries ApplyDamage.
  engine::TemplateRef attackTemplate;
  engine::TemplateRef bloodEffect;
  bool useBloodEffect = false;
  bool useHitEffect = false;
  engine::TemplateRef hitOtherEffect;
  int attackType = 0;
  float attackDistance = 4;
  float attackDelay = 0.7f;
  /// Lock movement while attacking; the level controller sets it in attack
  /// levels (holdStillWhileAttacking).
  bool isStopToAttack = true;
  /// Cooldown between the end of one attack and the next; base of the lock.
  float attackTime = 1.0f;
  /// An attack is in progress.
  bool calculatedHit = false;
  /// Cooldown progress, seconds.
  float attackTimer = 0;
  engine::Ref<engine::AudioSource> audioSource;
  bool audioDisabled = false;
  float attackSoundTimer = 0;
  bool useAttackSound = false;
  std::vector<engine::AudioClipRef> attackSounds;
  bool useImpactSounds = true;
  bool useImpactOtherSounds = true;
  float damageMultiplier = 0;
  float timer = 0;
  int attackSoundSize = 0;
  std::vector<bool> foldOutListAttack;
  int impactSoundSize = 0;
  std::vector<engine::AudioClipRef> impactSounds;
  std::vector<bool> foldOutList;
  int impactOtherSoundSize = 0;
  std::vector<engine::AudioClipRef> impactOtherSounds;
  std::vector<bool> foldOutListOther;
  /// Tags of the agents an attack object may damage.
  std::vector<std::string> HitTags;
  /// Damage of one hit: from MinDamage up to, not including, MaxDamage.
  int MinDamage = 25;
  int MaxDamage = 50;

  /// The animal cannot be steered for `dur` + 0.25 s.
  engine::Sequence lockMovementWhileAttack(float dur);
  /// Wind-up, release and end of one attack; `delay` is not used.
  engine::Sequence spawnAttackTemplate(float delay);
  /// One hit's damage, drawn from the damage range.
  int rollDamage();

  void awake() override;
  void start() override;
  void fixedUpdate() override;

  // AnimalAttack: the level controller's switch for the lock.
  void holdStillWhileAttacking() override { isStopToAttack = true; }
};
