#include "predator/apply_damage.h"

#include <algorithm>
#include <cmath>

#include "cosmetic/event_feedback.h"
#include "platform/npc/npc_controller.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/reflection.h"
#include "platform/world.h"
#include "predator/player_attack.h"

namespace {
// Width of the swept path of a bite object without a sphere collider.
constexpr float kSweepRadius = 0.5f;
}  // namespace

void ApplyDamage::reflect(engine::TypeBuilder<ApplyDamage>& t) {
  t.field("hitOtherEffect", &ApplyDamage::hitOtherEffect)
      .field("Speed", &ApplyDamage::Speed)
      .field("relativeDirection", &ApplyDamage::relativeDirection);
}

void ApplyDamage::start() {
  // The bite starts at the attack point, ahead of the animal; an enemy that
  // already stands closer than that is in its path from the animal's body.
  if (PlayerAttack* attack = PlayerAttack::ins.get()) {
    engine::Vec3 from = attack->transform().position();
    from.y = transform().position().y;
    sweep(from, transform().position());
  }
}

void ApplyDamage::update() {
  engine::Vec3 from = transform().position();
  transform().translate(transform().rotation() * relativeDirection * (Speed * world().time().deltaTime));
  // The trigger only sees where the bite is at a physics step; a frame's
  // flight is swept so that it never passes through an enemy in between.
  sweep(from, transform().position());
}

void ApplyDamage::onTriggerEnter(engine::Collider& other) { strike(other.gameObject()); }

bool ApplyDamage::strike(engine::GameObject& struck) {
  if (spent_) return false;
  auto* npc = struck.getComponent<engine::NpcController>();
  if (!npc) return false;
  PlayerAttack* attack = PlayerAttack::ins.get();
  if (!attack) return false;
  const auto& tags = attack->HitTags;
  if (std::find(tags.begin(), tags.end(), struck.tag()) == tags.end()) return false;
  npc->takeDamage(float(attack->rollDamage()), &attack->gameObject());
  EventFeedback::announce(world(), GameEvent::BiteHit);
  if (hitOtherEffect) world().instantiate(*hitOtherEffect.get(), transform().position(), engine::Quat::identity());
  spent_ = true;
  world().destroy(gameObject());
  return true;
}

void ApplyDamage::sweep(engine::Vec3 from, engine::Vec3 to) {
  engine::Physics* physics = engine::physicsOf(world());
  if (spent_ || !physics) return;
  auto* sphere = getComponent<engine::SphereCollider>();
  const float radius = sphere ? sphere->worldShape().radius : kSweepRadius;
  if (radius <= 0) return;
  // Spheres of the bite's size, at most half a radius apart along the path:
  // the first listed enemy they meet is struck.
  const float length = engine::length(to - from);
  const int samples = 1 + int(std::ceil(length / (radius * 0.5f)));
  for (int i = 0; i <= samples && !spent_; ++i) {
    engine::Vec3 at = from + (to - from) * (float(i) / float(samples));
    for (engine::Collider* c : physics->overlapSphere(at, radius))
      if (c != sphere && strike(c->gameObject())) break;
  }
}
