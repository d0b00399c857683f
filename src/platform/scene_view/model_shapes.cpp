#include "platform/scene_view/model_shapes.h"

#include <cmath>

namespace engine {

void ShapeBuilder::emit(Vec3 p, Vec3 n) { out_->push_back({p, n, color_, tinted_ ? 1.0f : 0.0f}); }

void ShapeBuilder::triangle(Vec3 a, Vec3 b, Vec3 c, Vec3 inside) {
  Vec3 n = normalize(cross(b - a, c - a));
  Vec3 centroid = (a + b + c) / 3.0f;
  if (dot(n, centroid - inside) < 0) n = -n;
  if (length(n) < 0.5f) n = normalize(centroid - inside);
  emit(a, n), emit(b, n), emit(c, n);
}

void ShapeBuilder::box(Vec3 c, Vec3 s, Quat q) {
  Vec3 h = s * 0.5f;
  Vec3 corner[8];
  for (int i = 0; i < 8; ++i) {
    Vec3 local{(i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z};
    corner[i] = c + q * local;
  }
  static constexpr int faces[6][4] = {{0, 2, 6, 4}, {1, 5, 7, 3}, {0, 4, 5, 1}, {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 6, 7, 5}};
  for (auto& f : faces) {
    triangle(corner[f[0]], corner[f[1]], corner[f[2]], c);
    triangle(corner[f[0]], corner[f[2]], corner[f[3]], c);
  }
}

void ShapeBuilder::tube(Vec3 a, Vec3 b, float ra, float rb, int sides) {
  Vec3 axis = normalize(b - a);
  if (length(axis) < 0.5f) return;
  Vec3 helper = std::fabs(axis.y) < 0.9f ? Vec3::up() : Vec3::right();
  Vec3 u = normalize(cross(axis, helper)), v = cross(axis, u);
  Vec3 centre = (a + b) * 0.5f;
  auto ring = [&](Vec3 o, float r, int i) {
    float t = 2 * kPi * float(i) / float(sides);
    return o + (u * std::cos(t) + v * std::sin(t)) * r;
  };
  for (int i = 0; i < sides; ++i) {
    Vec3 a0 = ring(a, ra, i), a1 = ring(a, ra, i + 1), b0 = ring(b, rb, i), b1 = ring(b, rb, i + 1);
    // The side faces use the axis point at their height as "inside", so
    // cones and flared tubes still get outward normals.
    if (ra > 0) triangle(a0, a1, b0, centre);
    if (rb > 0) triangle(a1, b1, b0, centre);
    if (ra > 0) triangle(a, a1, a0, b);
    if (rb > 0) triangle(b, b0, b1, a);
  }
}

void ShapeBuilder::sphere(Vec3 c, Vec3 r, int slices, int stacks) {
  auto at = [&](int i, int j) {
    float phi = kPi * float(j) / float(stacks), theta = 2 * kPi * float(i) / float(slices);
    return c + Vec3{r.x * std::sin(phi) * std::cos(theta), r.y * std::cos(phi), r.z * std::sin(phi) * std::sin(theta)};
  };
  for (int j = 0; j < stacks; ++j)
    for (int i = 0; i < slices; ++i) {
      Vec3 p00 = at(i, j), p10 = at(i + 1, j), p01 = at(i, j + 1), p11 = at(i + 1, j + 1);
      if (j > 0) triangle(p00, p10, p11, c);
      if (j < stacks - 1) triangle(p00, p11, p01, c);
    }
}

void ShapeBuilder::patch(float x0, float z0, float x1, float z1, float y) {
  Vec3 n = Vec3::up();
  Vec3 a{x0, y, z0}, b{x1, y, z0}, c{x1, y, z1}, d{x0, y, z1};
  emit(a, n), emit(b, n), emit(c, n);
  emit(a, n), emit(c, n), emit(d, n);
}

}  // namespace engine
