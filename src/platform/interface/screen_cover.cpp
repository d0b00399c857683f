/*
 * Looks for an opaque image without a sprite over the whole canvas; both list queries share one
 * test, so they agree on whether a cover exists.
 */
#include "platform/interface/screen_cover.h"

namespace engine {

namespace {

bool covers(const UiElement& e, Vec2 canvasSize) {
  const Image* image = e.image;
  if (!image || !image->sprite.empty() || image->color.a < 0.999f) return false;
  if (image->filled && image->fillAmount() < 1) return false;
  return spansCanvas(e.rect, canvasSize);
}

}  // namespace

bool spansCanvas(const UiRect& r, Vec2 canvasSize) {
  constexpr float kSlack = 0.5f;  // reference units lost to rounding at the edges
  return r.x <= kSlack && r.y <= kSlack && r.x + r.w >= canvasSize.x - kSlack && r.y + r.h >= canvasSize.y - kSlack;
}

bool interfaceCoversScreen(const std::vector<UiElement>& elements, Vec2 canvasSize) {
  for (const UiElement& e : elements)
    if (covers(e, canvasSize)) return true;
  return false;
}

std::optional<size_t> topmostCover(const std::vector<UiElement>& elements, Vec2 canvasSize) {
  // The index is compared before it is decremented, so the unsigned value runs from size - 1 down
  // to 0 and an empty list ends at once.
  for (size_t i = elements.size(); i-- > 0;)
    if (covers(elements[i], canvasSize)) return i;
  return std::nullopt;
}

}  // namespace engine
