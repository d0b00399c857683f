#pragma once
// 4x4 matrices for drawing: column-major like OpenGL, so data() can be handed
// to glUniformMatrix4fv as is. The world is left-handed (X right, Y up, Z
// forward); viewMatrix turns it into GL's eye space, which looks down -Z.
#include "platform/math/math.h"

namespace engine {

struct Mat4 {
  float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

  static Mat4 identity() { return {}; }
  /// Translation, rotation and scale, applied scale first.
  static Mat4 trs(Vec3 position, Quat rotation, Vec3 scale);
  /// Perspective projection; fovY in degrees.
  static Mat4 perspective(float fovYDegrees, float aspect, float nearClip, float farClip);
  /// World to GL eye space for a viewer at `position` facing its rotation's +Z.
  static Mat4 view(Vec3 position, Quat rotation);

  float& at(int row, int col) { return m[col * 4 + row]; }
  float at(int row, int col) const { return m[col * 4 + row]; }
  const float* data() const { return m; }

  Mat4 operator*(const Mat4& o) const;
  /// The inverse (all zeros for a singular matrix).
  Mat4 inverse() const;
  /// Transforms a point (w = 1), dividing by the resulting w.
  Vec3 transformPoint(Vec3 p) const;
  /// Transforms a point and returns clip-space w as well.
  void transformClip(Vec3 p, float out[4]) const;
};

}  // namespace engine
