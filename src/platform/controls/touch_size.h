#pragma once
// The touch controls at the size the player chose (settings.json's
// touchSize): each control grows or shrinks about its centre and is then
// kept inside the canvas, so a larger control moves in from its corner.
#include "platform/controls/touch_controls.h"

namespace engine {

/// `layout` with every control scaled by `size` (1: as laid out).
TouchLayout scaledTouchLayout(TouchLayout layout, float size, Vec2 canvasSize);

}  // namespace engine
