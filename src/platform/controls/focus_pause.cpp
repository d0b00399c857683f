/*
 * Holds one ordered list of pause operations for the whole process and, on focus loss, searches
 * the world's components for the first operation that can be invoked.
 */
#include "platform/controls/focus_pause.h"

#include <vector>

#include "platform/reflection.h"
#include "platform/world.h"

namespace engine {

namespace {

std::vector<PauseOperation>& pauseOperations() {
  static std::vector<PauseOperation> list;
  return list;
}

}  // namespace

void addPauseOperation(const PauseOperation& op) {
  for (const PauseOperation& p : pauseOperations())
    if (p.component == op.component && p.operation == op.operation) return;
  pauseOperations().push_back(op);
}

bool pauseLevelOnFocusLoss(World& world) {
  if (world.timeScale() != 1) return false;
  // Operations form the outer loop, so the order of adding wins over the order of components: a
  // match for the second entry counts only when no component offers the first.
  for (const PauseOperation& p : pauseOperations())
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
