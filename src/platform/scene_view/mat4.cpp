/*
 * Builds the matrices that place models, set up the camera and project the scene, and applies them
 * to points. Points are columns, so in a product the right-hand matrix acts first: projection *
 * view * placement takes a model's point to clip space. The builders fill only some entries and
 * need a default Mat4 to be the identity for the rest. transformPoint divides by w after
 * transformClip, while transformClip alone leaves w to the caller.
 */
#include "platform/scene_view/mat4.h"

#include <cmath>

namespace engine {

// Scales, then rotates, then moves. The first three columns are the rotated axes stretched by the
// scale, the fourth is the position. With scale (2, 1, 1), no rotation and position (5, 0, 0), the
// point (1, 0, 0) lands on (7, 0, 0).
Mat4 Mat4::trs(Vec3 p, Quat q, Vec3 s) {
  Vec3 x = q * Vec3{s.x, 0, 0}, y = q * Vec3{0, s.y, 0}, z = q * Vec3{0, 0, s.z};
  Mat4 r;
  r.at(0, 0) = x.x, r.at(1, 0) = x.y, r.at(2, 0) = x.z;
  r.at(0, 1) = y.x, r.at(1, 1) = y.y, r.at(2, 1) = y.z;
  r.at(0, 2) = z.x, r.at(1, 2) = z.y, r.at(2, 2) = z.z;
  r.at(0, 3) = p.x, r.at(1, 3) = p.y, r.at(2, 3) = p.z;
  return r;
}

// `fovY` is the full vertical angle in degrees: 90 gives t = 1. Depth runs from -1 at the near
// plane to 1 at the far one. With n = 1 and f = 3 the third row holds -2 and -3, so z = -1 gives
// -1 / 1 and z = -3 gives 3 / 3. `n` and `f` must differ and `aspect` must not be zero.
Mat4 Mat4::perspective(float fovY, float aspect, float n, float f) {
  float t = 1.0f / std::tan(fovY * kDegToRad * 0.5f);
  Mat4 r;
  r.at(0, 0) = t / aspect;
  r.at(1, 1) = t;
  r.at(2, 2) = (f + n) / (n - f);
  r.at(2, 3) = 2 * f * n / (n - f);
  // Makes w the distance in front of the camera, which is what shrinks far things after the
  // divide. The identity's 1 in the corner has to be cleared, or it would add to that distance.
  r.at(3, 2) = -1;
  r.at(3, 3) = 0;
  return r;
}

// The inverse of a camera's placement, written directly: for a unit quaternion the inverse
// rotation is the transpose, and the dot products move the camera to the origin. A point 5 units
// ahead along forward comes out at z = -5.
Mat4 Mat4::view(Vec3 p, Quat q) {
  Vec3 right = q * Vec3::right(), up = q * Vec3::up(), fwd = q * Vec3::forward();
  // Rows are the camera axes; forward maps to -Z because GL looks down -Z.
  Mat4 r;
  r.at(0, 0) = right.x, r.at(0, 1) = right.y, r.at(0, 2) = right.z, r.at(0, 3) = -dot(right, p);
  r.at(1, 0) = up.x, r.at(1, 1) = up.y, r.at(1, 2) = up.z, r.at(1, 3) = -dot(up, p);
  r.at(2, 0) = -fwd.x, r.at(2, 1) = -fwd.y, r.at(2, 2) = -fwd.z, r.at(2, 3) = dot(fwd, p);
  return r;
}

// The sum goes into a fresh matrix, so a result may be assigned back to either factor.
Mat4 Mat4::operator*(const Mat4& o) const {
  Mat4 r;
  for (int row = 0; row < 4; ++row)
    for (int col = 0; col < 4; ++col) {
      float s = 0;
      for (int k = 0; k < 4; ++k) s += at(row, k) * o.at(k, col);
      r.at(row, col) = s;
    }
  return r;
}

// Takes the point with w = 1 and writes four floats to `out`, undivided. With a perspective
// matrix, w <= 0 marks a point level with or behind the camera.
void Mat4::transformClip(Vec3 p, float out[4]) const {
  for (int row = 0; row < 4; ++row) out[row] = at(row, 0) * p.x + at(row, 1) * p.y + at(row, 2) * p.z + at(row, 3);
}

Mat4 Mat4::inverse() const {
  // Cofactor expansion; singular matrices give all zeros.
  const float* a = m;
  Mat4 r;
  float* o = r.m;
  o[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
         a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
  o[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] -
         a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
  o[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] + a[12] * a[5] * a[11] -
         a[12] * a[7] * a[9];
  o[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] -
          a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
  o[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] -
         a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
  o[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] +
         a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
  o[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] -
         a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
  o[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] +
          a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
  o[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] + a[13] * a[2] * a[7] -
         a[13] * a[3] * a[6];
  o[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] - a[12] * a[2] * a[7] +
         a[12] * a[3] * a[6];
  o[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] + a[12] * a[1] * a[7] -
          a[12] * a[3] * a[5];
  o[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] - a[12] * a[1] * a[6] +
          a[12] * a[2] * a[5];
  o[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] - a[9] * a[2] * a[7] +
         a[9] * a[3] * a[6];
  o[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] + a[8] * a[2] * a[7] -
         a[8] * a[3] * a[6];
  o[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] - a[8] * a[1] * a[7] +
          a[8] * a[3] * a[5];
  o[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] + a[8] * a[1] * a[6] -
          a[8] * a[2] * a[5];
  // The entries so far are cofactors, not yet divided. The determinant reuses four of them with
  // a[0] to a[3], so it must be taken before the scaling below.
  float det = a[0] * o[0] + a[1] * o[4] + a[2] * o[8] + a[3] * o[12];
  // The limit is absolute, so tiny scales count as singular too: a uniform scale of 1e-7 has a
  // determinant of 1e-21 and gives all zeros.
  float k = std::fabs(det) > 1e-20f ? 1.0f / det : 0.0f;
  for (float& x : r.m) x *= k;
  return r;
}

Vec3 Mat4::transformPoint(Vec3 p) const {
  float c[4];
  transformClip(p, c);
  // A w near zero is replaced by 1, which returns the undivided point instead of infinities. For
  // matrices from trs or view w is 1, so the divide changes nothing.
  float w = std::fabs(c[3]) > 1e-12f ? c[3] : 1.0f;
  return {c[0] / w, c[1] / w, c[2] / w};
}

}  // namespace engine
