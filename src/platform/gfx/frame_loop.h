#pragma once
// The windowed client's main loop. On the desktop it calls `frame` until it
// returns false, resting after each frame so that at most `capFramesPerSecond`
// are played (0: no cap; platform/controls/frame_cap.h), then calls `ended`
// once (in the browser too, where nothing after runFrameLoop runs). In the browser each
// call is one of the page's animation frames (the browser paces them, so the
// cap has no say, and stops them while the page is hidden), and no frame is
// played while a save is still on its way to the browser's storage. There
// runFrameLoop does not return: it unwinds the stack (destroying what its
// callers hold there) and the browser calls `frame` from then on, so
// everything `frame` uses must be owned by it or outlive main.
#include <functional>

namespace engine::gfx {

void runFrameLoop(std::function<bool()> frame, int capFramesPerSecond, std::function<void()> ended = {});

}  // namespace engine::gfx
