#pragma once
// Vector drawings of the sprite shapes (resources.h kSpriteShapes), so that
// stars, locks, check marks and the stick pad are drawn by our own code at any size.
#include <string_view>

#include "platform/components/ui.h"
#include "platform/math/math.h"

struct ImDrawList;

namespace engine::gfx {

/// Draws `shape` filling `pixels` ({left, top, width, height} in window
/// pixels) in `color`; false when the shape is not one it knows.
bool drawSpriteShape(ImDrawList* list, std::string_view shape, const UiRect& pixels, Color color);

/// The common skin of a button graphic: a rounded body of `color` on a soft
/// shadow, with a shine along its top.
void drawButtonSkin(ImDrawList* list, const UiRect& pixels, Color color, float rounding);

}  // namespace engine::gfx
