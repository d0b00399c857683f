#pragma once
// Small helpers shared by the cameras and motors.
#include <cmath>

#include "platform/math/math.h"
#include "platform/transform.h"

namespace engine {

/// Heading of a transform about the world up axis, degrees (0 = facing +Z, 90 = +X).
inline float headingOf(const Transform& t) {
  Vec3 f = t.forward();
  if (std::fabs(f.x) < 1e-6f && std::fabs(f.z) < 1e-6f) f = t.up() * -1.0f;  // looking straight down
  return std::atan2(f.x, f.z) * kRadToDeg;
}

/// `degrees` wrapped into -180..180.
inline float wrapDegrees(float degrees) {
  float d = std::fmod(degrees + 180.0f, 360.0f);
  if (d < 0) d += 360.0f;
  return d - 180.0f;
}

/// Moves an angle toward another by at most `maxStep` degrees, the short way round.
inline float moveTowardsAngle(float from, float to, float maxStep) {
  float delta = wrapDegrees(to - from);
  if (std::fabs(delta) <= maxStep) return to;
  return from + (delta > 0 ? maxStep : -maxStep);
}

/// Share of the way to close in one step of `dt` at `rate` per second (rate 0 = all of it).
inline float smoothingFactor(float rate, float dt) {
  if (rate <= 0) return 1;
  return 1.0f - std::exp(-rate * dt);
}

}  // namespace engine
