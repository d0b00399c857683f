/*
 * Pushes tagged props that touch the trigger volume. Entry starts firstContact, which finds the
 * prop's row in kKicks and gives one kick; while contact lasts, onTriggerStay adds a push of fixed
 * strength. Both go through push and pushVector, so the direction follows the player's facing.
 */
#include "predator/force.h"

#include "facts/game_tags.h"
#include "platform/physics/rigidbody.h"
#include "platform/reflection.h"
#include "platform/world.h"

namespace {

struct Kick {
  const char* tag;
  // Upward part before scaling by strength: the Ball row lifts with 0.5 * 25 = 12.5.
  float lift;
  float strength;
  /// Movables and fences stop touching anything once they have been kicked.
  bool dropsCollider;
};

// First contact by kind, tested in this order.
constexpr Kick kKicks[] = {
    {game::tags::Moveables, 0.5f, 10, true},
    {game::tags::Fence, 1.0f, 50, true},
    {game::tags::Ball, 0.5f, 25, false},
};
constexpr float kStayLift = 0.5f;          // given
constexpr float kStayStrength = 10;        // given
constexpr float kColliderDropSeconds = 2;  // given

}  // namespace

void Force::reflect(engine::TypeBuilder<Force>& t) { t.field("player", &Force::player).field("gplay", &Force::gplay); }

void Force::start() {
  player = engine::ObjectRef(world().findWithTag(game::tags::Player));
  gplay = engine::Ref<GamePlayz>(world().findObjectOfType<GamePlayz>());
}

// The forward vector's own y is replaced by lift, so the animal's pitch does not change the upward
// push. Facing (0, 0, 1), the Fence row gives (0, 1, 1) * 50 = (0, 50, 50).
engine::Vec3 Force::pushVector(float lift, float strength) const {
  engine::Vec3 f = player ? player->transform().forward() : transform().forward();
  return engine::Vec3{f.x, lift, f.z} * strength;
}

void Force::push(engine::Collider& touching, float lift, float strength) {
  if (engine::Rigidbody* body = touching.attachedRigidbody()) body->addForce(pushVector(lift, strength));
}

void Force::onTriggerEnter(engine::Collider& other) {
  startSequence(firstContact(engine::Ref<engine::Collider>(&other)));
}

// Takes a Ref, not a plain reference, because the sequence outlives the trigger callback that
// started it.
engine::Sequence Force::firstContact(engine::Ref<engine::Collider> touching) {
  engine::GameObject& prop = touching->gameObject();
  for (const Kick& kick : kKicks) {
    if (!prop.compareTag(kick.tag)) continue;
    auto* body = missing_.need(prop.getComponent<engine::Rigidbody>(), prop, "Rigidbody");
    if (!body) co_return;
    // Must precede the push: a kinematic body does not respond to forces.
    if (body->isKinematic) body->isKinematic = false;
    push(*touching, kick.lift, kick.strength);
    if (!kick.dropsCollider) co_return;
    co_await engine::wait(kColliderDropSeconds);
    // The prop may have been destroyed during the two seconds, so the reference is tested again.
    if (touching) touching->setEnabled(false);
    co_return;
  }
}

void Force::onTriggerStay(engine::Collider& other) {
  engine::GameObject& prop = other.gameObject();
  if (prop.compareTag(game::tags::Moveables) || prop.compareTag(game::tags::Fence)) {
    // Relies on firstContact having made the body non-kinematic; only the ball branch clears the
    // flag again itself.
    push(other, kStayLift, kStayStrength);
  } else if (prop.compareTag(game::tags::Ball)) {
    auto* body = missing_.need(prop.getComponent<engine::Rigidbody>(), prop, "Rigidbody");
    if (!body) return;
    body->isKinematic = false;
    push(other, kStayLift, kStayStrength);
  }
}
