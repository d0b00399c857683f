/*
 * Fills the process-wide type registry and NPC hooks from a game's description, engine types
 * first.
 */
#include "platform/module.h"

#include "platform/engine_types.h"
#include "platform/npc/npc_controller.h"
#include "platform/reflection.h"

namespace engine {

void installGameModule(const GameModule& module) {
  TypeRegistry& types = TypeRegistry::instance();
  registerEngineTypes(types);
  if (module.registerTypes) module.registerTypes(types);
  // An empty hook is skipped because setting it would replace the one already installed.
  if (module.npcAttackLanded) NpcController::setAttackLandedHook(module.npcAttackLanded);
  if (module.npcDeathBegins) NpcController::setDeathHook(module.npcDeathBegins);
}

}  // namespace engine
