// An advert's close and skip buttons: where a mouse finds them on the
// desktop, and a thumb's size inside the safe area when played by touch.
#ifdef PREDATOR_HAS_WINDOW

#include <gtest/gtest.h>

#include "platform/ad_services/ad_presenter.h"
#include "platform/gfx/ad_screen.h"

namespace {

using engine::AdKind;
using engine::UiRect;
using engine::UiScaler;
using engine::gfx::adButtonRect;

TEST(AdScreen, TheDesktopKeepsItsButtonsWhereTheyAre) {
  const UiScaler desktop = UiScaler::forWindow(1280, 720);
  const UiRect skip = adButtonRect(AdKind::Video, desktop), close = adButtonRect(AdKind::Interstitial, desktop);
  EXPECT_FLOAT_EQ(skip.x, 1000);
  EXPECT_FLOAT_EQ(skip.y, 40);
  EXPECT_FLOAT_EQ(skip.w, 240);
  EXPECT_FLOAT_EQ(close.x, 1180);
  EXPECT_FLOAT_EQ(close.h, 72);
}

TEST(AdScreen, ByTouchItsButtonsAreAThumbWideInsideTheSafeArea) {
  struct Phone {
    float cssWidth, cssHeight, ratio;
    engine::SafeInsets insets;
  };
  const Phone phones[] = {{640, 360, 2, {}}, {844, 390, 3, {0, 47, 21, 47}}, {932, 430, 3, {0, 59, 21, 59}}};
  for (const Phone& phone : phones) {
    const UiScaler scaler = UiScaler::forWindow(phone.cssWidth * phone.ratio, phone.cssHeight * phone.ratio);
    const engine::UiFit fit = engine::touchFit(scaler, phone.ratio, phone.insets);
    ASSERT_TRUE(fit.active());
    for (AdKind kind : {AdKind::Interstitial, AdKind::Video, AdKind::NetworkInterstitial}) {
      SCOPED_TRACE(testing::Message() << phone.cssWidth << "x" << phone.cssHeight << " kind " << int(kind));
      const UiRect r = adButtonRect(kind, scaler, fit);
      const float cssPerUnit = scaler.scale / phone.ratio;
      EXPECT_GE(r.w * cssPerUnit, engine::kThumbCss - 0.01f);
      EXPECT_GE(r.h * cssPerUnit, engine::kThumbCss - 0.01f);
      EXPECT_GE(r.x, fit.safe.x);
      EXPECT_GE(r.y, fit.safe.y);
      EXPECT_LE(r.x + r.w, fit.safe.x + fit.safe.w + 0.01f);
      EXPECT_LE(r.y + r.h, fit.safe.y + fit.safe.h + 0.01f);
      // Still in its corner: the right half of the screen, the close button
      // in the top half, the skip button in the bottom half.
      EXPECT_GT(r.x, scaler.canvasSize.x / 2);
      if (kind == AdKind::Video)
        EXPECT_LT(r.y + r.h, scaler.canvasSize.y / 2);
      else
        EXPECT_GT(r.y, scaler.canvasSize.y / 2);
    }
  }
}

}  // namespace

#endif  // PREDATOR_HAS_WINDOW
