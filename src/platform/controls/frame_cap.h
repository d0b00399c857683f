#pragma once
// Frame pacing for a window whose buffer swaps do not wait for the display
// (vsync off, or a driver without it): after each frame the loop rests until
// the next one is due, instead of spinning cores on frames nobody sees.
// Where vsync works, the swaps already take a display period and the rest is
// nothing. A late frame starts the count afresh rather than hurrying to catch
// up.
#include <chrono>

namespace engine {

class FrameCap {
 public:
  using Clock = std::chrono::steady_clock;

  /// At most `framesPerSecond` frames a second; 0 or less: no cap.
  explicit FrameCap(int framesPerSecond);
  /// How long to rest after a frame that ended at `now`.
  Clock::duration restAfterFrame(Clock::time_point now);
  int framesPerSecond() const { return fps_; }

 private:
  int fps_;
  Clock::duration period_{};
  Clock::time_point due_{};
  bool started_ = false;
};

}  // namespace engine
