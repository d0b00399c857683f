#pragma once
// Grid layout of interface elements: places the active children of its
// object in rows of `columns` cells, every frame, so that children added at
// run time (level icons, list entries) line up without a layout of their own.
#include "platform/component.h"
#include "platform/reflection_types.h"

namespace engine {

class GridLayout : public Component {
 public:
  static void reflect(TypeBuilder<GridLayout>& t);

  /// anchoredPosition of the first cell.
  Vec2 origin{};
  /// Offset from one cell to the next along a row (x) and between rows (y).
  Vec2 cellStep{120, -120};
  /// Cells per row; 0 or less puts every child in one row.
  int columns = 0;

  /// Places the children now (also done every frame).
  void arrange();
  void start() override { arrange(); }
  void update() override { arrange(); }
};

}  // namespace engine
