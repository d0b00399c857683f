/*
 * Flies a shot in a straight line and settles how it ends. launch() stores owner, victim and
 * heading; update() then ends the flight by time or moves the object and tests the distance to the
 * victim, and hit() hands the attack to the owner.
 */
#include "platform/npc/npc_projectile.h"

#include "platform/npc/npc_controller.h"
#include "platform/reflection.h"
#include "platform/world.h"

namespace engine {

void NpcProjectile::reflect(TypeBuilder<NpcProjectile>& t) {
  t.field("speed", &NpcProjectile::speed)
      .field("hitRadius", &NpcProjectile::hitRadius)
      .field("lifetime", &NpcProjectile::lifetime);
}

void NpcProjectile::launch(NpcController& owner, GameObject& victim) {
  owner_ = owner.ref();
  victim_ = victim.ref();
  Vec3 aim = victim.transform().position() - transform().position();
  // A victim at the same spot gives no direction to normalize, so the previous heading stays.
  if (length(aim) > 1e-4f) direction_ = normalize(aim);
  expiresAt_ = world().time().time + lifetime;
}

void NpcProjectile::start() {
  // Zero means launch() has not run; a deadline it set is kept.
  if (expiresAt_ == 0) expiresAt_ = world().time().time + lifetime;
}

void NpcProjectile::update() {
  if (done_) return;
  if (world().time().time >= expiresAt_) {
    done_ = true;
    world().destroy(gameObject());
    return;
  }
  transform().translate(direction_ * speed * world().time().deltaTime);
  if (GameObject* v = victim_.get(); v && distance(v->transform().position(), transform().position()) <= hitRadius)
    hit();
}

void NpcProjectile::hit() {
  done_ = true;
  auto* owner = static_cast<NpcController*>(owner_.get());
  if (GameObject* v = victim_.get(); owner && v && !owner->hasDied()) owner->landAttack(*v);
  world().destroy(gameObject());
}

}  // namespace engine
