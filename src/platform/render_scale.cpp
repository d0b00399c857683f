/*
 * Picks the size to draw the scene at, from a fixed scale or from one that frameTook adjusts to
 * measured frame times. In automatic mode the scale is a count of steps below kMax: a window of
 * mostly slow frames adds a step, a long enough stretch without a slow frame takes one off.
 * sceneSize turns the scale into pixels under the density and pixel caps, which hold in both
 * modes.
 */
#include "platform/render_scale.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Adding 0.5 rounds to the nearest whole step; plain truncation could lose one when the float
// quotient lands just under it.
constexpr int kMaxSteps = int((RenderScale::kMax - RenderScale::kMin) / RenderScale::kStep + 0.5f);
constexpr double kSlowFactor = 1.2;     // a frame this much over budget is slow
constexpr double kWindowSeconds = 0.5;  // judged over this long
constexpr double kHitchSeconds = 0.25;  // longer frames are loads, not drawing
constexpr double kProbationSeconds = 1.0;
constexpr double kLongestUpWait = 32;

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
  // Replaces the scale instead of multiplying it: 2000 by 1000 with a cap of 500000 gives
  // sqrt(0.25), so 1000 by 500.
  if (pixelCap_ > 0 && w * h * s * s > double(pixelCap_)) s = std::sqrt(double(pixelCap_) / (w * h));
  return {std::max(1, int(std::lround(w * s))), std::max(1, int(std::lround(h * s)))};
}

void RenderScale::frameTook(double seconds, double budgetSeconds) {
  if (!automatic_ || !(seconds > 0) || !(budgetSeconds > 0) || seconds > kHitchSeconds) return;
  const bool slow = seconds > budgetSeconds * kSlowFactor;
  windowSeconds_ += seconds;
  ++windowFrames_;
  sinceStepUp_ += seconds;
  if (slow) {
    ++slowFrames_;
    calmSeconds_ = 0;
  } else {
    calmSeconds_ += seconds;
  }
  if (windowSeconds_ >= kWindowSeconds) {
    if (slowFrames_ * 2 > windowFrames_ && steps_ < kMaxSteps) {
      // A step up that turns slow within a second has failed, so the next try waits twice as long,
      // up to 32 seconds.
      if (sinceStepUp_ < kProbationSeconds) upWait_ = std::min(upWait_ * 2, kLongestUpWait);
      ++steps_;
      calmSeconds_ = 0;
      // A huge value keeps a following step down from counting as another failed step up.
      sinceStepUp_ = 1e9;
    }
    windowSeconds_ = 0, windowFrames_ = slowFrames_ = 0;
  }
  if (steps_ > 0 && calmSeconds_ >= upWait_) {
    --steps_;
    calmSeconds_ = 0;
    sinceStepUp_ = 0;
    windowSeconds_ = 0, windowFrames_ = slowFrames_ = 0;
  }
}

}  // namespace engine
