// The frame-rate cap: how long the window loop rests after each frame.
#include <gtest/gtest.h>

#include "platform/controls/frame_cap.h"

using engine::FrameCap;
using namespace std::chrono_literals;

TEST(FrameCap, RestsUntilTheNextFrameIsDueAndNeverHurriesToCatchUp) {
  struct Step {
    std::chrono::milliseconds endsAt;  // when the frame ends, from the first frame's end
    std::chrono::milliseconds rest;
  };
  // 100 frames a second: one every 10 ms.
  const Step steps[] = {
      {0ms, 10ms},                // the first frame: a whole period
      {13ms, 7ms},                // on time: rest to the 20 ms mark
      {21ms, 9ms},  {65ms, 0ms},  // a stall of more than a period: no rest, and the count starts afresh
      {66ms, 9ms},  {77ms, 8ms}, {87ms, 8ms}, {106ms, 0ms},  // a little late (due at 105): no rest...
      {107ms, 8ms},                                          // ...and the next frame keeps the old beat
  };
  FrameCap cap(100);
  const FrameCap::Clock::time_point t0{};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.endsAt.count());
    auto rest = std::chrono::duration_cast<std::chrono::microseconds>(cap.restAfterFrame(t0 + s.endsAt));
    EXPECT_NEAR(double(rest.count()), double(std::chrono::microseconds(s.rest).count()), 1.0);
  }
}

TEST(FrameCap, InstantFramesAreHeldToTheCapAndNoCapNeverRests) {
  for (int fps : {30, 60, 144}) {
    FrameCap cap(fps);
    FrameCap::Clock::time_point now{};
    int frames = 0;
    while (now < FrameCap::Clock::time_point{} + 1s) {
      now += 100us;  // the frame's own work
      now += cap.restAfterFrame(now);
      ++frames;
    }
    EXPECT_NEAR(frames, fps, 1) << fps << " a second";
  }
  FrameCap none(0);
  EXPECT_EQ(none.restAfterFrame(FrameCap::Clock::time_point{} + 5ms).count(), 0);
}
