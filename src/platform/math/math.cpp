/*
 * Builds, decomposes, blends and compares unit quaternions. Since q and -q are the same rotation,
 * slerp, angleBetween and nearlyEqual each make the sign irrelevant.
 */
#include "platform/math/math.h"

#include <algorithm>

namespace engine {

Quat Quat::lookRotation(Vec3 forward, Vec3 up) {
  Vec3 f = normalize(forward);
  if (length(f) < 1e-6f) return identity();
  Vec3 r = normalize(cross(up, f));
  if (length(r) < 1e-6f) r = normalize(cross(Vec3::forward(), f));  // looking straight up or down
  Vec3 u = cross(f, r);
  // Rotation matrix with columns r, u, f, converted to a quaternion.
  float m00 = r.x, m11 = u.y, m22 = f.z;
  float trace = m00 + m11 + m22;
  Quat q;
  // Each branch divides by a root taken from the trace or the largest diagonal entry, which keeps
  // s well away from zero. A half turn about Y has diagonal -1, 1, -1: the trace is -1, the m11
  // branch gives s = 4 and y = 1.
  if (trace > 0) {
    float s = std::sqrt(trace + 1.0f) * 2;
    q = {(u.z - f.y) / s, (f.x - r.z) / s, (r.y - u.x) / s, 0.25f * s};
  } else if (m00 > m11 && m00 > m22) {
    float s = std::sqrt(1.0f + m00 - m11 - m22) * 2;
    q = {0.25f * s, (u.x + r.y) / s, (f.x + r.z) / s, (u.z - f.y) / s};
  } else if (m11 > m22) {
    float s = std::sqrt(1.0f + m11 - m00 - m22) * 2;
    q = {(u.x + r.y) / s, 0.25f * s, (f.y + u.z) / s, (f.x - r.z) / s};
  } else {
    float s = std::sqrt(1.0f + m22 - m00 - m11) * 2;
    q = {(f.x + r.z) / s, (f.y + u.z) / s, 0.25f * s, (r.y - u.x) / s};
  }
  return normalize(q);
}

Vec3 Quat::eulerAngles() const {
  // Inverse of yaw * pitch * roll (Y, X, Z).
  Vec3 f = *this * Vec3::forward();
  Vec3 u = *this * Vec3::up();
  // Rounding can push the sine just past 1, where asin returns NaN.
  float pitch = std::asin(std::clamp(-f.y, -1.0f, 1.0f));
  float yaw = std::atan2(f.x, f.z);
  Quat noRoll = euler({pitch * kRadToDeg, yaw * kRadToDeg, 0});
  Vec3 u0 = noRoll * Vec3::up();
  Vec3 r0 = noRoll * Vec3::right();
  // Roll is read against the same view without roll: rolling by a turns up into u0 * cos(a) - r0 *
  // sin(a), hence the minus.
  float roll = std::atan2(-dot(u, r0), dot(u, u0));
  auto wrap = [](float d) { return d < 0 ? d + 360.0f : d; };
  return {wrap(pitch * kRadToDeg), wrap(yaw * kRadToDeg), wrap(roll * kRadToDeg)};
}

Quat slerp(Quat a, Quat b, float t) {
  float d = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  if (d < 0) {
    b = {-b.x, -b.y, -b.z, -b.w};
    d = -d;
  }
  // Nearly equal rotations make sin(theta) approach 0, so they are blended linearly and
  // renormalized.
  if (d > 0.9995f) {
    return normalize(Quat{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t});
  }
  float theta = std::acos(d), s = std::sin(theta);
  float wa = std::sin((1 - t) * theta) / s, wb = std::sin(t * theta) / s;
  return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
}

float angleBetween(Quat a, Quat b) {
  float d = std::fabs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w);
  return 2.0f * std::acos(std::min(d, 1.0f)) * kRadToDeg;
}

bool nearlyEqual(Quat a, Quat b, float eps) {
  // Two matching axes fix the third.
  return nearlyEqual(a * Vec3::forward(), b * Vec3::forward(), eps) && nearlyEqual(a * Vec3::up(), b * Vec3::up(), eps);
}

}  // namespace engine
