/*
 * Runs wandering, fleeing, hunting, attacking and dying for non-player characters. Each frame
 * update() picks the enemy or the person behaviour, which settles target_ and then walks through
 * moveTo() and halt(), the pair that keeps moving_ and the last requested destination in step with
 * the NavMeshAgent. The Animator is fed afterwards from the result. Damage enters through
 * takeDamage(), which may set a target or start the death. What a hit or a death means to the game
 * is left to two process-wide hooks.
 */
#include "platform/npc/npc_controller.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "platform/base/log.h"
#include "platform/components/animator.h"
#include "platform/navigation/nav_agent.h"
#include "platform/npc/npc_projectile.h"
#include "platform/physics/collider.h"
#include "platform/reflection.h"
#include "platform/world.h"

namespace engine {

namespace {

// Targets are looked for a few times a second, not every frame: a scene holds
// hundreds of agents and each look is a walk over the scene.
constexpr double kLookInterval = 0.25;
// A bite shows on the Animator for this long.
constexpr float kAttackPulseSeconds = 0.3f;
// Planning is the agents' dearest step: a moving destination is handed to the
// agent again only once it has drifted this far from the last one asked for,
// or when the agent finished its path and still is not there.
constexpr float kReplanDistance = 1.0f;
// Shortest wait before a destination that has not drifted is asked for again when the agent has no
// path left.
constexpr double kReplanInterval = 0.5;
// A fleeing person calms down once the threat is this many notice radii away.
constexpr float kGiveUpFactor = 1.5f;

// Function-local statics are built on first use, so registering a hook does not depend on the
// initialisation order of other source files.
NpcController::AttackLandedHook& attackLandedHook() {
  static NpcController::AttackLandedHook hook;
  return hook;
}
NpcController::DeathHook& deathHook() {
  static NpcController::DeathHook hook;
  return hook;
}
std::vector<std::string>& enemyTags() {
  static std::vector<std::string> tags;
  return tags;
}

// Drops the height, so that gaps and facings are measured on the ground plane.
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

// After the swap `hook` holds the previous function, which the caller can keep and reinstall
// later. An empty function uninstalls the hook, since the call site tests it first.
NpcController::AttackLandedHook NpcController::setAttackLandedHook(AttackLandedHook hook) {
  std::swap(attackLandedHook(), hook);
  return hook;
}

void NpcController::addEnemyTag(const std::string& tag) {
  if (std::find(enemyTags().begin(), enemyTags().end(), tag) == enemyTags().end()) enemyTags().push_back(tag);
}

NpcController::DeathHook NpcController::setDeathHook(DeathHook hook) {
  std::swap(deathHook(), hook);
  return hook;
}

// An explicit faction wins over the tags. update() asks again each frame, so a changed faction or
// tag takes effect at the next think.
bool NpcController::isEnemy() const {
  if (faction == "enemy") return true;
  if (faction == "person") return false;
  for (const std::string& tag : enemyTags())
    if (gameObject().compareTag(tag)) return true;
  return false;
}

void NpcController::setTarget(GameObject* target) { target_ = ObjectRef(target); }

void NpcController::clearAllTargets(World& world) {
  for (NpcController* npc : world.findObjectsOfType<NpcController>(true)) npc->clearTarget();
}

// Never negative: an attack due at 12.0 gives 0.8 at time 11.2 and 0 at time 13.
float NpcController::attackCooldownLeft() const { return float(std::max(0.0, nextAttackAt_ - world().time().time)); }

void NpcController::checkSettings() {
  auto report = [this](const std::string& what) { log("NpcController on " + gameObject().path() + ": " + what); };
  struct Limit {
    const char* name;
    float* value;
    float least;
  };
  // Scene values below these make no sense (a negative cooldown or reach);
  // they are raised to the limit rather than left to misbehave.
  for (Limit l : {Limit{"maxHealth", &maxHealth, 1}, Limit{"wanderRadius", &wanderRadius, 0},
                  Limit{"wanderSpeed", &wanderSpeed, 0}, Limit{"wanderPause", &wanderPause, 0},
                  Limit{"noticeRadius", &noticeRadius, 0}, Limit{"fleeSpeed", &fleeSpeed, 0},
                  Limit{"fleeDistance", &fleeDistance, 0}, Limit{"sightRadius", &sightRadius, 0},
                  Limit{"chaseSpeed", &chaseSpeed, 0}, Limit{"attackReach", &attackReach, 0},
                  Limit{"attackCooldown", &attackCooldown, 0}, Limit{"projectileSpeed", &projectileSpeed, 0},
                  Limit{"projectileRange", &projectileRange, 0}, Limit{"bodyStaySeconds", &bodyStaySeconds, 0}}) {
    // NaN and infinity are replaced too. An infinite sightRadius thus becomes 0, which findPrey()
    // reads as no limit.
    if (std::isfinite(*l.value) && *l.value >= l.least) continue;
    std::ostringstream msg;
    msg << l.name << " " << *l.value << " is out of range (at least " << l.least << "); using " << l.least;
    report(msg.str());
    *l.value = l.least;
  }
  if (faction != "auto" && faction != "person" && faction != "enemy") {
    report("faction \"" + faction + "\" is not auto, person or enemy; using auto");
    faction = "auto";
  }
}

// The settings are checked first because health may be copied from maxHealth, which is at least 1
// by then. The position at this moment becomes the centre of all later wandering.
void NpcController::awake() {
  checkSettings();
  if (health <= 0) health = maxHealth;
  home_ = transform().position();
  lastPosition_ = home_;
  // Each agent wanders its own way, the same way on every run.
  randomState_ = gameObject().slot().index * 2654435761u + 1;
  // Agents made in the same frame spread their looks over the interval.
  nextLookAt_ = world().time().time + kLookInterval * random01();
}

// Xorshift step; the low 24 bits divided by 2^24 give a value from 0 up to but not including 1.
// State 1 becomes 270369, which returns about 0.016. A state of 0 would stay 0 forever; the + 1 in
// awake() keeps slot index 0 away from it.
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
  // A target already held is kept, and damage from itself sets none. For a person this lasts only
  // until the next look if the attacker is beyond the give-up distance: with noticeRadius 12, one
  // 30 away is dropped because the limit is 18.
  if (attacker && attacker != &gameObject() && !target_) setTarget(attacker);
}

// dead_ is set before the hook runs, so damage dealt from inside the hook returns at once and
// cannot start a second death.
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
  if (auto* a = getComponent<NavMeshAgent>()) {
    // The path is dropped and the agent stopped before it is disabled, so the body does not walk
    // on during bodyStaySeconds.
    a->resetPath();
    a->stop();
    a->setEnabled(false);
  }
  moving_ = false;
  for (Collider* c : gameObject().getComponentsInChildren<Collider>(true)) c->setEnabled(false);
  target_.reset();
  world().destroy(gameObject(), std::max(0.0f, bodyStaySeconds));
}

void NpcController::update() {
  float dt = world().time().deltaTime;
  if (!dead_) {
    double now = world().time().time;
    if (isEnemy())
      thinkEnemy(now);
    else
      thinkPerson(now);
  }
  // Runs for the dead as well, which holds "Speed" at 0 while the body stays.
  feedAnimator(dt);
}

// Considers only the one object the tag lookup returns; if that is this agent itself or out of
// sight, there is no prey. Sight is measured in three dimensions, unlike the attack gap in
// thinkEnemy().
GameObject* NpcController::findPrey() const {
  GameObject* prey = world().findWithTag(targetTag);
  if (!prey || prey == &gameObject()) return nullptr;
  if (sightRadius > 0 && distance(prey->transform().position(), transform().position()) > sightRadius) return nullptr;
  return prey;
}

// A held target is followed every frame; only the search for a new one waits for nextLookAt_.
// sightRadius is tested when prey is picked and not again, so a chase can go on beyond it until
// the target turns inactive or is cleared.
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
    wander(now);
    return;
  }
  Vec3 to = victim->transform().position();
  // Height does not count: a target 1 away in x, 1 in z and 3 above has a gap of 1.41 and is
  // within a reach of 2.
  float gap = distance(flat(to), flat(transform().position()));
  float reach = useProjectile ? projectileRange : attackReach;
  if (gap <= reach) {
    halt();
    Vec3 look = flat(to - transform().position());
    // Straight above or below there is no direction to face, so the old rotation stays.
    if (length(look) > 1e-4f) transform().setRotation(Quat::lookRotation(look));
    if (now >= nextAttackAt_) attack(*victim);
  } else {
    moveTo(to, chaseSpeed, now);
  }
}

// Choosing the threat is throttled, but fleeing from the one in target_ goes on every frame. The
// look writes target_ even when it finds nothing, which is how a threat gets forgotten.
void NpcController::thinkPerson(double now) {
  if (now >= nextLookAt_) {
    nextLookAt_ = now + kLookInterval;
    Vec3 here = transform().position();
    // A threat being fled from is dropped once it is well behind.
    GameObject* threat = target_.get();
    // Noticing at 12 but letting go only beyond 18 keeps a person near the edge from switching
    // between fleeing and wandering.
    if (threat &&
        (!threat->activeInHierarchy() || distance(threat->transform().position(), here) > noticeRadius * kGiveUpFactor))
      threat = nullptr;
    if (!threat) {
      GameObject* seen = world().findWithTag(targetTag);
      if (seen && seen != &gameObject() && distance(seen->transform().position(), here) <= noticeRadius) threat = seen;
    }
    target_ = ObjectRef(threat);
  }
  if (GameObject* threat = target_.get()) {
    Vec3 away = flat(transform().position() - threat->transform().position());
    // Standing on the threat gives no usable direction to normalize, so the person runs the way it
    // faces.
    if (length(away) < 1e-3f) away = transform().forward();
    // With the threat at the origin and the person at (3, 0, 4), a fleeDistance of 10 leads to (9,
    // 0, 12). The goal moves along with the person; moveTo() filters out the small shifts.
    moveTo(transform().position() + normalize(away) * fleeDistance, fleeSpeed, now);
    nextWanderAt_ = now + wanderPause;
    return;
  }
  wander(now);
}

// Goes from walking to pausing to picking a spot. After a chase or flight moving_ is still set, so
// the agent first walks its remaining path to the end and then pauses.
void NpcController::wander(double now) {
  NavMeshAgent* a = agent();
  if (!a) return;
  if (moving_) {
    if (a->pathPending() || a->hasPath()) return;  // still walking
    // Also forgets the last request, so the next spot is asked for even if it lies within
    // kReplanDistance of this one.
    halt();
    nextWanderAt_ = now + wanderPause;
  }
  if (now < nextWanderAt_ || wanderRadius <= 0) return;
  float angle = random01() * 2 * kPi;
  // The square root spreads spots evenly over the disc: a draw of 0.25 with radius 8 gives 4, and
  // that inner circle holds a quarter of the area.
  float r = wanderRadius * std::sqrt(random01());
  moveTo(home_ + Vec3{std::cos(angle) * r, 0, std::sin(angle) * r}, wanderSpeed, now);
}

// The cooldown starts with the attempt, so a shot that cannot be fired uses it up too.
void NpcController::attack(GameObject& victim) {
  nextAttackAt_ = world().time().time + attackCooldown;
  if (useProjectile) {
    fireProjectile(victim);
    return;
  }
  if (auto* animator = getComponent<Animator>()) animator->setBool("Attack", true);
  landAttack(victim);
}

// No health is lowered here: without a hook a landed attack does nothing to the victim.
void NpcController::landAttack(GameObject& victim) {
  if (auto& hook = attackLandedHook()) hook(*this, victim);
}

void NpcController::fireProjectile(GameObject& victim) {
  if (missingProjectile_.check(!projectileTemplate, *this, "useProjectile without a projectileTemplate")) return;
  Vec3 from = projectileOrigin ? projectileOrigin->transform().position() : transform().position() + Vec3::up();
  Vec3 aim = victim.transform().position() - from;
  GameObject* shot = world().instantiate(*projectileTemplate.get(), from, Quat::lookRotation(aim));
  if (!shot) return;
  // A template that brings its own NpcProjectile keeps the speed set there; projectileSpeed
  // applies only to a component added here.
  NpcProjectile* p = shot->getComponent<NpcProjectile>();
  if (!p) {
    p = shot->addComponent<NpcProjectile>();
    p->speed = projectileSpeed;
  }
  p->launch(*this, victim);
}

NavMeshAgent* NpcController::agent() {
  auto* a = getComponent<NavMeshAgent>();
  return missingAgent_.check(!a, *this, "no NavMeshAgent to walk with") ? nullptr : a;
}

// Called every frame while walking, so most of the work is deciding whether to plan again. Speed
// and isStopped are set before that decision, which lets a change from wandering to chasing act at
// once on the current path.
void NpcController::moveTo(Vec3 destination, float speed, double now) {
  moving_ = true;
  NavMeshAgent* a = agent();
  if (!a) return;
  a->speed = speed;
  a->isStopped = false;
  // Measured from the last accepted request, not from the previous frame, so slow drift adds up:
  // 0.6 away keeps the path, 1.2 asks again.
  bool drifted = !hasRequest_ || distance(flat(destination), flat(requested_)) > kReplanDistance;
  bool idle = !a->pathPending() && !a->hasPath() && now >= nextReplanAt_;
  if (!drifted && !idle) return;
  // A refused destination is not recorded, so a drifted one is tried again on the next call.
  if (a->setDestination(destination)) {
    requested_ = destination;
    hasRequest_ = true;
    nextReplanAt_ = now + kReplanInterval;
  }
}

// An enemy in reach calls this every frame; the early return leaves the agent alone after the
// first time.
void NpcController::halt() {
  if (!moving_) return;
  moving_ = false;
  hasRequest_ = false;
  if (auto* a = getComponent<NavMeshAgent>()) a->resetPath();
}

void NpcController::feedAnimator(float dt) {
  Vec3 pos = transform().position();
  auto* animator = getComponent<Animator>();
  if (animator && dt > 0) {
    auto* a = getComponent<NavMeshAgent>();
    // Without an agent the speed comes from the distance moved since the last frame, hence the
    // check that dt is above 0.
    float speed = a ? length(flat(a->velocity())) : length(flat(pos - lastPosition_)) / dt;
    animator->setFloat("Speed", dead_ ? 0 : speed);
    // With a cooldown of 1.5 the flag drops once less than 1.2 is left, 0.3 seconds after the
    // bite.
    if (animator->getBool("Attack") && attackCooldownLeft() < attackCooldown - kAttackPulseSeconds)
      animator->setBool("Attack", false);
  }
  lastPosition_ = pos;
}

}  // namespace engine
