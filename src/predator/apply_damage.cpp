#include "predator/apply_damage.h"

#include <algorithm>

#include "cosmetic/event_feedback.h"
#include "platform/npc/npc_controller.h"
#include "platform/physics/collider.h"
#include "platform/world.h"
#include "predator/player_attack.h"

PREDATOR_COMPONENT(ApplyDamage);

void ApplyDamage::reflect(engine::TypeBuilder<ApplyDamage>& t) {
  t.field("hitOtherEffect", &ApplyDamage::hitOtherEffect)
      .field("Speed", &ApplyDamage::Speed)
      .field("relativeDirection", &ApplyDamage::relativeDirection);
}

void ApplyDamage::update() {
  transform().translate(transform().rotation() * relativeDirection * (Speed * world().time().deltaTime));
}

void ApplyDamage::onTriggerEnter(engine::Collider& other) {
  if (spent_) return;
  engine::GameObject& struck = other.gameObject();
  auto* npc = struck.getComponent<engine::NpcController>();
  if (!npc) return;
  PlayerAttack* attack = PlayerAttack::ins.get();
  if (!attack) return;
  const auto& tags = attack->HitTags;
  if (std::find(tags.begin(), tags.end(), struck.tag()) == tags.end()) return;
  npc->takeDamage(float(attack->rollDamage()), &attack->gameObject());
  EventFeedback::announce(world(), GameEvent::BiteHit);
  if (hitOtherEffect) world().instantiate(*hitOtherEffect.get(), transform().position(), engine::Quat::identity());
  spent_ = true;
  world().destroy(gameObject());
}
