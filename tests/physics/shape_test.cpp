// Exact shape tests behind trigger overlaps and the navigation grid.
#include <gtest/gtest.h>

#include "platform/physics/shape.h"

using namespace engine;

namespace {

WorldShape box(Vec3 c, Vec3 half, Quat r = {}) { return {ShapeKind::Box, c, r, half, 0, 0}; }
WorldShape sphere(Vec3 c, float r) { return {ShapeKind::Sphere, c, {}, {}, r, 0}; }
// Upright capsule, or along the axis `r` turns Y onto.
WorldShape capsule(Vec3 c, float radius, float halfSegment, Quat r = {}) {
  return {ShapeKind::Capsule, c, r, {}, radius, halfSegment};
}

}  // namespace

TEST(Shapes, OverlapEveryPairingBothWays) {
  const Quat yaw45 = Quat::angleAxis(45, Vec3::up());
  const Quat lying = Quat::angleAxis(90, Vec3::forward());  // capsule along X
  struct Case {
    const char* what;
    WorldShape a, b;
    bool overlap;
  };
  const Case cases[] = {
      {"boxes sharing a slab", box({0, 0, 0}, {1, 1, 1}), box({1.5f, 0, 0}, {1, 1, 1}), true},
      {"boxes face to face", box({0, 0, 0}, {1, 1, 1}), box({2, 0, 0}, {1, 1, 1}), false},
      {"turned box corner reaches in", box({0, 0, 0}, {1, 1, 1}), box({2.3f, 0, 0}, {1, 1, 1}, yaw45), true},
      {"turned box corner short", box({0, 0, 0}, {1, 1, 1}), box({2.5f, 0, 0}, {1, 1, 1}, yaw45), false},
      {"sphere by a box face", box({0, 0, 0}, {1, 1, 1}), sphere({1.4f, 0, 0}, 0.5f), true},
      {"sphere off a box corner", box({0, 0, 0}, {1, 1, 1}), sphere({1.4f, 1.4f, 1.4f}, 0.6f), false},
      {"sphere resting on a box", box({0, 0, 0}, {1, 1, 1}), sphere({0, 1.5f, 0}, 0.5f), false},
      {"spheres", sphere({0, 0, 0}, 1), sphere({1.9f, 0, 0}, 1), true},
      {"spheres apart", sphere({0, 0, 0}, 1), sphere({2.1f, 0, 0}, 1), false},
      {"capsule tip into a box", box({0, 0, 0}, {1, 1, 1}), capsule({0, 2.4f, 0}, 0.5f, 1), true},
      {"capsule beside a box", box({0, 0, 0}, {1, 1, 1}), capsule({1.6f, 0, 0}, 0.5f, 1), false},
      {"lying capsule across a box edge", box({0, 0, 0}, {1, 1, 1}, yaw45), capsule({0, 1.3f, 0}, 0.4f, 3, lying),
       true},
      {"capsule side and a sphere", capsule({0, 0, 0}, 0.5f, 1), sphere({0.9f, 0.8f, 0}, 0.5f), true},
      {"capsule end and a sphere", capsule({0, 0, 0}, 0.5f, 1), sphere({0, 2.1f, 0}, 0.5f), false},
      {"crossed capsules", capsule({0, 0, 0}, 0.3f, 2), capsule({0.5f, 0, 0}, 0.3f, 2, lying), true},
      {"parallel capsules apart", capsule({0, 0, 0}, 0.3f, 2), capsule({0.7f, 0, 0}, 0.3f, 2), false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(shapesOverlap(c.a, c.b), c.overlap) << c.what;
    EXPECT_EQ(shapesOverlap(c.b, c.a), c.overlap) << c.what << " (swapped)";
    if (c.overlap) {
      EXPECT_TRUE(boundsOf(c.a).overlaps(boundsOf(c.b))) << c.what << ": bounds must agree";
    }
  }
}

TEST(Shapes, VerticalRaysFindTopSurfaces) {
  struct Case {
    const char* what;
    WorldShape s;
    Vec3 origin;
    bool hit;
    float top;
  };
  const Case cases[] = {
      {"box top", box({0, 1, 0}, {1, 1, 1}), {0.5f, 5, 0.5f}, true, 2},
      {"tilted box top", box({0, 0, 0}, {1, 1, 1}, Quat::angleAxis(45, Vec3::forward())), {0, 5, 0}, true, 1.41421f},
      {"sphere top", sphere({0, 0, 0}, 1), {0, 5, 0}, true, 1},
      {"sphere miss", sphere({0, 0, 0}, 1), {1.1f, 5, 0}, false, 0},
      {"upright capsule cap", capsule({0, 0, 0}, 0.5f, 1), {0, 5, 0}, true, 1.5f},
      {"lying capsule side",
       capsule({0, 0, 0}, 0.5f, 1, Quat::angleAxis(90, Vec3::forward())),
       {0.8f, 5, 0},
       true,
       0.5f},
  };
  for (const Case& c : cases) {
    float t = -1;
    bool hit = raycastShape(c.s, c.origin, {0, -1, 0}, 10, t);
    ASSERT_EQ(hit, c.hit) << c.what;
    if (hit) {
      EXPECT_NEAR(c.origin.y - t, c.top, 1e-4f) << c.what;
    }
  }
  float t = -1;
  EXPECT_TRUE(raycastShape(sphere({0, 0, 0}, 1), {0, 0.5f, 0}, {0, -1, 0}, 10, t));
  EXPECT_EQ(t, 0.0f) << "a ray starting inside hits at once";
  EXPECT_FALSE(raycastShape(box({0, 0, 0}, {1, 1, 1}), {0, 5, 0}, {0, -1, 0}, 3.9f, t)) << "beyond reach";
}
