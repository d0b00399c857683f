#pragma once
// Shades folded down: a shade (a plain translucent image over the whole
// canvas, such as a dialog's dim or a loading veil) darkens everything drawn
// before it. Blending is affine in the colour under it, so a shade's effect
// on an element drawn before it equals the element drawn with its colour
// mapped the same way; and several shades in a row are one shade. So the
// shades between two elements that cannot be recoloured (pictures, maps)
// are drawn as one merged shade where that stretch starts, and the plain
// elements and texts of the stretch carry the shades above them in their
// colours: the same picture for one full-screen blend instead of several (a
// software rasterizer pays for every pixel of each).
#include <vector>

#include "platform/interface/ui_layout.h"

namespace engine {

/// What shades do to the colour under them: rgb * scale + offset.
struct ShadeTint {
  float scale = 1;
  Color offset{0, 0, 0, 0};

  /// This tint, then a shade of `shade` (its alpha the share it covers) over it.
  ShadeTint then(Color shade) const;
  /// `c` under the shades: rgb mapped, alpha kept.
  Color apply(Color c) const;
  /// Light added over what is there (additive blending): only dimmed.
  Color addedLight(Color c) const { return {c.r * scale, c.g * scale, c.b * scale, c.a}; }
  /// One layer that blends the same (colour and alpha).
  Color asLayer() const;
  bool none() const { return scale >= 1; }
};

/// A plain translucent image (no sprite, no fill, not a button) over every
/// pixel of a canvas of `canvasSize`.
bool isShade(const UiElement& e, Vec2 canvasSize);

struct ShadeFold {
  /// Per element: its image is a shade drawn merged elsewhere (not drawn itself).
  std::vector<bool> folded;
  /// Per element: the merged shade drawn just before it (none: nothing).
  std::vector<ShadeTint> before;
  /// Per element: the tint its colours take (the shades above it folded under it).
  std::vector<ShadeTint> tint;
};

/// The fold of `elements` drawn from `first` on; `fixedColour[i]` marks an
/// element whose colours cannot be mapped (a picture, a map): no shade
/// moves below it.
ShadeFold foldShades(const std::vector<UiElement>& elements, size_t first, Vec2 canvasSize,
                     const std::vector<bool>& fixedColour);

}  // namespace engine
