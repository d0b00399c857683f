#pragma once
// Shows a group of characters while this component is live and hides it
// otherwise (the store's showcase follows its panel).
#include "platform/component.h"
#include "platform/reflection_types.h"

class EnableDisableMirror : public engine::Component {
 public:
  static void reflect(engine::TypeBuilder<EnableDisableMirror>& t);
  /// The group shown and hidden with this component.
  engine::ObjectRef Characters;
  void onEnable() override;
  void onDisable() override;
};
