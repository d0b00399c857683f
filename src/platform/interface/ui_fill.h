#pragma once
// The visible share of a filled image (health bars, loading bars, radial
// gauges) as a polygon: horizontal fills grow from the left edge, vertical
// ones from the bottom, radial ones clockwise from twelve o'clock.
#include <vector>

#include "platform/components/ui.h"
#include "platform/math/math.h"

namespace engine {

/// Polygon of the filled part of `rect` for `amount` (clamped to 0..1), to be
/// drawn as a triangle fan around its first point. Empty when nothing shows.
std::vector<Vec2> fillPolygon(const UiRect& rect, FillMethod method, float amount);

/// Area of a polygon given as a fan around its first point.
float fanArea(const std::vector<Vec2>& fan);

}  // namespace engine
