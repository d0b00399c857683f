#pragma once
// The interface fitted to thumbs and eyes while the player plays by touch.
// Scenes are laid out for a mouse on a 1280 x 720 reference screen; on a
// phone that can make a button 25 CSS pixels tall. The fit is one step of
// the layout (collectUi), so what is drawn and what a finger reaches agree:
//
//   Controls  every button at least `minControl` on each side, grown about
//             its pivot (a corner button grows away from its corner); what
//             lies inside it is laid out in the grown rectangle.
//   Gaps      buttons of one canvas that now lie closer than `gap` are
//             pushed apart, each with everything inside it, and kept inside
//             the safe area; a box that held buttons grows to hold them.
//   Text      no text below `minText`, and the painter's best fit shrinks
//             none below it either.
//
// Sizes are reference units; touchFit turns a thumb's 48 CSS pixels, 8 px
// between controls and an eye's 12 px into them for a screen. A CSS pixel
// is a device pixel over the page's device pixel ratio; in a native window
// every window pixel counts as one.
#include <vector>

#include "platform/components/ui.h"
#include "platform/math/math.h"

namespace engine {

struct UiElement;
struct UiScaler;
class World;

/// A thumb's and an eye's smallest sizes, in CSS pixels.
inline constexpr float kThumbCss = 48, kThumbGapCss = 8, kReadableTextCss = 12;
/// Controls keep this far from the screen's edges (beyond any notch), in CSS pixels.
inline constexpr float kEdgeMarginCss = 8;

/// The screen's notch and rounded corners, in CSS pixels.
struct SafeInsets {
  float top = 0, right = 0, bottom = 0, left = 0;
};

/// What the layout gives thumbs and eyes, in reference units; all 0: nothing
/// (the desktop's layout).
struct UiFit {
  float minControl = 0, minText = 0, gap = 0;
  /// Controls stay inside (reference units, origin bottom-left).
  UiRect safe{};
  /// The canvas it was made for.
  Vec2 screen{};
  bool active() const { return minControl > 0; }
};

/// The touch fit for a screen laid out by `scaler` whose CSS pixels are
/// `devicePixelRatio` of its pixels each, with `insets` kept free.
UiFit touchFit(const UiScaler& scaler, float devicePixelRatio, SafeInsets insets = {});

/// The fit the window applies: the touch fit while the player plays by touch
/// (the page's pixel ratio and safe area in the browser), else none.
UiFit interfaceFit(const World& world, const UiScaler& scaler);

/// Re-spaces the buttons of a draw list that `fit` has grown (collectUi's
/// second step): pairs closer than the gap are pushed apart, everything
/// inside each moving with it, then kept inside the safe area; boxes that
/// held buttons before grow to hold them after.
void spaceForTouch(std::vector<UiElement>& elements, const std::vector<UiRect>& before, const UiFit& fit);

}  // namespace engine
