#pragma once
// healthReducer: an older health-bar helper kept for the scenes that still
// carry it. It only remembers the animal; the bar is PlayerHealth's.
#include "platform/component.h"
#include "platform/components/ui.h"
#include "platform/reflection_types.h"

class healthReducer : public engine::Component {
 public:
  static void reflect(engine::TypeBuilder<healthReducer>& t);

  engine::Ref<engine::Image> healthbar;
  /// The object tagged "Player", found before the first frame.
  engine::ObjectRef Player;

  void start() override;
};
