#pragma once
// The touch controls at the size the player chose (settings.json's
// touchSize): each control grows or shrinks about its centre and is then
// kept inside the canvas, so a larger control moves in from its corner.
#include "platform/controls/touch_controls.h"

namespace engine {

/// `layout` with every control scaled by `size` (1: as laid out), none
/// smaller than `least` on a side (a thumb's size, touch_fit.h; 0: no floor).
TouchLayout scaledTouchLayout(TouchLayout layout, float size, Vec2 canvasSize, float least = 0);

}  // namespace engine
