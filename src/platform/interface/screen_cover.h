#pragma once
// Whether the interface hides the whole 3D view: a visible, fully opaque
// plain image (no sprite, not partly filled) that spans the canvas. The
// window then skips drawing the world under it (a loading cover, a
// full-screen menu backdrop), and the interface starts drawing at the
// topmost such cover, since everything drawn before it is hidden; the cover
// itself is a clear of the screen to its colour rather than a full-screen
// blended quad (a software rasterizer pays for every pixel of those).
#include <optional>
#include <vector>

#include "platform/interface/ui_layout.h"

namespace engine {

/// True when `rect` (reference units) reaches every edge of the canvas.
bool spansCanvas(const UiRect& rect, Vec2 canvasSize);

/// True when one of `elements` (collectUi's draw list) covers every pixel of
/// a canvas of `canvasSize` reference units with an opaque colour.
bool interfaceCoversScreen(const std::vector<UiElement>& elements, Vec2 canvasSize);

/// Index of the topmost element of `elements` that covers the whole canvas
/// opaquely (nothing drawn before it shows), or none.
std::optional<size_t> topmostCover(const std::vector<UiElement>& elements, Vec2 canvasSize);

}  // namespace engine
