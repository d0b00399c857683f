#pragma once
// AdScreen: draws the ad services' overlay (platform/ads/ad_overlay.h) full
// screen and hands the player's presses to it. The overlay's clock is the
// world's real (unscaled) time, so a paused level does not stretch an ad and
// screenshot runs repeat exactly. While an ad shows it covers the game:
// every press lands on it, and only its close or skip button does anything.
#include "platform/interface/ui_layout.h"

struct ImDrawList;

namespace engine {
class AdOverlay;
}

namespace engine::gfx {

class UiPainter;

class AdScreen {
 public:
  /// Installs a fresh overlay as the ad services' presenter.
  void install();
  /// Gives the ad services back their headless presenter.
  void uninstall();
  /// True while an ad is on screen.
  bool showing() const;
  /// Advances the ad to `now` real seconds.
  void update(double now);
  /// Draws the ad, if any.
  void draw(UiPainter& painter, const UiScaler& scaler, ImDrawList* list) const;
  /// A press at `point` (reference units); true while an ad is showing.
  bool press(Vec2 point, const UiScaler& scaler);
  /// The back key: presses the visible close or skip button; true when it did.
  bool back();

 private:
  UiRect buttonRect(const UiScaler& scaler) const;
  AdOverlay* overlay_ = nullptr;  // owned by the ad services
  double last_ = -1;
};

}  // namespace engine::gfx
