// The visible share of filled images.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/interface/ui_fill.h"

namespace engine {
namespace {

TEST(FillPolygon, StraightFillsCoverTheirShareAndRadialFillsTheirAngle) {
  const UiRect r{100, 50, 300, 40};
  const float amounts[] = {0.01f, 0.25f, 0.5f, 0.8f, 1.0f};
  for (FillMethod method : {FillMethod::Horizontal, FillMethod::Vertical, FillMethod::Radial})
    for (float a : amounts) {
      SCOPED_TRACE(testing::Message() << "method " << int(method) << " amount " << a);
      std::vector<Vec2> fan = fillPolygon(r, method, a);
      ASSERT_GE(fan.size(), 3u);
      for (Vec2 p : fan) {
        EXPECT_GE(p.x, r.x - 1e-3);
        EXPECT_LE(p.x, r.x + r.w + 1e-3);
        EXPECT_GE(p.y, r.y - 1e-3);
        EXPECT_LE(p.y, r.y + r.h + 1e-3);
      }
      if (method != FillMethod::Radial) {
        EXPECT_NEAR(fanArea(fan), a * r.w * r.h, r.w * r.h * 1e-4);
        continue;
      }
      // A clock hand: the last edge point lies at amount x 360 degrees clockwise from twelve.
      Vec2 c = fan[0], last = fan.back();
      float degrees = std::atan2(last.x - c.x, last.y - c.y) * kRadToDeg;
      if (degrees < 0) degrees += 360;
      EXPECT_NEAR(std::fmod(degrees, 360.0f), std::fmod(a * 360, 360.0f), 0.01);
    }
  // Half a turn covers half the rectangle by symmetry, a whole turn all of it.
  EXPECT_NEAR(fanArea(fillPolygon(r, FillMethod::Radial, 0.5f)), r.w * r.h / 2, 0.5);
  EXPECT_NEAR(fanArea(fillPolygon(r, FillMethod::Radial, 1)), r.w * r.h, 0.5);
}

TEST(FillPolygon, GrowsFromTheLeftTheBottomAndTwelveOClock) {
  const UiRect r{0, 0, 200, 100};
  std::vector<Vec2> h = fillPolygon(r, FillMethod::Horizontal, 0.3f);
  float maxX = 0;
  for (Vec2 p : h) maxX = std::max(maxX, p.x);
  EXPECT_FLOAT_EQ(maxX, 60);
  std::vector<Vec2> v = fillPolygon(r, FillMethod::Vertical, 0.3f);
  float maxY = 0;
  for (Vec2 p : v) maxY = std::max(maxY, p.y);
  EXPECT_FLOAT_EQ(maxY, 30);
  // A quarter turn clockwise from the top: the top-right quadrant.
  std::vector<Vec2> q = fillPolygon(r, FillMethod::Radial, 0.25f);
  ASSERT_GE(q.size(), 3u);
  EXPECT_EQ(q[0].x, 100);
  EXPECT_EQ(q[0].y, 50);
  EXPECT_NEAR(q[1].x, 100, 1e-3);  // starts straight up
  EXPECT_NEAR(q[1].y, 100, 1e-3);
  for (Vec2 p : q) EXPECT_GE(p.x, 100 - 1e-3);
}

TEST(FillPolygon, OutOfRangeAmountsAreClamped) {
  const UiRect r{0, 0, 10, 10};
  EXPECT_TRUE(fillPolygon(r, FillMethod::Horizontal, 0).empty());
  EXPECT_TRUE(fillPolygon(r, FillMethod::Radial, -3).empty());
  EXPECT_NEAR(fanArea(fillPolygon(r, FillMethod::Radial, 7)), 100, 1e-3);
  EXPECT_TRUE(fillPolygon({0, 0, 0, 10}, FillMethod::Vertical, 1).empty());
}

}  // namespace
}  // namespace engine
