#include "platform/gfx/frame_loop.h"

#include <thread>

#include "platform/controls/frame_cap.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include "platform/host/browser_page.h"
#endif

namespace engine::gfx {

#ifdef __EMSCRIPTEN__

void runFrameLoop(std::function<bool()> frame, int, std::function<void()> ended) {
  // Kept for the page's lifetime: the browser calls it from now on.
  static std::function<bool()> playing;
  static std::function<void()> after;
  playing = std::move(frame);
  after = std::move(ended);
  auto step = [](void*) {
    if (dataDirPersisting()) return;  // the last save reaches storage before the game goes on
    if (playing()) return;
    emscripten_cancel_main_loop();
    if (after) after();
  };
  // Frame rate 0: the browser's animation frames. The last argument makes this
  // call never return to its caller.
  emscripten_set_main_loop_arg(step, nullptr, 0, 1);
}

#else

void runFrameLoop(std::function<bool()> frame, int capFramesPerSecond, std::function<void()> ended) {
  FrameCap cap(capFramesPerSecond);
  while (frame()) std::this_thread::sleep_for(cap.restAfterFrame(FrameCap::Clock::now()));
  if (ended) ended();
}

#endif

}  // namespace engine::gfx
