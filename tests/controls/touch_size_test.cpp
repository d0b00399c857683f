// The touch controls at the player's size: grown or shrunk about their
// centres, never off the screen, and the scene's own drawn controls left as
// the scene draws them (what answers a finger must match the picture).
#include "platform/controls/touch_size.h"

#include <gtest/gtest.h>

using engine::TouchLayout;
using engine::UiRect;
using engine::Vec2;

namespace {

constexpr Vec2 kSizedCanvas{1280, 720};

TouchLayout cornerControls() {
  TouchLayout t;
  t.stickCentre = {150, 150};
  t.stickRadius = 110;
  t.attack = {1100, 40, 160, 160};  // at the lower right corner's edge
  t.jump = {940, 60, 120, 120};
  t.run = {940, 200, 100, 100};
  t.stickShown = t.attackShown = t.jumpShown = t.runShown = true;
  return t;
}

bool insideSizedCanvas(const UiRect& r) {
  return r.x >= 0 && r.y >= 0 && r.x + r.w <= kSizedCanvas.x + 0.01f && r.y + r.h <= kSizedCanvas.y;
}

TEST(TouchSize, ControlsGrowAndShrinkAboutTheirCentresAndStayOnTheScreen) {
  const TouchLayout base = cornerControls();
  for (float size : {0.75f, 1.0f, 1.25f, 1.5f}) {
    SCOPED_TRACE(size);
    TouchLayout t = engine::scaledTouchLayout(base, size, kSizedCanvas);
    EXPECT_FLOAT_EQ(t.stickRadius, base.stickRadius * size);
    EXPECT_FLOAT_EQ(t.attack.w, base.attack.w * size);
    EXPECT_FLOAT_EQ(t.jump.h, base.jump.h * size);
    for (const UiRect& r : {t.attack, t.jump, t.run})
      EXPECT_TRUE(insideSizedCanvas(r)) << r.x << "," << r.y << " " << r.w;
    EXPECT_GE(t.stickCentre.x - t.stickRadius, 0);
    EXPECT_GE(t.stickCentre.y - t.stickRadius, 0);
    if (size == 1.0f) {
      EXPECT_FLOAT_EQ(t.jump.x, base.jump.x) << "the usual size is the layout itself";
    }
  }
  // A control with room about it keeps its centre.
  TouchLayout small = engine::scaledTouchLayout(base, 0.75f, kSizedCanvas);
  EXPECT_FLOAT_EQ(small.jump.x + small.jump.w / 2, base.jump.x + base.jump.w / 2);
}

TEST(TouchSize, NoControlShrinksBelowAThumb) {
  // 96 reference units: a thumb's 48 CSS pixels on a 640 x 360 phone.
  const TouchLayout t = engine::scaledTouchLayout(cornerControls(), 0.75f, kSizedCanvas, 96);
  EXPECT_FLOAT_EQ(t.run.w, 96) << "100 x 0.75 would be 75";
  EXPECT_FLOAT_EQ(t.jump.w, 96) << "120 x 0.75 would be 90";
  EXPECT_FLOAT_EQ(t.attack.w, 120) << "160 x 0.75 is still a thumb's";
  EXPECT_FLOAT_EQ(t.stickRadius, 110 * 0.75f);
}

TEST(TouchSize, TheScenesOwnControlsKeepTheScenesSize) {
  TouchLayout base = cornerControls();
  base.stickFromScene = base.attackFromScene = true;
  TouchLayout t = engine::scaledTouchLayout(base, 1.5f, kSizedCanvas);
  EXPECT_FLOAT_EQ(t.stickRadius, base.stickRadius);
  EXPECT_FLOAT_EQ(t.attack.w, base.attack.w);
  EXPECT_FLOAT_EQ(t.jump.w, base.jump.w * 1.5f) << "the touch layer's own buttons still grow";
}

}  // namespace
