#include "platform/npc/npc_controller.h"

#include <algorithm>
#include <cmath>

#include "platform/animator.h"
#include "platform/npc/npc_projectile.h"
#include "platform/world.h"

namespace engine {

PREDATOR_COMPONENT(NpcController);

namespace {

// Targets are looked for a few times a second, not every frame: a scene holds
// hundreds of agents and each look is a walk over the scene.
constexpr double kLookInterval = 0.25;
// A bite shows on the Animator for this long.
constexpr float kAttackPulseSeconds = 0.3f;

NpcController::AttackLandedHook& attackLandedHook() {
  static NpcController::AttackLandedHook hook;
  return hook;
}
NpcController::DeathHook& deathHook() {
  static NpcController::DeathHook hook;
  return hook;
}

Vec3 flat(Vec3 v) { return {v.x, 0, v.z}; }

}  // namespace

void NpcController::reflect(TypeBuilder<NpcController>& t) {
  t.field("faction", &NpcController::faction)
      .field("maxHealth", &NpcController::maxHealth)
      .field("health", &NpcController::health)
      .field("targetTag", &NpcController::targetTag)
      .field("wanderRadius", &NpcController::wanderRadius)
      .field("wanderSpeed", &NpcController::wanderSpeed)
      .field("wanderPause", &NpcController::wanderPause)
      .field("noticeRadius", &NpcController::noticeRadius)
      .field("fleeSpeed", &NpcController::fleeSpeed)
      .field("fleeDistance", &NpcController::fleeDistance)
      .field("sightRadius", &NpcController::sightRadius)
      .field("chaseSpeed", &NpcController::chaseSpeed)
      .field("attackReach", &NpcController::attackReach)
      .field("attackCooldown", &NpcController::attackCooldown)
      .field("useProjectile", &NpcController::useProjectile)
      .field("projectileTemplate", &NpcController::projectileTemplate)
      .field("projectileOrigin", &NpcController::projectileOrigin)
      .field("projectileSpeed", &NpcController::projectileSpeed)
      .field("projectileRange", &NpcController::projectileRange)
      .field("bodyStaySeconds", &NpcController::bodyStaySeconds)
      .operation("clearTarget", &NpcController::clearTarget);
}

NpcController::AttackLandedHook NpcController::setAttackLandedHook(AttackLandedHook hook) {
  std::swap(attackLandedHook(), hook);
  return hook;
}

NpcController::DeathHook NpcController::setDeathHook(DeathHook hook) {
  std::swap(deathHook(), hook);
  return hook;
}

bool NpcController::isEnemy() const {
  if (faction == "enemy") return true;
  if (faction == "person") return false;
  return gameObject().compareTag("Wolf") || gameObject().compareTag("Enemy");
}

void NpcController::setTarget(GameObject* target) { target_ = ObjectRef(target); }

void NpcController::clearAllTargets(World& world) {
  for (NpcController* npc : world.findObjectsOfType<NpcController>(true)) npc->clearTarget();
}

float NpcController::attackCooldownLeft() const {
  return float(std::max(0.0, nextAttackAt_ - world().time().time));
}

void NpcController::awake() {
  if (health <= 0) health = maxHealth;
  home_ = transform().position();
  lastPosition_ = home_;
  // Each agent wanders its own way, the same way on every run.
  randomState_ = gameObject().slot().index * 2654435761u + 1;
  // Agents made in the same frame spread their looks over the interval.
  nextLookAt_ = world().time().time + kLookInterval * random01();
}

float NpcController::random01() {
  randomState_ ^= randomState_ << 13;
  randomState_ ^= randomState_ >> 17;
  randomState_ ^= randomState_ << 5;
  return float(randomState_ & 0xFFFFFF) / float(0x1000000);
}

void NpcController::takeDamage(float amount, GameObject* attacker) {
  if (dead_) return;
  health -= amount;
  if (health <= 0) {
    beginDeath();
    return;
  }
  if (attacker && attacker != &gameObject() && !target_) setTarget(attacker);
}

void NpcController::beginDeath() {
  dead_ = true;
  if (auto& hook = deathHook()) hook(*this);
  // The package's own handling; the hook may have destroyed the object.
  if (gameObject().destroyed()) return;
  if (auto* animator = getComponent<Animator>()) {
    animator->setBool("Dead", true);
    animator->setBool("Attack", false);
    animator->setFloat("Speed", 0);
  }
  halt();
  target_.reset();
  world().destroy(gameObject(), std::max(0.0f, bodyStaySeconds));
}

void NpcController::update() {
  float dt = world().time().deltaTime;
  if (!dead_) {
    double now = world().time().time;
    if (isEnemy()) thinkEnemy(now); else thinkPerson(now);
  }
  feedAnimator(dt);
}

GameObject* NpcController::findPrey() const {
  GameObject* prey = world().findWithTag(targetTag);
  if (!prey || prey == &gameObject()) return nullptr;
  if (sightRadius > 0 && distance(prey->transform().position(), transform().position()) > sightRadius) return nullptr;
  return prey;
}

void NpcController::thinkEnemy(double now) {
  GameObject* victim = target_.get();
  if (victim && !victim->activeInHierarchy()) {
    target_.reset();
    victim = nullptr;
  }
  if (!victim && now >= nextLookAt_) {
    nextLookAt_ = now + kLookInterval;
    victim = findPrey();
    target_ = ObjectRef(victim);
  }
  if (!victim) {
    halt();
    return;
  }
  Vec3 to = victim->transform().position();
  float gap = distance(flat(to), flat(transform().position()));
  float reach = useProjectile ? projectileRange : attackReach;
  if (gap <= reach) {
    halt();
    Vec3 look = flat(to - transform().position());
    if (length(look) > 1e-4f) transform().setRotation(Quat::lookRotation(look));
    if (now >= nextAttackAt_) attack(*victim);
  } else {
    moveTo(to, chaseSpeed);
  }
}

void NpcController::thinkPerson(double now) {
  if (now >= nextLookAt_) {
    nextLookAt_ = now + kLookInterval;
    GameObject* threat = target_.get();
    if (!threat || !threat->activeInHierarchy()) threat = world().findWithTag(targetTag);
    if (threat && distance(threat->transform().position(), transform().position()) > noticeRadius * 1.5f) threat = nullptr;
    if (!target_ && threat && distance(threat->transform().position(), transform().position()) > noticeRadius)
      threat = nullptr;
    target_ = ObjectRef(threat);
  }
  if (GameObject* threat = target_.get()) {
    Vec3 away = flat(transform().position() - threat->transform().position());
    if (length(away) < 1e-3f) away = transform().forward();
    moveTo(transform().position() + normalize(away) * fleeDistance, fleeSpeed);
    nextWanderAt_ = now + wanderPause;
    return;
  }
  if (moving_ && distance(flat(destination_), flat(transform().position())) > 0.3f) return;
  if (moving_) {
    halt();
    nextWanderAt_ = now + wanderPause;
  }
  if (now < nextWanderAt_ || wanderRadius <= 0) return;
  float angle = random01() * 2 * kPi;
  float r = wanderRadius * std::sqrt(random01());
  moveTo(home_ + Vec3{std::cos(angle) * r, 0, std::sin(angle) * r}, wanderSpeed);
}

void NpcController::attack(GameObject& victim) {
  nextAttackAt_ = world().time().time + attackCooldown;
  if (useProjectile) {
    fireProjectile(victim);
    return;
  }
  if (auto* animator = getComponent<Animator>()) animator->setBool("Attack", true);
  landAttack(victim);
}

void NpcController::landAttack(GameObject& victim) {
  if (auto& hook = attackLandedHook()) hook(*this, victim);
}

void NpcController::fireProjectile(GameObject& victim) {
  if (missingProjectile_.check(!projectileTemplate, *this, "useProjectile without a projectileTemplate")) return;
  Vec3 from = projectileOrigin ? projectileOrigin->transform().position() : transform().position() + Vec3::up();
  Vec3 aim = victim.transform().position() - from;
  GameObject* shot = world().instantiate(*projectileTemplate.get(), from, Quat::lookRotation(aim));
  if (!shot) return;
  NpcProjectile* p = shot->getComponent<NpcProjectile>();
  if (!p) {
    p = shot->addComponent<NpcProjectile>();
    p->speed = projectileSpeed;
  }
  p->launch(*this, victim);
}

void NpcController::moveTo(Vec3 destination, float speed) {
  destination_ = destination;
  moving_ = true;
  float dt = world().time().deltaTime;
  Vec3 step = flat(destination - transform().position());
  float len = length(step);
  if (len < 1e-4f) return;
  float travel = std::min(len, speed * dt);
  transform().setPosition(transform().position() + step / len * travel);
  transform().setRotation(Quat::lookRotation(step));
}

void NpcController::halt() { moving_ = false; }

void NpcController::feedAnimator(float dt) {
  Vec3 pos = transform().position();
  auto* animator = getComponent<Animator>();
  if (animator && dt > 0) {
    animator->setFloat("Speed", dead_ ? 0 : length(flat(pos - lastPosition_)) / dt);
    if (animator->getBool("Attack") && attackCooldownLeft() < attackCooldown - kAttackPulseSeconds)
      animator->setBool("Attack", false);
  }
  lastPosition_ = pos;
}

}  // namespace engine
