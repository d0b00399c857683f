/*
 * Answers overlap, containment and ray questions by reducing each shape to something simpler. A
 * sphere is a point with a radius and a capsule a segment with a radius, so their overlap tests
 * compare a squared distance with a reach; two boxes need a separating axis test instead. Box work
 * is mostly done in the box's own frame, which relies on rotations being unit quaternions.
 */
#include "platform/physics/shape.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {
namespace {

// Depth below which shapes count as touching, not overlapping: a volume
// standing on the ground does not overlap the ground.
constexpr float kTouch = 1e-4f;

// Compares squares to avoid a root: with reach 0.5 the distance must be below 0.4999. The first
// test matters for tiny reaches, since reach - kTouch would be negative and its square positive
// again, letting a shape of zero radius overlap.
bool within(float distanceSq, float reach) {
  return reach > kTouch && distanceSq < (reach - kTouch) * (reach - kTouch);
}

struct Segment {
  Vec3 a, b;
};

Segment segmentOf(const WorldShape& s) {
  Vec3 half = s.axis() * s.halfSegment;
  return {s.center - half, s.center + half};
}

// Squared distance from p to the box, measured in the box's frame.
float boxDistanceSq(const WorldShape& box, Vec3 p) {
  // The conjugate undoes a unit rotation. Only the part beyond a face counts, so points inside
  // give 0. With half extents of 1, local (4, 0.5, -5) has excesses 3 and 4, giving 25.
  Vec3 local = box.rotation.conjugate() * (p - box.center);
  float d = 0;
  const float c[3] = {local.x, local.y, local.z};
  const float h[3] = {box.halfExtents.x, box.halfExtents.y, box.halfExtents.z};
  for (int i = 0; i < 3; ++i) {
    float excess = std::fabs(c[i]) - h[i];
    if (excess > 0) d += excess * excess;
  }
  return d;
}

Vec3 closestOnSegment(Segment s, Vec3 p) {
  Vec3 ab = s.b - s.a;
  float len2 = dot(ab, ab);
  // A capsule with no straight part has a segment of zero length; returning its end avoids
  // dividing by zero.
  if (len2 < 1e-12f) return s.a;
  float t = std::clamp(dot(p - s.a, ab) / len2, 0.0f, 1.0f);
  return s.a + ab * t;
}

// Closest points of two segments (Ericson, Real-Time Collision Detection 5.1.9).
float segmentDistanceSq(Segment s1, Segment s2) {
  Vec3 d1 = s1.b - s1.a, d2 = s2.b - s2.a, r = s1.a - s2.a;
  float a = dot(d1, d1), e = dot(d2, d2), f = dot(d2, r);
  float s = 0, t = 0;
  const float eps = 1e-12f;
  if (a <= eps && e <= eps) return dot(r, r);
  if (a <= eps) {
    t = std::clamp(f / e, 0.0f, 1.0f);
  } else {
    float c = dot(d1, r);
    if (e <= eps) {
      s = std::clamp(-c / a, 0.0f, 1.0f);
    } else {
      float b = dot(d1, d2), denom = a * e - b * b;
      // For parallel segments denom is near 0 and no single s is best, so 0 is taken and t is
      // fitted to it.
      s = denom > eps ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
      t = (b * s + f) / e;
      // When t leaves its segment it is pinned to that end and s is solved again for the end
      // point. Take (0,0,0)-(2,0,0) against (1,1,0)-(1,3,0): s is 0.5 and t is -0.5, so t becomes
      // 0, s stays 0.5 and the squared distance is 1.
      if (t < 0) {
        t = 0;
        s = std::clamp(-c / a, 0.0f, 1.0f);
      } else if (t > 1) {
        t = 1;
        s = std::clamp((b - c) / a, 0.0f, 1.0f);
      }
    }
  }
  Vec3 p = s1.a + d1 * s, q = s2.a + d2 * t;
  return dot(p - q, p - q);
}

// Distance from a segment to a box is convex along the segment, so a golden
// section search finds its minimum; 40 rounds leave ~1e-8 of the length.
float segmentBoxDistanceSq(const WorldShape& box, Segment s) {
  auto at = [&](float t) { return boxDistanceSq(box, s.a + (s.b - s.a) * t); };
  const float g = 0.6180339887f;
  float lo = 0, hi = 1;
  float x1 = hi - g * (hi - lo), x2 = lo + g * (hi - lo);
  float f1 = at(x1), f2 = at(x2);
  // Each round drops the part that cannot hold the minimum and reuses one inner point, because the
  // golden ratio puts it where the next round needs it; only one new distance is computed. A
  // distance of 0 cannot be beaten, so the loop stops there.
  for (int i = 0; i < 40 && f1 > 0 && f2 > 0; ++i) {
    if (f1 < f2) {
      hi = x2;
      x2 = x1;
      f2 = f1;
      x1 = hi - g * (hi - lo);
      f1 = at(x1);
    } else {
      lo = x1;
      x1 = x2;
      f1 = f2;
      x2 = lo + g * (hi - lo);
      f2 = at(x2);
    }
  }
  // The search samples inner points only, so the two ends are measured separately.
  return std::min({f1, f2, at(0), at(1)});
}

void boxAxes(const WorldShape& b, Vec3 out[3]) {
  out[0] = b.rotation * Vec3::right();
  out[1] = b.rotation * Vec3::up();
  out[2] = b.rotation * Vec3::forward();
}

// Separating axis test of two oriented boxes (Ericson 4.4.1).
bool boxesOverlap(const WorldShape& a, const WorldShape& b) {
  Vec3 ua[3], ub[3];
  boxAxes(a, ua);
  boxAxes(b, ub);
  const float ea[3] = {a.halfExtents.x, a.halfExtents.y, a.halfExtents.z};
  const float eb[3] = {b.halfExtents.x, b.halfExtents.y, b.halfExtents.z};
  float R[3][3], absR[3][3];
  const float eps = 1e-6f;
  // R holds b's axes as seen from a. The small eps widens the projected radii, so rounding on
  // nearly parallel edges is not mistaken for a gap.
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      R[i][j] = dot(ua[i], ub[j]);
      absR[i][j] = std::fabs(R[i][j]) + eps;
    }
  Vec3 d = b.center - a.center;
  const float t[3] = {dot(d, ua[0]), dot(d, ua[1]), dot(d, ua[2])};
  // Face axes of a, then those of b. Two aligned boxes with half extents of 1 and centres 2 apart
  // count as separate, since 2 exceeds 1 + 1 - kTouch.
  for (int i = 0; i < 3; ++i) {
    float rb = eb[0] * absR[i][0] + eb[1] * absR[i][1] + eb[2] * absR[i][2];
    if (std::fabs(t[i]) > ea[i] + rb - kTouch) return false;
  }
  for (int j = 0; j < 3; ++j) {
    float ra = ea[0] * absR[0][j] + ea[1] * absR[1][j] + ea[2] * absR[2][j];
    if (std::fabs(t[0] * R[0][j] + t[1] * R[1][j] + t[2] * R[2][j]) > ra + eb[j] - kTouch) return false;
  }
  // The nine cross products of edge directions find gaps between boxes that meet edge to edge,
  // which no face axis shows.
  for (int i = 0; i < 3; ++i) {
    int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
    for (int j = 0; j < 3; ++j) {
      int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
      float ra = ea[i1] * absR[i2][j] + ea[i2] * absR[i1][j];
      float rb = eb[j1] * absR[i][j2] + eb[j2] * absR[i][j1];
      // No touching allowance here: edge axes of parallel faces degenerate to ~0.
      if (std::fabs(t[i2] * R[i1][j] - t[i1] * R[i2][j]) > ra + rb) return false;
    }
  }
  return true;
}

// Needs a unit d, which makes the quadratic's leading factor 1; t is written only on a hit. From 5
// away, aimed at the centre of a sphere of radius 1: b = -5, cc = 24, disc = 1, so t = 4.
bool raySphere(Vec3 c, float r, Vec3 o, Vec3 d, float& t) {
  Vec3 m = o - c;
  float b = dot(m, d), cc = dot(m, m) - r * r;
  if (cc <= 0) {
    t = 0;
    return true;
  }
  // The start is outside by now, so a ray heading away from the centre cannot hit.
  if (b > 0) return false;
  float disc = b * b - cc;
  if (disc < 0) return false;
  t = -b - std::sqrt(disc);
  return true;
}

}  // namespace

Aabb boundsOf(const WorldShape& s) {
  switch (s.kind) {
    case ShapeKind::Sphere: {
      Vec3 r{s.radius, s.radius, s.radius};
      return {s.center - r, s.center + r};
    }
    case ShapeKind::Capsule: {
      Segment seg = segmentOf(s);
      Vec3 r{s.radius, s.radius, s.radius};
      Vec3 lo{std::min(seg.a.x, seg.b.x), std::min(seg.a.y, seg.b.y), std::min(seg.a.z, seg.b.z)};
      Vec3 hi{std::max(seg.a.x, seg.b.x), std::max(seg.a.y, seg.b.y), std::max(seg.a.z, seg.b.z)};
      return {lo - r, hi + r};
    }
    case ShapeKind::Box:
    default: {
      Vec3 ax[3];
      boxAxes(s, ax);
      const float h[3] = {s.halfExtents.x, s.halfExtents.y, s.halfExtents.z};
      // Sums how far each box axis reaches along each world axis. A box with half extents of 1
      // turned 45 degrees about Y reaches 0.707 + 0.707 = 1.414 in x and z, still 1 in y.
      Vec3 e{};
      for (int j = 0; j < 3; ++j) {
        e.x += std::fabs(ax[j].x) * h[j];
        e.y += std::fabs(ax[j].y) * h[j];
        e.z += std::fabs(ax[j].z) * h[j];
      }
      return {s.center - e, s.center + e};
    }
  }
}

bool shapesOverlap(const WorldShape& a0, const WorldShape& b0) {
  const WorldShape* a = &a0;
  const WorldShape* b = &b0;
  // Sorting the pair leaves six combinations to handle, so the order of ShapeKind's values must be
  // kept.
  if (int(a->kind) > int(b->kind)) std::swap(a, b);  // Box < Sphere < Capsule
  switch (a->kind) {
    case ShapeKind::Box:
      switch (b->kind) {
        case ShapeKind::Box:
          return boxesOverlap(*a, *b);
        case ShapeKind::Sphere:
          return within(boxDistanceSq(*a, b->center), b->radius);
        case ShapeKind::Capsule:
          return within(segmentBoxDistanceSq(*a, segmentOf(*b)), b->radius);
      }
      break;
    case ShapeKind::Sphere: {
      float r = a->radius + b->radius;
      if (b->kind == ShapeKind::Sphere) return within(dot(a->center - b->center, a->center - b->center), r);
      Vec3 q = closestOnSegment(segmentOf(*b), a->center);
      return within(dot(q - a->center, q - a->center), r);
    }
    case ShapeKind::Capsule: {
      float r = a->radius + b->radius;
      return within(segmentDistanceSq(segmentOf(*a), segmentOf(*b)), r);
    }
  }
  return false;
}

// Applies no kTouch allowance, so a point exactly on the surface counts, unlike two shapes that
// only touch.
bool shapeContains(const WorldShape& s, Vec3 p) {
  switch (s.kind) {
    case ShapeKind::Box:
      return boxDistanceSq(s, p) <= 0;
    case ShapeKind::Sphere:
      return dot(p - s.center, p - s.center) <= s.radius * s.radius;
    case ShapeKind::Capsule: {
      Vec3 q = closestOnSegment(segmentOf(s), p);
      return dot(p - q, p - q) <= s.radius * s.radius;
    }
  }
  return false;
}

bool raycastShape(const WorldShape& s, Vec3 origin, Vec3 dir, float maxDistance, float& distance) {
  float t = 0;
  bool hit = false;
  switch (s.kind) {
    case ShapeKind::Sphere:
      hit = raySphere(s.center, s.radius, origin, dir, t);
      break;
    case ShapeKind::Box: {
      Vec3 o = s.rotation.conjugate() * (origin - s.center);
      Vec3 d = s.rotation.conjugate() * dir;
      const float oo[3] = {o.x, o.y, o.z}, dd[3] = {d.x, d.y, d.z};
      const float h[3] = {s.halfExtents.x, s.halfExtents.y, s.halfExtents.z};
      // Starting at 0 makes a ray from inside report 0, and makes a box wholly behind the origin
      // end with tmin > tmax.
      float tmin = 0, tmax = maxDistance;
      hit = true;
      for (int i = 0; i < 3 && hit; ++i) {
        // A ray parallel to this pair of faces never crosses them, so it can hit only if it
        // already runs between them. Dividing would also blow up here.
        if (std::fabs(dd[i]) < 1e-9f) {
          if (std::fabs(oo[i]) > h[i]) hit = false;
          continue;
        }
        // Entry and exit for one pair of faces: from -5 heading +1 at half extent 1 they are 4 and
        // 6. The ray is in the box only while it is between all three pairs.
        float t1 = (-h[i] - oo[i]) / dd[i], t2 = (h[i] - oo[i]) / dd[i];
        if (t1 > t2) std::swap(t1, t2);
        tmin = std::max(tmin, t1);
        tmax = std::min(tmax, t2);
        if (tmin > tmax) hit = false;
      }
      t = tmin;
      break;
    }
    case ShapeKind::Capsule: {
      Segment seg = segmentOf(s);
      float best = INFINITY, ts;
      if (raySphere(seg.a, s.radius, origin, dir, ts)) best = std::min(best, ts);
      if (raySphere(seg.b, s.radius, origin, dir, ts)) best = std::min(best, ts);
      // The cylinder between the caps: solve |(o + t d - a) x axis|^2 = r^2.
      Vec3 axis = s.axis();
      float len = 2 * s.halfSegment;
      Vec3 m = origin - seg.a;
      // Removing the part along the axis turns the cylinder into a circle seen end on. When A is
      // near 0 the ray runs along the axis and, coming from outside, meets an end sphere first.
      Vec3 mp = m - axis * dot(m, axis), dp = dir - axis * dot(dir, axis);
      float A = dot(dp, dp), B = dot(mp, dp), C = dot(mp, mp) - s.radius * s.radius;
      if (A > 1e-12f) {
        float disc = B * B - A * C;
        if (disc >= 0) {
          // C <= 0 means the start is already within the endless cylinder; the check on `along`
          // then keeps only hits between the two sphere centres.
          float tc = C <= 0 ? 0 : (-B - std::sqrt(disc)) / A;
          float along = dot(m + dir * tc, axis);
          if (tc >= 0 && along >= 0 && along <= len) best = std::min(best, tc);
        }
      }
      hit = best < INFINITY;
      t = best;
      break;
    }
  }
  if (!hit || t > maxDistance) return false;
  distance = t;
  return true;
}

}  // namespace engine
