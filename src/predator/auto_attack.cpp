/*
 * Turns a trigger entry into a catch or a wreck, chosen by the entering object's tag. The handlers
 * share helpers for the effects, the minimap marker and the eating sequence, but differ in when
 * GP->countEnemies falls: at once for a counted person, three seconds later for a vehicle, not at
 * all for a bystander. start() has to fill Player, anim and GP first; without GP the catches still
 * play out, but nothing is counted and no level check is made.
 */
#include "predator/auto_attack.h"

#include "cosmetic/event_feedback.h"
#include "facts/game_tags.h"
#include "facts/level_table.h"
#include "platform/components/ui.h"
#include "platform/minimap/minimap_marker.h"
#include "platform/npc/npc_controller.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/reflection.h"
#include "platform/world.h"
#include "predator/animal_parts.h"
#include "predator/patrol.h"
#include "predator/player_health.h"

namespace {
// Eating a counted person heals to this, whatever the animal's own maximum.
constexpr float kEatenHealth = 100;  // given
constexpr float kEatingSeconds = 2;  // given
// The stick's share of its own alpha while the animal eats.
constexpr float kEatingStickShare = 0.45f;
constexpr float kCinematicSeconds = 4.667f;  // given
// A wreck counts once it has burned this long; it falls for the last second.
constexpr float kWreckCountSeconds = 3;   // given
// Must stay above kWreckCountSeconds: CountEnemiescall needs the jet-ski to exist still when it
// switches gravity on, which leaves 4 - 3 = 1 second of falling.
constexpr float kWreckRemoveSeconds = 4;  // given
}  // namespace

void AutoAttack::reflect(engine::TypeBuilder<AutoAttack>& t) {
  t.field("DeathPoint", &AutoAttack::DeathPoint)
      .field("Player", &AutoAttack::Player)
      .field("BloodParticles", &AutoAttack::BloodParticles)
      .field("ExplodeParticles", &AutoAttack::ExplodeParticles)
      .field("FireParticles", &AutoAttack::FireParticles)
      .field("Maincam", &AutoAttack::Maincam)
      .field("LerpCam", &AutoAttack::LerpCam)
      .field("Joystick", &AutoAttack::Joystick)
      .field("anim", &AutoAttack::anim)
      .field("GP", &AutoAttack::GP)
      .sequence("StartEating", &AutoAttack::StartEating)
      .sequence("LerpCamAnim", &AutoAttack::LerpCamAnim);
}

void AutoAttack::start() {
  Player = engine::ObjectRef(world().findWithTag(game::tags::Player));
  // Without a tagged player there is no animator, and a meal then only dims the stick.
  anim = Player ? engine::Ref<engine::Animator>(game::predator::animalAnimator(*Player)) : nullptr;
  GP = engine::Ref<GamePlayz>(world().findObjectOfType<GamePlayz>());
}

void AutoAttack::onTriggerEnter(engine::Collider& other) {
  // A dead animal catches nothing: whatever walks or drives into it lives on.
  if (animalIsDead(gameObject())) return;
  engine::GameObject& prey = other.gameObject();
  if (prey.compareTag(game::tags::Respawn))
    catchCountedPerson(prey);
  else if (prey.compareTag(game::tags::Noscore))
    catchBystander(prey);
  else if (prey.compareTag(game::tags::JetSki))
    wreckJetSki(prey);
  else if (prey.compareTag(game::tags::Bike))
    wreckBike(prey);
}

void AutoAttack::catchCountedPerson(engine::GameObject& prey) {
  auto* npc = missing_.need(prey.getComponent<engine::NpcController>(), prey, "NpcController");
  // A body that is already dead stops here, so touching it again neither lowers the counter nor
  // heals.
  if (npc && npc->hasDied()) return;
  // Where people do not count, the person is still killed and still heals the animal, but the
  // counter stays and the feedback is the plain bite.
  const bool counts = GP && game::level_table::peopleCountIn(GP->indexLevel);
  if (counts) {
    // Has to come before the decrement, because it looks for a counter of exactly 1. Called after
    // it, the step from 2 to 1 would show the cinematic one catch early.
    showCinematicIfLast();
    GP->countEnemies -= 1;
  }
  EventFeedback::announce(world(), counts ? GameEvent::Catch : GameEvent::BiteHit);
  if (npc) npc->takeDamage(100, Player.get());
  attachEffect(BloodParticles, prey);
  startSequence(StartEating());
  removeMarker(prey);
  if (auto* health = world().findObjectOfType<PlayerHealth>()) health->currentHealth = kEatenHealth;
  if (GP) GP->CheckLevelSuccess();
}

void AutoAttack::catchBystander(engine::GameObject& prey) {
  if (auto* npc = missing_.need(prey.getComponent<engine::NpcController>(), prey, "NpcController"))
    npc->takeDamage(100, Player.get());
  EventFeedback::announce(world(), GameEvent::BiteHit);
  attachEffect(BloodParticles, prey);
  startSequence(StartEating());
  removeMarker(prey);
}

void AutoAttack::wreckJetSki(engine::GameObject& vehicle) {
  showCinematicIfLast();
  EventFeedback::announce(world(), GameEvent::Wreck);
  startSequence(StartEating());
  if (auto* patrol = missing_.need(vehicle.getComponent<Patrol>(), vehicle, "Patrol")) patrol->setEnabled(false);
  attachEffect(ExplodeParticles, vehicle);
  attachEffect(FireParticles, vehicle);
  if (auto* box = missing_.need(vehicle.getComponent<engine::BoxCollider>(), vehicle, "BoxCollider"))
    box->setEnabled(false);
  // The body is handed to the physics now; CountEnemiescall switches its gravity on three seconds
  // later.
  if (auto* body = missing_.need(vehicle.getComponent<engine::Rigidbody>(), vehicle, "Rigidbody"))
    body->isKinematic = false;
  removeMarker(vehicle);
  world().destroy(vehicle, kWreckRemoveSeconds);
  startSequence(CountEnemiescall(vehicle.ref()));
}

void AutoAttack::wreckBike(engine::GameObject& vehicle) {
  showCinematicIfLast();
  EventFeedback::announce(world(), GameEvent::Wreck);
  attachEffect(ExplodeParticles, vehicle);
  attachEffect(FireParticles, vehicle);
  startSequence(StartEating());
  removeMarker(vehicle);
  world().destroy(vehicle, kWreckRemoveSeconds);
  // No object is passed, so the bike's count falls after the same wait but its gravity is left
  // alone.
  startSequence(CountEnemiescall(nullptr));
}

// Vehicles call this on contact, three seconds before their count falls, so the 4.667 s shot is
// still running when the level is checked.
void AutoAttack::showCinematicIfLast() {
  if (GP && GP->countEnemies == 1) startSequence(LerpCamAnim());
}

void AutoAttack::attachEffect(const engine::TemplateRef& effect, engine::GameObject& target) {
  if (!effect) return;
  engine::Vec3 at = target.transform().position();
  if (engine::GameObject* copy = world().instantiate(*effect.get(), at, engine::Quat::identity()))
    copy->transform().setParent(&target, true);
}

// The autoplay tells wrecked vehicles from intact ones by their removed marker, so a wreck that
// kept its marker would go on being hunted.
void AutoAttack::removeMarker(engine::GameObject& prey) {
  if (auto* marker = missing_.need(prey.getComponent<engine::MinimapMarker>(), prey, "MinimapMarker"))
    marker->remove(true);
}

engine::Sequence AutoAttack::StartEating() {
  // The stick stays where the thumb expects it while the animal eats,
  // dimmed for the meal: a player who lost it for two seconds had no way to
  // steer away at once.
  dimStick(true);
  if (anim) anim->setBool("Attack", true);
  co_await engine::wait(kEatingSeconds);
  if (anim) anim->setBool("Attack", false);
  dimStick(false);
}

void AutoAttack::dimStick(bool dim) {
  engine::Image* pad = Joystick ? Joystick->getComponent<engine::Image>() : nullptr;
  if (!pad) return;
  // The alpha is saved only on the change from normal to dimmed. With 0.8 the stick goes to 0.8 *
  // 0.45 = 0.36; a second meal begun meanwhile must not save 0.36 as the value to restore.
  if (dim && !stickDimmed_) stickAlpha_ = pad->color.a;
  if (dim == stickDimmed_) return;
  stickDimmed_ = dim;
  pad->color.a = dim ? stickAlpha_ * kEatingStickShare : stickAlpha_;
}

engine::Sequence AutoAttack::LerpCamAnim() {
  if (Maincam) Maincam->setActive(false);
  if (LerpCam) LerpCam->setActive(true);
  co_await engine::wait(kCinematicSeconds);
  if (Maincam) Maincam->setActive(true);
  if (LerpCam) LerpCam->setActive(false);
}

engine::Sequence AutoAttack::CountEnemiescall(engine::ObjectRef obj) {
  co_await engine::wait(kWreckCountSeconds);
  // Tested after the wait, since the wreck may be gone by then; it is also null for bikes. The
  // count below falls either way.
  if (obj)
    if (auto* body = obj->getComponent<engine::Rigidbody>()) body->useGravity = true;
  if (!GP) co_return;
  // Lowered before the check, so that CheckLevelSuccess sees the new value.
  GP->countEnemies -= 1;
  GP->CheckLevelSuccess();
}
