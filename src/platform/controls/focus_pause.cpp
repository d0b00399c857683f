#include "platform/controls/focus_pause.h"

#include "platform/reflection.h"
#include "platform/world.h"

namespace engine {

namespace {

struct PauseOperation {
  const char* component;
  const char* operation;
};

constexpr PauseOperation kPauseOperations[] = {{"GamePlayz", "PauseLevel"}, {"GamePlay_Script_Handler", "pauseButton"}};

}  // namespace

bool pauseLevelOnFocusLoss(World& world) {
  if (world.timeScale() != 1) return false;
  for (const PauseOperation& p : kPauseOperations)
    for (Component* c : world.findObjectsOfType<Component>()) {
      const TypeInfo* type = c->typeInfo();
      if (!type || type->name != p.component || !c->isActiveAndEnabled()) continue;
      if (const OperationInfo* op = type->operation(p.operation)) {
        op->invoke(*c, {});
        return true;
      }
    }
  return false;
}

}  // namespace engine
