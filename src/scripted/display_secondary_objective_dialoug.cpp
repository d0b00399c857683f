/*
 * Passes the configured index to the live GamePlay_Script_Handler, which checks its range and
 * fills the panel; without a live handler the call does nothing, and no log line tells of it.
 */
#include "scripted/display_secondary_objective_dialoug.h"

#include "platform/reflection.h"
#include "scripted/gameplay_script_handler.h"

void DisplaySecondaryObjectiveDialoug::reflect(engine::TypeBuilder<DisplaySecondaryObjectiveDialoug>& t) {
  t.field("secondaryObjectiveToDisplay", &DisplaySecondaryObjectiveDialoug::secondaryObjectiveToDisplay)
      .operation("displaySecondaryObjectives", &DisplaySecondaryObjectiveDialoug::displaySecondaryObjectives);
}

void DisplaySecondaryObjectiveDialoug::displaySecondaryObjectives() {
  if (GamePlay_Script_Handler* flow = GamePlay_Script_Handler::gsh.get())
    flow->initSecondaryObjectives(secondaryObjectiveToDisplay);
}
