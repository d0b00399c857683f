#pragma once
// NpcController: the non-player characters of the world.
//
//   Factions   everyone wanders around its starting point when idle; people
//              notice a "Player" within noticeRadius and flee; enemies (with
//              one of the game's enemy tags, or faction "enemy") take the active
//              "Player" as their target, chase it with their
//              NavMeshAgent and bite within attackReach every attackCooldown
//              seconds, or, with useProjectile, fire projectileTemplate.
//   Health     takeDamage lowers health; at 0 the agent dies (hasDied).
//   Death      1 the game's death hook, 2 the package's own handling (Animator
//              bool "Dead", agent stopped, colliders off, target dropped),
//              3 the body stays bodyStaySeconds, then is removed.
//   Hooks      the game registers what a landed attack does to its victim and
//              what happens when a death begins; nothing is hard-wired here.
//   Targets    currentTarget / setTarget / clearTarget; a cleared enemy picks
//              the active "Player" again on its next think, so the game
//              untags its animal before clearing targets.
//
// Scene values out of range (negative speeds, radii, times; maxHealth below
// 1; an unknown faction) are reported once when the agent wakes and replaced
// by the nearest sensible value.
//
// Animator parameters set when an Animator is present: float "Speed" (the
// agent's speed), bool "Attack" (pulsed on each bite), bool "Dead".
#include <functional>
#include <string>

#include "platform/component.h"
#include "platform/missing_reference.h"
#include "platform/reflection_types.h"

namespace engine {

class NavMeshAgent;

class NpcController : public Component {
 public:
  static void reflect(TypeBuilder<NpcController>& t);

  // ---- hooks (registered by the game, one of each per process) ----------
  /// Runs when one of an agent's attacks lands on `victim` (a bite in reach,
  /// or one of its projectiles striking).
  using AttackLandedHook = std::function<void(NpcController& attacker, GameObject& victim)>;
  /// Runs when an agent's death begins, before the package's own handling.
  using DeathHook = std::function<void(NpcController& dying)>;
  /// Installs the attack-landed hook; returns the previous one.
  static AttackLandedHook setAttackLandedHook(AttackLandedHook hook);
  /// Installs the death hook; returns the previous one.
  static DeathHook setDeathHook(DeathHook hook);
  /// Agents of faction "auto" with this tag are enemies (the game's list,
  /// GameModule::enemyTags); the same tag again changes nothing.
  static void addEnemyTag(const std::string& tag);

  // ---- editor fields ---------------------------------------------------
  /// "auto" (by tag: the game's enemy tags are enemies, others people), "person" or "enemy".
  std::string faction = "auto";
  float maxHealth = 100;
  /// Current health; starts at maxHealth when left at 0 or below in the scene.
  float health = 0;
  /// Tag of the object enemies hunt and people flee from.
  std::string targetTag = "Player";

  // People.
  float wanderRadius = 8;
  float wanderSpeed = 1.5f;
  /// Seconds a wandering person stands before picking the next spot.
  float wanderPause = 2;
  float noticeRadius = 12;
  float fleeSpeed = 5;
  /// How far ahead of the threat a fleeing person runs each time it re-plans.
  float fleeDistance = 10;

  // Enemies.
  /// Enemies only hunt a target within this distance (0 = anywhere).
  float sightRadius = 0;
  float chaseSpeed = 4.5f;
  /// Distance (between object origins) within which a bite lands.
  float attackReach = 2;
  /// Seconds between two attacks.
  float attackCooldown = 1.5f;
  /// Fire projectileTemplate instead of biting.
  bool useProjectile = false;
  TemplateRef projectileTemplate;
  /// Where projectiles start (this object, 1 unit up, when unset).
  ObjectRef projectileOrigin;
  float projectileSpeed = 15;
  /// Enemies fire from up to this distance.
  float projectileRange = 15;

  // Death.
  /// Seconds the body stays before it is removed.
  float bodyStaySeconds = 5;

  // ---- operations --------------------------------------------------------
  /// Lowers health by `amount`; at 0 or below the death begins. Dead agents
  /// ignore damage. An enemy without a target turns on its attacker; a
  /// person flees from it.
  void takeDamage(float amount, GameObject* attacker);
  /// True once the death began.
  bool hasDied() const { return dead_; }
  /// True for enemies, false for people.
  bool isEnemy() const;
  /// The object hunted (enemies) or fled from (people), or null.
  GameObject* currentTarget() const { return target_.get(); }
  /// Points the agent at an object (null clears).
  void setTarget(GameObject* target);
  /// Drops the current target: enemies stop chasing and attacking, people stop fleeing.
  void clearTarget() { setTarget(nullptr); }
  /// Clears the target of every agent in `world` (the game's "stop hunting").
  static void clearAllTargets(World& world);

  /// Game seconds until the next attack may land (0 = ready).
  float attackCooldownLeft() const;

  void awake() override;
  void update() override;

 private:
  friend class NpcProjectile;
  void checkSettings();
  void thinkPerson(double now);
  void thinkEnemy(double now);
  void wander(double now);
  void attack(GameObject& victim);
  void landAttack(GameObject& victim);
  void fireProjectile(GameObject& victim);
  void beginDeath();
  void moveTo(Vec3 destination, float speed, double now);
  void halt();
  NavMeshAgent* agent();
  void feedAnimator(float dt);
  GameObject* findPrey() const;
  float random01();

  ObjectRef target_;
  bool dead_ = false;
  bool moving_ = false;
  double nextAttackAt_ = 0;
  double nextLookAt_ = 0;
  double nextWanderAt_ = 0;
  Vec3 home_{};
  Vec3 requested_{};
  bool hasRequest_ = false;
  double nextReplanAt_ = 0;
  Vec3 lastPosition_{};
  uint32_t randomState_ = 0;
  MissingReferenceReport missingAgent_;
  MissingReferenceReport missingProjectile_;
};

}  // namespace engine
