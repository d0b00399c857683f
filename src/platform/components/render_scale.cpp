#include "platform/components/render_scale.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr int kMaxSteps = int((RenderScale::kMax - RenderScale::kMin) / RenderScale::kStep + 0.5f);
constexpr double kSlowFactor = 1.2;     // a frame this much over budget is slow
constexpr double kWindowSeconds = 0.5;  // judged over this long
constexpr double kHitchSeconds = 0.25;  // longer frames are loads, not drawing
constexpr double kProbationSeconds = 1.0;
constexpr double kLongestWait = 32;
// A step down must make the frames at least this much shorter to be kept: on
// a renderer whose frame time the scene's size hardly changes (software
// WebGL, where the canvas costs more than the scene) a smaller scene only
// blurs the picture.
constexpr double kPaysFactor = 0.95;

}  // namespace

void RenderScale::setFixed(float scale) {
  automatic_ = false;
  fixed_ = std::isnan(scale) ? kMax : std::clamp(scale, kMin, kMax);
}

void RenderScale::setAutomatic() {
  const long cap = pixelCap_;
  const float density = densityCap_;
  *this = RenderScale{};
  pixelCap_ = cap;
  densityCap_ = density;
}

void RenderScale::setDensityCap(float pixelsPerPoint) {
  densityCap_ = pixelsPerPoint > 0 && std::isfinite(pixelsPerPoint) ? pixelsPerPoint : 0;
}

float RenderScale::scale() const { return automatic_ ? kMax - kStep * float(steps_) : fixed_; }

SceneSize RenderScale::sceneSize(int width, int height, float pixelsPerPoint) const {
  double w = std::max(width, 1), h = std::max(height, 1);
  double s = scale();
  if (densityCap_ > 0 && pixelsPerPoint > densityCap_) s *= double(densityCap_) / double(pixelsPerPoint);
  if (pixelCap_ > 0 && w * h * s * s > double(pixelCap_)) s = std::sqrt(double(pixelCap_) / (w * h));
  return {std::max(1, int(std::lround(w * s))), std::max(1, int(std::lround(h * s)))};
}

void RenderScale::frameTook(double seconds, double budgetSeconds) {
  if (!automatic_ || !(seconds > 0) || !(budgetSeconds > 0) || seconds > kHitchSeconds) return;
  const bool slow = seconds > budgetSeconds * kSlowFactor;
  windowSeconds_ += seconds;
  ++windowFrames_;
  sinceStepUp_ += seconds;
  downBlocked_ = std::max(0.0, downBlocked_ - seconds);
  if (slow) {
    ++slowFrames_;
    calmSeconds_ = 0;
  } else {
    calmSeconds_ += seconds;
  }
  if (windowSeconds_ >= kWindowSeconds) {
    const double mean = windowSeconds_ / windowFrames_;
    if (judging_ && mean > meanBeforeStep_ * kPaysFactor) {
      // The last step down did not pay: back to where it was, and no other
      // try for a while (twice as long each time, up to 32 s).
      --steps_;
      downBlocked_ = downWait_;
      downWait_ = std::min(downWait_ * 2, kLongestWait);
      judging_ = false;
    } else {
      judging_ = false;
      if (slowFrames_ * 2 > windowFrames_ && steps_ < kMaxSteps && downBlocked_ <= 0) {
        if (sinceStepUp_ < kProbationSeconds) upWait_ = std::min(upWait_ * 2, kLongestWait);
        ++steps_;
        calmSeconds_ = 0;
        sinceStepUp_ = 1e9;
        judging_ = true;
        meanBeforeStep_ = mean;
      }
    }
    windowSeconds_ = 0, windowFrames_ = slowFrames_ = 0;
  }
  if (steps_ > 0 && calmSeconds_ >= upWait_) {
    --steps_;
    calmSeconds_ = 0;
    sinceStepUp_ = 0;
    judging_ = false;
    windowSeconds_ = 0, windowFrames_ = slowFrames_ = 0;
  }
}

}  // namespace engine
