#pragma once
// Draws the on-screen touch controls (controls/touch_controls.h): the stick
// ring with its knob, the attack button and the jump button.
#include "platform/controls/touch_controls.h"
#include "platform/interface/ui_layout.h"

struct ImDrawList;

namespace engine::gfx {

/// Draws the controls the layout shows.
void drawTouchControls(const UiScaler& scaler, const TouchLayout& layout, const TouchControls& controls, ImDrawList* list);

}  // namespace engine::gfx
