/*
 * Turns simple shape descriptions into triangles appended to one part's vertex list. The flat
 * shapes go through triangle(), which computes one normal per face, and the smooth ones through
 * smoothTriangle(), which takes a normal per corner; both put the corners in outward order before
 * emit() writes them. The patch alone calls emit() directly, as its order is fixed. Colour is
 * state of the builder, read when a vertex is written, so paint must be set before the shape it is
 * for.
 */
#include "platform/scene_view/model_shapes.h"

#include "platform/scene_view/model_builders.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

namespace {

// Eases from 0 to 1 with level ends: 0.25 gives 0.156, 0.5 gives 0.5, and values outside 0..1 are
// clamped.
float smoothstep01(float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

/// Two axes square to `axis`: `side` kept horizontal when it can be.
void frame(Vec3 axis, Vec3& side, Vec3& up) {
  // An axis close to vertical is nearly parallel to up, and their cross product would vanish, so
  // forward takes over. On a vertical spine a ring's halfHeight therefore runs along Z, front to
  // back.
  Vec3 helper = std::fabs(axis.y) < 0.95f ? Vec3::up() : Vec3::forward();
  side = normalize(cross(helper, axis));
  up = cross(axis, side);
}

}  // namespace

void ShapeBuilder::emit(Vec3 p, Vec3 n) {
  if (!twoTone_) {
    out_->push_back({p, n, color_, tinted_ ? 1.0f : 0.0f});
    return;
  }
  // The blend is 0.35 wide, centred on the line. With line_ = -0.25, a normal height of -0.425
  // gives pure `under_`, -0.25 an even mix and -0.075 pure `color_`. The tint weight fades along
  // with it, so the under colour stays untinted.
  float top = smoothstep01((n.y - line_) / 0.35f + 0.5f);
  out_->push_back({p, n, models::mixColor(under_, color_, top), tinted_ ? top : 0.0f});
}

void ShapeBuilder::triangle(Vec3 a, Vec3 b, Vec3 c, Vec3 inside) {
  Vec3 face = cross(b - a, c - a);
  Vec3 centroid = (a + b + c) / 3.0f;
  // A sliver with almost no area has no usable cross product; the direction away from `inside`
  // stands in for it.
  Vec3 n = length(face) > 1e-12f ? normalize(face) : normalize(centroid - inside);
  if (dot(n, centroid - inside) < 0) {
    std::swap(b, c);
    n = -n;
  }
  emit(a, n), emit(b, n), emit(c, n);
}

void ShapeBuilder::smoothTriangle(Corner a, Corner b, Corner c) {
  Vec3 face = cross(b.position - a.position, c.position - a.position);
  // Corners swap together with their normals, so only the winding changes, never the shading.
  if (dot(face, a.normal + b.normal + c.normal) < 0) std::swap(b, c);
  emit(a.position, a.normal), emit(b.position, b.normal), emit(c.position, c.normal);
}

// Fewer than two rings or three sides add nothing. The centres on either side of a ring must
// differ, since the spine's direction comes from them.
void ShapeBuilder::loft(const std::vector<Ring>& rings, int sides) {
  size_t n = rings.size();
  if (n < 2 || sides < 3) return;
  std::vector<Corner> grid(n * size_t(sides));
  std::vector<Vec3> tangents(n);
  for (size_t i = 0; i < n; ++i) {
    Vec3 ahead = rings[std::min(i + 1, n - 1)].centre, behind = rings[i > 0 ? i - 1 : 0].centre;
    tangents[i] = normalize(ahead - behind);
    Vec3 side, up;
    frame(tangents[i], side, up);
    const Ring& r = rings[i];
    // The surface leans with the taper: normals tilt towards the narrower end.
    float before = i > 0 ? (rings[i - 1].halfWidth + rings[i - 1].halfHeight) : (r.halfWidth + r.halfHeight);
    float after = i + 1 < n ? (rings[i + 1].halfWidth + rings[i + 1].halfHeight) : (r.halfWidth + r.halfHeight);
    float span = length(ahead - behind);
    // Change of mean radius per unit of spine: a radius going from 0.2 to 0.1 over length 1 gives
    // (0.4 - 0.2) / 2 = 0.1.
    float slope = span > 1e-6f ? 0.5f * (before - after) / span : 0.0f;
    for (int k = 0; k < sides; ++k) {
      float t = 2 * kPi * float(k) / float(sides);
      float c = std::cos(t), s = std::sin(t);
      Vec3 p = r.centre + side * (c * r.halfWidth) + up * (s * r.halfHeight);
      // Dividing by the radii gives the true normal of an ellipse, which leans towards its flatter
      // side. The floor of 1e-4 keeps a ring of zero size from dividing by zero.
      Vec3 normal = side * (c / std::max(r.halfWidth, 1e-4f)) + up * (s / std::max(r.halfHeight, 1e-4f));
      normal = normalize(normalize(normal) + tangents[i] * slope);
      grid[i * size_t(sides) + size_t(k)] = {p, normal};
    }
  }
  // Wraps k, so the last side joins the first. It returns a copy, which lets the caps bend normals
  // without touching the walls.
  auto at = [&](size_t i, int k) { return grid[i * size_t(sides) + size_t((k + sides) % sides)]; };
  for (size_t i = 0; i + 1 < n; ++i)
    for (int k = 0; k < sides; ++k) {
      smoothTriangle(at(i, k), at(i + 1, k), at(i + 1, k + 1));
      smoothTriangle(at(i, k), at(i + 1, k + 1), at(i, k + 1));
    }
  // Rounded caps: a point a little beyond each end ring.
  for (int end = 0; end < 2; ++end) {
    size_t i = end == 0 ? 0 : n - 1;
    Vec3 out = tangents[i] * (end == 0 ? -1.0f : 1.0f);
    const Ring& r = rings[i];
    Corner tip{r.centre + out * (0.45f * std::min(r.halfWidth, r.halfHeight)), out};
    for (int k = 0; k < sides; ++k) {
      Corner a = at(i, k), b = at(i, k + 1);
      a.normal = normalize(a.normal + out * 0.6f);
      b.normal = normalize(b.normal + out * 0.6f);
      smoothTriangle(tip, a, b);
    }
  }
}

void ShapeBuilder::blob(Vec3 c, Vec3 r, int slices, int stacks) {
  auto at = [&](int i, int j) {
    float phi = kPi * float(j) / float(stacks), theta = 2 * kPi * float(i) / float(slices);
    Vec3 unit{std::sin(phi) * std::cos(theta), std::cos(phi), std::sin(phi) * std::sin(theta)};
    // All three radii must be non-zero because of these divisions.
    Vec3 normal = normalize(Vec3{unit.x / r.x, unit.y / r.y, unit.z / r.z});
    return Corner{c + Vec3{unit.x * r.x, unit.y * r.y, unit.z * r.z}, normal};
  };
  for (int j = 0; j < stacks; ++j)
    for (int i = 0; i < slices; ++i) {
      // At a pole one edge of the quad shrinks to a point, so only one of its two triangles is
      // added there: 10 slices by 7 stacks make 120 triangles.
      if (j > 0) smoothTriangle(at(i, j), at(i + 1, j), at(i + 1, j + 1));
      if (j < stacks - 1) smoothTriangle(at(i, j), at(i + 1, j + 1), at(i, j + 1));
    }
}

void ShapeBuilder::limb(Vec3 a, Vec3 b, float ra, float rb, int sides) {
  Vec3 mid = (a + b) * 0.5f;
  float rm = (ra + rb) * 0.5f;
  loft({{a, ra, ra}, {mid, rm, rm}, {b, rb, rb}}, sides);
}

void ShapeBuilder::box(Vec3 c, Vec3 s, Quat q) {
  Vec3 h = s * 0.5f;
  Vec3 corner[8];
  for (int i = 0; i < 8; ++i) {
    // Bits 0, 1 and 2 of the index choose the +x, +y and +z side: corner 5 is (+x, -y, +z).
    Vec3 local{(i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z};
    corner[i] = c + q * local;
  }
  static constexpr int faces[6][4] = {{0, 2, 6, 4}, {1, 5, 7, 3}, {0, 4, 5, 1},
                                      {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 6, 7, 5}};
  for (auto& f : faces) {
    triangle(corner[f[0]], corner[f[1]], corner[f[2]], c);
    triangle(corner[f[0]], corner[f[2]], corner[f[3]], c);
  }
}

void ShapeBuilder::tube(Vec3 a, Vec3 b, float ra, float rb, int sides) {
  Vec3 axis = normalize(b - a);
  // A normalized axis has length 1; a shorter one means the ends coincide and there is no
  // direction to build on.
  if (length(axis) < 0.5f) return;
  Vec3 helper = std::fabs(axis.y) < 0.9f ? Vec3::up() : Vec3::right();
  Vec3 u = normalize(cross(axis, helper)), v = cross(axis, u);
  // The middle of the axis lies inside the whole frustum, so it serves as the inside point of the
  // side triangles.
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
    // Each end disc faces away from the opposite end. A radius of zero drops the disc and the side
    // triangles that would collapse.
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
  // Counter-clockwise seen from above (x1 > x0, z1 > z0).
  emit(a, n), emit(c, n), emit(b, n);
  // The order a, d, c makes the cross product point up, as triangle() would; swapped bounds on one
  // axis would turn the face downwards.
  emit(a, n), emit(d, n), emit(c, n);
}

}  // namespace engine
