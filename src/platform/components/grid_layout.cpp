/*
 * Lays out children in a grid by writing their anchoredPosition; the cell number advances only for
 * children placed, so skipped ones leave no gap.
 */
#include "platform/components/grid_layout.h"

#include "platform/components/ui.h"
#include "platform/game_object.h"
#include "platform/reflection.h"

namespace engine {

void GridLayout::reflect(TypeBuilder<GridLayout>& t) {
  t.field("origin", &GridLayout::origin)
      .field("cellStep", &GridLayout::cellStep)
      .field("columns", &GridLayout::columns);
}

void GridLayout::arrange() {
  int cell = 0;
  for (GameObject* child : transform().children()) {
    if (child->destroyed() || !child->activeSelf()) continue;
    auto* rect = child->getComponent<RectTransform>();
    if (!rect) continue;
    // With 3 columns, cell 4 lands in column 1, row 1: by default at (120, -120).
    int column = columns > 0 ? cell % columns : cell;
    int row = columns > 0 ? cell / columns : 0;
    rect->anchoredPosition = {origin.x + cellStep.x * float(column), origin.y + cellStep.y * float(row)};
    ++cell;
  }
}

}  // namespace engine
