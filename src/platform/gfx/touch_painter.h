#pragma once
// Draws the on-screen touch controls (controls/touch_controls.h): the stick
// ring with its knob (only the knob over a pad the scene draws itself), the
// attack button and the jump button, in the game's round-control look.
#include "platform/controls/touch_controls.h"
#include "platform/interface/ui_layout.h"

struct ImDrawList;

namespace engine::gfx {

/// Draws the controls the layout shows.
void drawTouchControls(const UiScaler& scaler, const TouchLayout& layout, const TouchControls& controls,
                       ImDrawList* list);

}  // namespace engine::gfx
