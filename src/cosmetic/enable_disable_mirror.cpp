/*
 * Switches the referenced group on when this component is enabled and off when it is disabled,
 * skipping an unset reference.
 */
#include "cosmetic/enable_disable_mirror.h"

#include "platform/reflection.h"

void EnableDisableMirror::reflect(engine::TypeBuilder<EnableDisableMirror>& t) {
  t.field("Characters", &EnableDisableMirror::Characters);
}

void EnableDisableMirror::onEnable() {
  if (Characters) Characters->setActive(true);
}

void EnableDisableMirror::onDisable() {
  if (Characters) Characters->setActive(false);
}
