#include "predator/health_reducer.h"

#include "facts/game_tags.h"
#include "platform/reflection.h"
#include "platform/world.h"

void healthReducer::reflect(engine::TypeBuilder<healthReducer>& t) {
  t.field("healthbar", &healthReducer::healthbar).field("Player", &healthReducer::Player);
}

void healthReducer::start() { Player = engine::ObjectRef(world().findWithTag(game::tags::Player)); }
