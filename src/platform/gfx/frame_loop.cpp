#include "platform/gfx/frame_loop.h"

#include <chrono>
#include <thread>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include "platform/browser_page.h"
#endif

namespace engine::gfx {

#ifdef __EMSCRIPTEN__

void runFrameLoop(std::function<bool()> frame) {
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

void runFrameLoop(std::function<bool()> frame) {
  using Clock = std::chrono::steady_clock;
  for (;;) {
    Clock::time_point start = Clock::now();
    if (!frame()) return;
    // Without vsync the loop would spin; a short rest keeps it near 250 fps at most.
    if (Clock::now() - start < std::chrono::milliseconds(4)) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

#endif

}  // namespace engine::gfx
