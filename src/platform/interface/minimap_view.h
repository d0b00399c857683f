#pragma once
// Where and what the minimap shows on screen. Each enabled MinimapController
// with a follow target is drawn as a round map:
//   - on its own rectangle when its object is an interface element
//     (RectTransform under a Canvas), shown while that element is visible;
//   - else on the first interface element named "Minimap", "MiniMap", "Map"
//     or "MapFrame", shown while that element is visible;
//   - else on the first element of a Canvas whose object's name contains
//     "map" in any case ("MapCanvas/Frame"), shown while it is visible (the
//     game disables that canvas to hide the map);
//   - else in the top-right corner, 220 x 220 reference units.
// Markers come from MinimapController::blips(): map position -1..1 becomes
// the disc of the rectangle; markers beyond the range sit on the rim.
#include <vector>

#include "platform/components/ui.h"
#include "platform/math/math.h"
#include "platform/reflection_types.h"

namespace engine {

class World;

struct MinimapIcon {
  Vec2 centre;  // reference units
  float size;   // reference units
  Color color;
  SpriteRef icon;
  bool onRim;
};

struct MinimapView {
  UiRect rect;
  /// The interface element the map sits on (drawn right after it), or null for the corner.
  const GameObject* host = nullptr;
  /// Heading of the target on the map in degrees (0 = up), for its arrow.
  float arrowDegrees = 0;
  std::vector<MinimapIcon> icons;
};

/// The minimaps to draw this frame on a canvas of `canvasSize` reference units.
std::vector<MinimapView> minimapViews(const World& world, Vec2 canvasSize);

}  // namespace engine
