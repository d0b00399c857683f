#include "predator/player_health.h"

#include <random>

#include "cosmetic/event_feedback.h"
#include "platform/motors/character_motor.h"
#include "platform/reflection.h"
#include "platform/world.h"
#include "predator/animal_parts.h"

void PlayerHealth::reflect(engine::TypeBuilder<PlayerHealth>& t) {
  t.field("LowHpInstruction", &PlayerHealth::LowHpInstruction)
      .field("startingHealth", &PlayerHealth::startingHealth)
      .field("currentHealth", &PlayerHealth::currentHealth)
      .field("healthBar", &PlayerHealth::healthBar)
      .field("healthRegen", &PlayerHealth::healthRegen)
      .field("useHitSounds", &PlayerHealth::useHitSounds)
      .field("destroyPlayerOnDeath", &PlayerHealth::destroyPlayerOnDeath)
      .field("hitSoundSize", &PlayerHealth::hitSoundSize)
      .field("hitSounds", &PlayerHealth::hitSounds)
      .field("foldOutListHit", &PlayerHealth::foldOutListHit)
      .field("DeathBody", &PlayerHealth::DeathBody)
      .field("isDead", &PlayerHealth::isDead)
      .field("audioSource", &PlayerHealth::audioSource)
      .field("timer", &PlayerHealth::timer)
      .field("GP", &PlayerHealth::GP)
      .operation("DamagePlayer", &PlayerHealth::DamagePlayer);
}

void PlayerHealth::start() {
  currentHealth = startingHealth;
  if (!healthBar)
    if (engine::GameObject* bar = world().find("HealthBar"))
      healthBar = engine::Ref<engine::Image>(bar->getComponent<engine::Image>());
  showBar();
  GP = engine::Ref<GamePlayz>(world().findObjectOfType<GamePlayz>());
  audioSource = engine::Ref<engine::AudioSource>(getComponent<engine::AudioSource>());
}

void PlayerHealth::revive(float points) {
  currentHealth = points;
  isDead = false;
  if (auto* motor = getComponent<engine::CharacterMotor>()) motor->controlEnabled = true;
}

bool animalIsDead(const engine::GameObject& part) {
  const PlayerHealth* health = part.getComponentInParent<PlayerHealth>();
  return health && health->isDead;
}

PlayerHealth* playerHealthOf(const GamePlayz& level) {
  // An empty list, an empty first slot and an animal without this component all end in null.
  engine::GameObject* first = level.players.empty() ? nullptr : level.players[0].get();
  return first ? first->getComponent<PlayerHealth>() : nullptr;
}

void PlayerHealth::update() {
  float dt = world().time().deltaTime;
  drain(dt);
  regenerate(dt);
  showBar();
  // A dead animal lies where it fell, whatever keys, stick or pad say (an
  // attack that ends meanwhile hands the steering back: take it again).
  if (isDead)
    if (auto* motor = getComponent<engine::CharacterMotor>()) motor->controlEnabled = false;
  if (currentHealth <= 0 && !isDead) {
    die();
    if (!GP) return;
    GP->LevelFailed();
    if (GP->mobileInput) GP->mobileInput->setActive(false);
    if (GP->map) GP->map->setEnabled(false);
  }
}

void PlayerHealth::drain(float dt) {
  // The attack button is hidden in the levels where the animal cannot fight
  // back; there it starves slowly instead.
  if (GP && GP->AttackBtn && !GP->AttackBtn->activeSelf()) currentHealth -= dt;
}

void PlayerHealth::regenerate(float dt) {
  // Progress also builds at full health, so the first point after a hit can come in the very next
  // frame. At the default 1.5 a further point takes about 0.67 s.
  timer += dt * healthRegen;
  if (timer >= 1 && currentHealth < startingHealth && !isDead) {
    currentHealth += 1;
    timer = 0;
  }
}

void PlayerHealth::showBar() {
  // A maximum of 0 would divide by zero, so the bar is left as it is; 25 of 100 fills a quarter.
  if (healthBar && startingHealth != 0) healthBar->setFillAmount(currentHealth / startingHealth);
}

void PlayerHealth::die() {
  isDead = true;
  if (auto* animator = game::predator::animalAnimator(gameObject())) {
    // Cleared so that the next revive raises it again and the animal stands up.
    animator->setBool("Revive", false);
    animator->setTrigger("Dead");
  }
  if (GP) GP->TagPlayer();
}

void PlayerHealth::DamagePlayer(float damageTaken) {
  if (isDead) return;
  currentHealth -= damageTaken;
  EventFeedback::announce(world(), GameEvent::Hurt);
  if (useHitSounds && audioSource && !hitSounds.empty()) {
    // A stream of its own, so hit sounds do not shift the rolls of the attack's damage.
    static std::minstd_rand pick(20261223);
    audioSource->playOneShot(hitSounds[std::uniform_int_distribution<size_t>(0, hitSounds.size() - 1)(pick)]);
  }
  if (currentHealth > 0) return;
  die();
  // Killed after the level was won: the animal shows its death, but the
  // level is not lost.
  if (!GP || (GP->WinLevelUp && GP->WinLevelUp->activeSelf())) return;
  GP->LevelFailed();
  if (GP->map) GP->map->setEnabled(false);
  if (GP->mobileInput) GP->mobileInput->setActive(false);
}
