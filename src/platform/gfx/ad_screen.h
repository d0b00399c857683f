#pragma once
// AdScreen: draws the ad services' overlay (platform/ad_services/ad_overlay.h) full
// screen and hands the player's presses to it. The overlay's clock is the
// world's real (unscaled) time, so a paused level does not stretch an ad and
// screenshot runs repeat exactly. While an ad shows it covers the game:
// every press lands on it, and only its close or skip button does anything.
// The cover outlasts the ad by a moment (kAfterAdSeconds): a press aimed at
// the close or skip button just as the ad ends by itself, or right after the
// press that closed it, was meant for the ad and never reaches the game.
// Played by touch, its button and texts keep a thumb's and an eye's sizes
// (the interface's touch fit, platform/interface/touch_fit.h).
#include "platform/interface/touch_fit.h"
#include "platform/interface/ui_layout.h"

struct ImDrawList;

namespace engine {
class AdOverlay;
class AdServices;
enum class AdKind;
}  // namespace engine

namespace engine::gfx {

class UiPainter;

/// Where an ad's close (an interstitial's X, top right) or skip button (a
/// video's, bottom right) sits on a screen laid out by `scaler`, grown to
/// `fit`'s smallest control about its corner and kept inside its safe area.
UiRect adButtonRect(AdKind kind, const UiScaler& scaler, const UiFit& fit = {});

class AdScreen {
 public:
  /// Real seconds after an ad leaves the screen during which presses still land on it.
  static constexpr double kAfterAdSeconds = 0.5;

  /// Installs a fresh overlay as the presenter of `ads` (the client's world's).
  void install(AdServices& ads);
  /// Gives the ad services back their headless presenter.
  void uninstall();
  /// True while an ad is on screen.
  bool showing() const;
  /// True while an ad is on screen or has just left it: presses land on it.
  bool covering() const;
  /// Advances the ad to `now` real seconds.
  void update(double now);
  /// Draws the ad, if any, fitted to `fit` (the interface's, see interfaceFit).
  void draw(UiPainter& painter, const UiScaler& scaler, const UiFit& fit, ImDrawList* list) const;
  /// A press at `point` (reference units) on the ad as drawn with `fit`; true while covering().
  bool press(Vec2 point, const UiScaler& scaler, const UiFit& fit);
  /// The back key: presses the visible close or skip button; true while
  /// covering(), when the key belongs to the ad and not to the game.
  bool back();

 private:
  UiRect buttonRect(const UiScaler& scaler, const UiFit& fit) const;
  AdServices* ads_ = nullptr;     // where the overlay is installed
  AdOverlay* overlay_ = nullptr;  // owned by the ad services
  bool close();
  double last_ = -1;        // real time of the last update
  double shownUntil_ = -1;  // real time an ad was last seen on screen
};

}  // namespace engine::gfx
