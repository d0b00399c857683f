#include "predator/player_attack.h"

#include <random>

#include "cosmetic/event_feedback.h"
#include "platform/input.h"
#include "platform/motors/character_motor.h"
#include "platform/reflection.h"
#include "platform/world.h"
#include "predator/animal_parts.h"
#include "predator/player_health.h"

engine::Ref<PlayerAttack> PlayerAttack::ins;

namespace {
// Together with the follow-through an attack lasts 0.9 s; with attackTime 1 the next can start
// about 1.9 s after the last one began.
constexpr float kWindUpSeconds = 0.4f;
constexpr float kFollowThroughSeconds = 0.5f;
constexpr float kLockMarginSeconds = 0.25f;
// Above the default attackTime, so the first attack is there at once.
constexpr float kInitialCooldown = 2.0f;

// One stream for the game's dice; seeded so runs repeat.
std::minstd_rand& dice() {
  static std::minstd_rand stream(5);
  return stream;
}
}  // namespace

void PlayerAttack::reflect(engine::TypeBuilder<PlayerAttack>& t) {
  t.field("attackPoint", &PlayerAttack::attackPoint)
      .field("attackTemplate", &PlayerAttack::attackTemplate)
      .field("bloodEffect", &PlayerAttack::bloodEffect)
      .field("useBloodEffect", &PlayerAttack::useBloodEffect)
      .field("useHitEffect", &PlayerAttack::useHitEffect)
      .field("hitOtherEffect", &PlayerAttack::hitOtherEffect)
      .field("attackType", &PlayerAttack::attackType)
      .field("attackDistance", &PlayerAttack::attackDistance)
      .field("attackDelay", &PlayerAttack::attackDelay)
      .field("isStopToAttack", &PlayerAttack::isStopToAttack)
      .field("attackTime", &PlayerAttack::attackTime)
      .field("calculatedHit", &PlayerAttack::calculatedHit)
      .field("attackTimer", &PlayerAttack::attackTimer)
      .field("audioSource", &PlayerAttack::audioSource)
      .field("audioDisabled", &PlayerAttack::audioDisabled)
      .field("attackSoundTimer", &PlayerAttack::attackSoundTimer)
      .field("useAttackSound", &PlayerAttack::useAttackSound)
      .field("attackSounds", &PlayerAttack::attackSounds)
      .field("useImpactSounds", &PlayerAttack::useImpactSounds)
      .field("useImpactOtherSounds", &PlayerAttack::useImpactOtherSounds)
      .field("damageMultiplier", &PlayerAttack::damageMultiplier)
      .field("timer", &PlayerAttack::timer)
      .field("attackSoundSize", &PlayerAttack::attackSoundSize)
      .field("foldOutListAttack", &PlayerAttack::foldOutListAttack)
      .field("impactSoundSize", &PlayerAttack::impactSoundSize)
      .field("impactSounds", &PlayerAttack::impactSounds)
      .field("foldOutList", &PlayerAttack::foldOutList)
      .field("impactOtherSoundSize", &PlayerAttack::impactOtherSoundSize)
      .field("impactOtherSounds", &PlayerAttack::impactOtherSounds)
      .field("foldOutListOther", &PlayerAttack::foldOutListOther)
      .field("HitTags", &PlayerAttack::HitTags)
      .field("MinDamage", &PlayerAttack::MinDamage)
      .field("MaxDamage", &PlayerAttack::MaxDamage);
}

void PlayerAttack::awake() { ins = engine::Ref<PlayerAttack>(this); }

void PlayerAttack::start() {
  audioSource = engine::Ref<engine::AudioSource>(getComponent<engine::AudioSource>());
  if (!audioSource) audioDisabled = true;
  attackTimer = kInitialCooldown;
}

void PlayerAttack::fixedUpdate() {
  if (!calculatedHit) attackTimer += world().time().fixedDeltaTime;
  // A dead animal does not bite, whichever control asks (K, the pad, the button).
  if (world().input().keyDown("K") && attackTimer >= attackTime && !calculatedHit && !animalIsDead(gameObject())) {
    calculatedHit = true;
    if (isStopToAttack) startSequence(lockMovementWhileAttack(attackTime));
    startSequence(spawnAttackTemplate(0));
    attackTimer = 0;
  }
}

engine::Sequence PlayerAttack::lockMovementWhileAttack(float dur) {
  auto* motor = getComponent<engine::CharacterMotor>();
  if (motor) motor->controlEnabled = false;
  // Counted from the start of the attack: 1.25 s with attackTime 1. Attack plus cooldown take 0.9
  // s + attackTime, so the lock ends before the next attack can begin.
  co_await engine::wait(dur + kLockMarginSeconds);
  // Looked up again, because the motor may have been removed during the wait.
  if ((motor = getComponent<engine::CharacterMotor>())) motor->controlEnabled = true;
}

engine::Sequence PlayerAttack::spawnAttackTemplate(float) {
  if (auto* animator = game::predator::animalAnimator(gameObject())) animator->setBool("Attack", true);
  co_await engine::wait(kWindUpSeconds);
  engine::ObjectRef bite;
  if (attackTemplate && !animalIsDead(gameObject())) {  // no bite from an animal that died winding up
    engine::Transform& from = attackPoint ? attackPoint->transform() : transform();
    bite = engine::ObjectRef(world().instantiate(*attackTemplate.get(), from.position(), from.rotation()));
  }
  co_await engine::wait(kFollowThroughSeconds);
  // A bite that struck removed itself (and was announced as a hit); one
  // still flying has met nothing.
  if (bite) EventFeedback::announce(world(), GameEvent::BiteMiss);
  if (auto* animator = game::predator::animalAnimator(gameObject())) animator->setBool("Attack", false);
  if (useAttackSound && audioSource && !attackSounds.empty()) {
    std::uniform_int_distribution<size_t> pick(0, attackSounds.size() - 1);
    audioSource->playOneShot(attackSounds[pick(dice())]);
    attackSoundTimer = 0;
  }
  calculatedHit = false;
}

int PlayerAttack::rollDamage() {
  // An empty or reversed range gives MinDamage, as the distribution requires a lower bound no
  // greater than the upper. The defaults 25 and 50 yield 25 to 49.
  if (MaxDamage <= MinDamage) return MinDamage;
  return std::uniform_int_distribution<int>(MinDamage, MaxDamage - 1)(dice());
}
