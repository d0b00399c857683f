// Grid layout of interface elements.
#include <gtest/gtest.h>

#include "platform/components/grid_layout.h"
#include "platform/components/ui.h"
#include "platform/world.h"

using namespace engine;

TEST(GridLayout, PlacesActiveChildrenInRowsAndSkipsHiddenOnes) {
  World w;
  GameObject& grid = w.createObject("Grid");
  auto* layout = grid.addComponent<GridLayout>();
  layout->origin = {10, 20};
  layout->cellStep = {100, -50};
  layout->columns = 2;
  std::vector<RectTransform*> cells;
  for (int i = 0; i < 5; ++i)
    cells.push_back(w.createObject("c" + std::to_string(i), &grid).addComponent<RectTransform>());
  w.createObject("no rect", &grid);  // not an interface element: ignored
  cells[1]->gameObject().setActive(false);
  w.runFrame();

  EXPECT_EQ(cells[0]->anchoredPosition, (Vec2{10, 20}));
  EXPECT_EQ(cells[2]->anchoredPosition, (Vec2{110, 20})) << "the hidden cell leaves no gap";
  EXPECT_EQ(cells[3]->anchoredPosition, (Vec2{10, -30}));
  EXPECT_EQ(cells[4]->anchoredPosition, (Vec2{110, -30}));

  // Children added later line up on the next frame; no columns means one row.
  layout->columns = 0;
  RectTransform* late = w.createObject("late", &grid).addComponent<RectTransform>();
  w.runFrame();
  EXPECT_EQ(late->anchoredPosition, (Vec2{410, 20}));
}
