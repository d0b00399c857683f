/*
 * Hands a game module's process-wide parts to the type registry, the NPC controller, the pause
 * operations and the model library.
 */
#include "platform/runtime/module.h"

#include "platform/base/log.h"
#include "platform/npc/npc_controller.h"
#include "platform/reflection.h"
#include "platform/runtime/engine_types.h"

namespace engine {

void installGameModule(const GameModule& module) {
  TypeRegistry& types = TypeRegistry::instance();
  // Engine types go first, so a game type that takes one of their names is the one refused.
  registerEngineTypes(types);
  if (module.registerTypes) module.registerTypes(types);
  if (!module.typesRegisteredIn.empty()) types.noteRegisteredIn(module.typesRegisteredIn);
  // An empty hook is skipped, which leaves the one already set in place.
  if (module.npcAttackLanded) NpcController::setAttackLandedHook(module.npcAttackLanded);
  if (module.npcDeathBegins) NpcController::setDeathHook(module.npcDeathBegins);
  for (const std::string& tag : module.enemyTags) NpcController::addEnemyTag(tag);
  for (const PauseOperation& op : module.pauseOperations) addPauseOperation(op);
  // A refused model is logged and the rest are still tried.
  for (const ModelDefinition& model : module.models)
    if (!addModel(model))
      log("model \"" + std::string(model.info.name) + "\" not added: the library has another model of that name");
}

}  // namespace engine
