#pragma once
// Interface layout on a real window.
//
//   Scaling     the canvas is designed on a 1280 x 720 reference screen.
//               A window of another size scales it uniformly by the geometric
//               mean of the width and height ratios (matching width and
//               height halfway), and the canvas is widened or heightened to
//               fill the window, so corner anchors stay in the corners. At
//               1280 x 720 the layout equals ui.h's screenRect.
//   Draw list   every visible Image, Text and Button, canvases by sortOrder
//               (scene order on a tie), elements in hierarchy order, so a
//               child draws over its parent and later siblings over earlier.
//   Hit-test    the topmost element under the pointer decides: when it is a
//               button or lies inside one, that button (if interactable);
//               an image that is not part of a button blocks the pointer;
//               texts and fully transparent images let it through.
//   Touch fit   while the player plays by touch, the layout grows controls
//               and texts to a thumb's and an eye's sizes (touch_fit.h).
#include <string>
#include <vector>

#include "platform/components/ui.h"
#include "platform/interface/touch_fit.h"
#include "platform/math/math.h"

namespace engine {

class World;

/// Maps reference canvas units (origin bottom-left, y up) to window pixels
/// (origin top-left, y down) and back.
struct UiScaler {
  float windowWidth = kUiReferenceWidth, windowHeight = kUiReferenceHeight;
  /// Pixels per reference unit.
  float scale = 1;
  /// Canvas size in reference units once widened to the window's shape.
  Vec2 canvasSize{kUiReferenceWidth, kUiReferenceHeight};

  /// The scaler for a window of `width` x `height` pixels.
  static UiScaler forWindow(float width, float height);
  /// A reference point as window pixels.
  Vec2 toPixels(Vec2 reference) const;
  /// A window pixel as a reference point.
  Vec2 toReference(Vec2 pixels) const;
  /// A reference rectangle as window pixels: {left, top, width, height}.
  UiRect toPixels(const UiRect& r) const;
};

/// Rectangle of an element on a canvas of `canvasSize` reference units.
UiRect layoutRect(const GameObject& o, Vec2 canvasSize);

/// One drawable element.
struct UiElement {
  GameObject* object = nullptr;
  UiRect rect;  // reference units on the scaled canvas
  Image* image = nullptr;
  Text* text = nullptr;
  Button* button = nullptr;  // on this object
  /// The button this element belongs to (its own or an ancestor's below the canvas).
  Button* owner = nullptr;
  /// The text's size as drawn, and the least a best fit may shrink it to
  /// (reference units; 0: as small as it takes).
  float fontSize = 0, fontFloor = 0;
  /// The root canvas the element is drawn on (its index among them).
  int canvas = 0;
};

/// Every visible element in draw order (first drawn first), fitted by `fit`.
std::vector<UiElement> collectUi(const World& world, Vec2 canvasSize, const UiFit& fit = {});
/// The window's layout of a screen `scaler` lays out: fitted for touch while
/// the player plays by touch (interfaceFit).
std::vector<UiElement> collectWindowUi(const World& world, const UiScaler& scaler);

/// The button a press at `point` (reference units) reaches, or null.
Button* buttonAt(const std::vector<UiElement>& elements, Vec2 point);

/// What a click at a screen point reached: a button, or what took the press
/// before the interface saw it; both empty when the click met nothing.
struct ClickResult {
  std::string button;   // path of the button clicked
  std::string takenBy;  // "advert", "controls panel", "touch controls"
  /// As the automation output writes it: the path, "(advert)" or "(nothing)".
  std::string text() const;
};

/// How a button looks right now.
enum class ButtonLook { Normal, Hovered, Pressed, Disabled };

/// Colour multiplier of a button's graphic for its look.
Color buttonTint(ButtonLook look);

}  // namespace engine
