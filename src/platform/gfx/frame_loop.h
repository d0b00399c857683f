#pragma once
// The windowed client's main loop. On the desktop it calls `frame` until it
// returns false, resting a moment after quick frames so the loop does not
// spin without vsync. In the browser each call is one of the page's
// animation frames (the browser paces them and stops them while the page is
// hidden), and no frame is played while a save is still on its way to the
// browser's storage; there runFrameLoop does not return.
#include <functional>

namespace engine::gfx {

void runFrameLoop(std::function<bool()> frame);

}  // namespace engine::gfx
