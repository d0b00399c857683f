#include "platform/gfx/frame_loop.h"

#include <thread>

#include "platform/controls/frame_cap.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include "platform/host/browser_page.h"
#endif

namespace engine::gfx {

#ifdef __EMSCRIPTEN__

void runFrameLoop(std::function<bool()> frame, int) {
  // Kept for the page's lifetime: the browser calls it from now on.
  static std::function<bool()> playing;
  playing = std::move(frame);
  auto step = [](void*) {
    if (dataDirPersisting()) return;  // the last save reaches storage before the game goes on
    if (!playing()) emscripten_cancel_main_loop();
  };
  // Frame rate 0: the browser's animation frames. The last argument makes this
  // call never return to its caller.
  emscripten_set_main_loop_arg(step, nullptr, 0, 1);
}

#else

void runFrameLoop(std::function<bool()> frame, int capFramesPerSecond) {
  FrameCap cap(capFramesPerSecond);
  while (frame()) std::this_thread::sleep_for(cap.restAfterFrame(FrameCap::Clock::now()));
}

#endif

}  // namespace engine::gfx
