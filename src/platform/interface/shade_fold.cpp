/*
 * Splits the draw list at the fixed-colour elements and replaces each stretch's shades with one
 * merged tint at its start and a tint per element for the shades above it. Both are built with
 * ShadeTint::then in drawing order, since blending does not commute.
 */
#include "platform/interface/shade_fold.h"

#include "platform/interface/screen_cover.h"

namespace engine {

ShadeTint ShadeTint::then(Color shade) const {
  // A black shade of alpha 0.5 gives scale 0.5 and offset 0; a white one of 0.5 over it gives
  // scale 0.25 and offset 0.5.
  const float keep = 1 - shade.a;
  return {scale * keep,
          {offset.r * keep + shade.r * shade.a, offset.g * keep + shade.g * shade.a,
           offset.b * keep + shade.b * shade.a, 0}};
}

Color ShadeTint::apply(Color c) const {
  return {c.r * scale + offset.r, c.g * scale + offset.g, c.b * scale + offset.b, c.a};
}

Color ShadeTint::asLayer() const {
  const float alpha = 1 - scale;
  // Scale 1 would divide by zero below. Otherwise scale 0.25 with offset 0.5 becomes alpha 0.75
  // and colour 0.667, which blends to the same result.
  if (alpha <= 0) return {0, 0, 0, 0};
  return {offset.r / alpha, offset.g / alpha, offset.b / alpha, alpha};
}

bool isShade(const UiElement& e, Vec2 canvasSize) {
  const Image* image = e.image;
  if (!image || !image->sprite.empty() || e.button || image->color.a <= 0 || image->color.a >= 0.999f) return false;
  if (image->filled && image->fillAmount() < 1) return false;
  return spansCanvas(e.rect, canvasSize);
}

ShadeFold foldShades(const std::vector<UiElement>& elements, size_t first, Vec2 canvasSize,
                     const std::vector<bool>& fixedColour) {
  const size_t n = elements.size();
  ShadeFold fold{std::vector<bool>(n, false), std::vector<ShadeTint>(n), std::vector<ShadeTint>(n)};
  // Stretches run from `first` and from just after each fixed element.
  for (size_t start = first; start < n;) {
    size_t end = start;
    while (end < n && !fixedColour[end]) ++end;
    ShadeTint merged;
    std::vector<size_t> shades;
    for (size_t i = start; i < end; ++i)
      if (isShade(elements[i], canvasSize)) shades.push_back(i);
    for (size_t i : shades) merged = merged.then(elements[i].image->color), fold.folded[i] = true;
    if (!shades.empty()) fold.before[start] = merged;
    // An element takes the shades above it in its stretch, in drawing order.
    for (size_t i = start; i < end; ++i)
      for (size_t s : shades)
        if (s > i) fold.tint[i] = fold.tint[i].then(elements[s].image->color);
    // Steps over the fixed element, which keeps its neutral tint.
    start = end + 1;
  }
  return fold;
}

}  // namespace engine
