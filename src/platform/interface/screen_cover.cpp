#include "platform/interface/screen_cover.h"

namespace engine {

bool interfaceCoversScreen(const std::vector<UiElement>& elements, Vec2 canvasSize) {
  constexpr float kSlack = 0.5f;  // reference units lost to rounding at the edges
  for (const UiElement& e : elements) {
    const Image* image = e.image;
    if (!image || !image->sprite.empty() || image->color.a < 0.999f) continue;
    if (image->filled && image->fillAmount() < 1) continue;
    const UiRect& r = e.rect;
    if (r.x <= kSlack && r.y <= kSlack && r.x + r.w >= canvasSize.x - kSlack && r.y + r.h >= canvasSize.y - kSlack)
      return true;
  }
  return false;
}

}  // namespace engine
