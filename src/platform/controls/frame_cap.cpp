#include "platform/controls/frame_cap.h"

namespace engine {

FrameCap::FrameCap(int framesPerSecond) : fps_(framesPerSecond > 0 ? framesPerSecond : 0) {
  if (fps_ > 0) period_ = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps_));
}

FrameCap::Clock::duration FrameCap::restAfterFrame(Clock::time_point now) {
  if (fps_ == 0) return {};
  if (!started_) {
    started_ = true;
    due_ = now;
  }
  due_ += period_;
  if (due_ > now) return due_ - now;
  if (now - due_ > period_) due_ = now;  // far behind: no burst of frames to catch up
  return {};
}

}  // namespace engine
