#pragma once
// DisplaySecondaryObjectiveDialoug: shows one of the level's secondary
// objectives on the objective panel when the level's scene logic asks.
#include "platform/component.h"
#include "platform/reflection_types.h"

class DisplaySecondaryObjectiveDialoug : public engine::Component {  // given: spelt so
 public:
  static void reflect(engine::TypeBuilder<DisplaySecondaryObjectiveDialoug>& t);

  int secondaryObjectiveToDisplay = 0;

  /// Shows secondary objective `secondaryObjectiveToDisplay` of the current level.
  void displaySecondaryObjectives();
};
