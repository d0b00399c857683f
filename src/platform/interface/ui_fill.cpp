/*
 * Builds fill shapes as convex point lists that start at the fan's pivot. Bars are plain quads;
 * radial fills walk the rectangle's outline from the top middle.
 */
#include "platform/interface/ui_fill.h"

#include <algorithm>
#include <cmath>

namespace engine {

std::vector<Vec2> fillPolygon(const UiRect& r, FillMethod method, float amount) {
  amount = std::clamp(amount, 0.0f, 1.0f);
  if (amount <= 0 || r.w <= 0 || r.h <= 0) return {};
  switch (method) {
    case FillMethod::Horizontal: {
      float w = r.w * amount;
      return {{r.x, r.y}, {r.x + w, r.y}, {r.x + w, r.y + r.h}, {r.x, r.y + r.h}};
    }
    case FillMethod::Vertical: {
      float h = r.h * amount;
      return {{r.x, r.y}, {r.x + r.w, r.y}, {r.x + r.w, r.y + h}, {r.x, r.y + h}};
    }
    case FillMethod::Radial:
      break;
  }
  Vec2 c{r.x + r.w / 2, r.y + r.h / 2};
  float hw = r.w / 2, hh = r.h / 2;
  // Angle 0 points up; angles grow clockwise.
  auto edgePoint = [&](float a) {
    float dx = std::sin(a), dy = std::cos(a);
    // A ray parallel to a side never meets it, so a huge distance lets the other side win the
    // minimum.
    float tx = std::fabs(dx) > 1e-6f ? hw / std::fabs(dx) : 1e30f;
    float ty = std::fabs(dy) > 1e-6f ? hh / std::fabs(dy) : 1e30f;
    float t = std::min(tx, ty);
    return Vec2{c.x + dx * t, c.y + dy * t};
  };
  float corner = std::atan2(hw, hh);
  const float corners[] = {corner, kPi - corner, kPi + corner, 2 * kPi - corner};
  float end = 2 * kPi * amount;
  std::vector<Vec2> fan{c, edgePoint(0)};
  // Only corners already passed are added. A 100 x 100 square at 0.25 ends at 90 degrees, past the
  // 45 degree corner: centre, top middle, top-right corner, right middle.
  for (float a : corners)
    if (a < end) fan.push_back(edgePoint(a));
  fan.push_back(edgePoint(end));
  return fan;
}

float fanArea(const std::vector<Vec2>& fan) {
  float area = 0;
  for (size_t i = 1; i + 1 < fan.size(); ++i) {
    Vec2 a = fan[0], b = fan[i], c = fan[i + 1];
    area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
  }
  return area;
}

}  // namespace engine
