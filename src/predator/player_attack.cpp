#include "predator/player_attack.h"

void PlayerAttack::reflect(engine::TypeBuilder<PlayerAttack>& t) {
  t.field("isStopToAttack", &PlayerAttack::isStopToAttack);
}
PREDATOR_COMPONENT(PlayerAttack);

engine::Ref<PlayerAttack> PlayerAttack::ins;

void PlayerAttack::awake() { ins = engine::Ref<PlayerAttack>(this); }
