#include "predator/npc_hooks.h"

#include "cosmetic/event_feedback.h"
#include "facts/game_tags.h"
#include "facts/given.h"
#include "level/game_playz.h"
#include "platform/minimap/minimap_marker.h"
#include "platform/npc/npc_controller.h"
#include "platform/world.h"
#include "predator/hit_marker.h"
#include "predator/player_health.h"

namespace game::predator {

void onAgentAttackLanded(engine::NpcController& attacker, engine::GameObject&) {
  // The package names its victim; the damage goes to the agent's current
  // target, the animal it hunts.
  engine::GameObject* target = attacker.currentTarget();
  if (!target) return;
  PlayerHealth* health = target->getComponent<PlayerHealth>();
  if (!health) return;
  health->DamagePlayer(kAgentAttackDamage);
  game::given::log("damage");
  HitMarker::report(attacker.world(), attacker.gameObject(), *target);
}

void onAgentDeathBegins(engine::NpcController& dying) {
  engine::GameObject& agent = dying.gameObject();
  if (!agent.compareTag(game::tags::Wolf) && !agent.compareTag(game::tags::Enemy)) return;
  EventFeedback::announce(dying.world(), GameEvent::Kill);
  if (GamePlayz* level = dying.world().findObjectOfType<GamePlayz>()) {
    level->countEnemies -= 1;
    level->CheckLevelSuccess();
  }
  if (auto* marker = agent.getComponent<engine::MinimapMarker>()) marker->remove(true);
}

}  // namespace game::predator
