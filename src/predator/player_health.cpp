#include "predator/player_health.h"

void PlayerHealth::reflect(engine::TypeBuilder<PlayerHealth>& t) {
  t.field("startingHealth", &PlayerHealth::startingHealth)
      .field("currentHealth", &PlayerHealth::currentHealth)
      .field("isDead", &PlayerHealth::isDead);
}
PREDATOR_COMPONENT(PlayerHealth);
