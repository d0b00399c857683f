#pragma once
// Small vector and rotation types for the engine and the game.
// Conventions: Y is up, Z is forward, rotations are unit quaternions,
// Euler angles are degrees applied Z, then X, then Y (yaw last).
#include <cmath>

namespace engine {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDegToRad = kPi / 180.0f;
inline constexpr float kRadToDeg = 180.0f / kPi;

struct Vec2 {
  float x = 0, y = 0;
  friend constexpr bool operator==(Vec2, Vec2) = default;
};

struct Vec3 {
  float x = 0, y = 0, z = 0;

  constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator-() const { return {-x, -y, -z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
  constexpr Vec3& operator+=(Vec3 o) {
    x += o.x;
    y += o.y;
    z += o.z;
    return *this;
  }
  constexpr Vec3& operator-=(Vec3 o) {
    x -= o.x;
    y -= o.y;
    z -= o.z;
    return *this;
  }
  constexpr Vec3& operator*=(float s) {
    x *= s;
    y *= s;
    z *= s;
    return *this;
  }
  friend constexpr bool operator==(Vec3, Vec3) = default;

  static constexpr Vec3 zero() { return {0, 0, 0}; }
  static constexpr Vec3 one() { return {1, 1, 1}; }
  static constexpr Vec3 up() { return {0, 1, 0}; }
  static constexpr Vec3 forward() { return {0, 0, 1}; }
  static constexpr Vec3 right() { return {1, 0, 0}; }
};

constexpr Vec3 operator*(float s, Vec3 v) { return v * s; }
constexpr float dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
constexpr Vec3 cross(Vec3 a, Vec3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
constexpr Vec3 scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
inline float length(Vec3 v) { return std::sqrt(dot(v, v)); }
inline float distance(Vec3 a, Vec3 b) { return length(a - b); }
inline Vec3 normalize(Vec3 v) {
  float l = length(v);
  return l > 1e-6f ? v / l : Vec3{};
}
constexpr Vec3 lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
/// True when every component differs by at most `eps`.
inline bool nearlyEqual(Vec3 a, Vec3 b, float eps = 1e-4f) {
  return std::fabs(a.x - b.x) <= eps && std::fabs(a.y - b.y) <= eps && std::fabs(a.z - b.z) <= eps;
}

struct Quat {
  float x = 0, y = 0, z = 0, w = 1;

  static constexpr Quat identity() { return {0, 0, 0, 1}; }
  /// Rotation of `degrees` about `axis`.
  static Quat angleAxis(float degrees, Vec3 axis) {
    Vec3 n = normalize(axis);
    float h = degrees * kDegToRad * 0.5f, s = std::sin(h);
    return {n.x * s, n.y * s, n.z * s, std::cos(h)};
  }
  /// Rotation from Euler angles in degrees (Z, then X, then Y).
  static Quat euler(Vec3 degrees) {
    return angleAxis(degrees.y, Vec3::up()) * angleAxis(degrees.x, Vec3::right()) *
           angleAxis(degrees.z, Vec3::forward());
  }
  /// Rotation whose forward axis points along `forward`, keeping `up` as close as possible.
  static Quat lookRotation(Vec3 forward, Vec3 up = Vec3::up());

  constexpr Quat operator*(Quat q) const {
    return {w * q.x + x * q.w + y * q.z - z * q.y, w * q.y - x * q.z + y * q.w + z * q.x,
            w * q.z + x * q.y - y * q.x + z * q.w, w * q.w - x * q.x - y * q.y - z * q.z};
  }
  /// Rotates a vector.
  constexpr Vec3 operator*(Vec3 v) const {
    Vec3 u{x, y, z};
    Vec3 t = cross(u, v) * 2.0f;
    return v + t * w + cross(u, t);
  }
  constexpr Quat conjugate() const { return {-x, -y, -z, w}; }
  /// Euler angles in degrees (inverse of euler()).
  Vec3 eulerAngles() const;
  friend constexpr bool operator==(Quat, Quat) = default;
};

inline Quat normalize(Quat q) {
  float l = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
  return l > 1e-9f ? Quat{q.x / l, q.y / l, q.z / l, q.w / l} : Quat::identity();
}
/// Spherical interpolation along the shorter arc.
Quat slerp(Quat a, Quat b, float t);
/// Angle between two rotations, in degrees.
float angleBetween(Quat a, Quat b);
/// True when both rotate every vector alike within `eps`.
bool nearlyEqual(Quat a, Quat b, float eps = 1e-4f);

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  friend constexpr bool operator==(Color, Color) = default;
};

}  // namespace engine
