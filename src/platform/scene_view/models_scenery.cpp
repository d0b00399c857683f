// Buildings, street furniture, plants and beach props of the model library.
#include <cmath>

#include "platform/scene_view/model_builders.h"

namespace engine::models {

namespace {

/// Triangular prism roof over a w x d footprint, ridge along Z, eaves at y0.
void gableRoof(ShapeBuilder& s, float w, float d, float y0, float rise) {
  Vec3 inside{0, y0 + rise * 0.3f, 0};
  Vec3 l0{-w / 2, y0, -d / 2}, l1{-w / 2, y0, d / 2}, r0{w / 2, y0, -d / 2}, r1{w / 2, y0, d / 2};
  Vec3 t0{0, y0 + rise, -d / 2}, t1{0, y0 + rise, d / 2};
  // Two triangles make each slope and one closes each gable. The underside stays open, so the roof
  // relies on the walls below it to hide the gap.
  s.triangle(l0, l1, t1, inside), s.triangle(l0, t1, t0, inside);
  s.triangle(r0, t0, t1, inside), s.triangle(r0, t1, r1, inside);
  s.triangle(l0, t0, r0, inside), s.triangle(l1, r1, t1, inside);
}

}  // namespace

// Boxes are given by centre and full size: a body centred at y 6 and 12 high stands on the ground,
// and the slab at 12.15, 0.3 thick, rests exactly on its top.
void buildBuilding(Model& m) {
  ShapeBuilder s(addPart(m));
  s.paint(rgb(0xd8cfc0), true).box({0, 6, 0}, {8, 12, 8});
  s.paint(rgb(0x8f8a84)).box({0, 12.15f, 0}, {8.4f, 0.3f, 8.4f});
  s.paint(rgb(0x3c5a78));
  for (int floor = 0; floor < 4; ++floor)
    for (int col = 0; col < 3; ++col) {
      // Rows sit at 1.8, 4.6, 7.4 and 10.2, so the highest pane ends at 10.95, below the roof at
      // 12. Columns sit at -2.6, 0 and 2.6. The side walls reuse x as their z position.
      float y = 1.8f + floor * 2.8f, x = -2.6f + col * 2.6f;
      // The wall face is at 4; a pane 0.1 thick centred at 4.02 reaches 4.07, so the two surfaces
      // never share a plane and flicker.
      s.box({x, y, 4.02f}, {1.4f, 1.5f, 0.1f});
      s.box({x, y, -4.02f}, {1.4f, 1.5f, 0.1f});
      s.box({4.02f, y, x}, {0.1f, 1.5f, 1.4f});
      s.box({-4.02f, y, x}, {0.1f, 1.5f, 1.4f});
    }
  // The door overlaps the middle ground-floor window, so it is set 0.03 further out, reaching
  // 4.10, to cover the lower part of that pane.
  s.paint(rgb(0x5a3a22)).box({0, 1.1f, 4.05f}, {1.4f, 2.2f, 0.1f});
}

void buildHouse(Model& m) {
  ShapeBuilder s(addPart(m));
  s.paint(rgb(0xf0e6d2), true).box({0, 1.5f, 0}, {6, 3, 7});
  s.paint(rgb(0xb0493a));
  // The eaves start at the top of the walls, y 3, and overhang them by 0.3 on every side; the
  // ridge ends at 5.
  gableRoof(s, 6.6f, 7.6f, 3, 2);
  s.paint(rgb(0x6a4428)).box({0, 1, 3.52f}, {1.1f, 2, 0.08f});
  s.paint(rgb(0x4a6a8a));
  for (float x : {-2.0f, 2.0f}) s.box({x, 1.8f, 3.52f}, {1, 0.9f, 0.08f});
  for (float z : {-1.8f, 1.8f}) {
    s.box({3.02f, 1.8f, z}, {0.08f, 0.9f, 1});
    s.box({-3.02f, 1.8f, z}, {0.08f, 0.9f, 1});
  }
}

void buildHut(Model& m) {
  ShapeBuilder s(addPart(m));
  s.paint(rgb(0xc99a5e), true).box({0, 1.1f, 0}, {3, 2.2f, 3});
  s.paint(rgb(0x8a5a30));
  gableRoof(s, 3.4f, 3.4f, 2.2f, 0.9f);
  s.paint(rgb(0x4a3020)).box({0, 0.9f, 1.52f}, {0.9f, 1.8f, 0.06f});
}

void buildFence(Model& m) {
  ShapeBuilder s(addPart(m));
  s.paint(rgb(0xa8824e), true);
  // The posts' outer faces lie at -1 and 1, level with the ends of the rails, so panels placed 2
  // apart join without a gap.
  for (float x : {-0.95f, 0.95f}) s.box({x, 0.5f, 0}, {0.1f, 1, 0.1f});
  for (float y : {0.4f, 0.8f}) s.box({0, y, 0}, {2, 0.08f, 0.05f});
  m.shadowRadius = 0;
}

void buildWall(Model& m) {
  ShapeBuilder s(addPart(m));
  s.paint(rgb(0xa09a90), true).box({0, 0.75f, 0}, {4, 1.5f, 0.5f});
  s.paint(rgb(0x8a847a)).box({0, 1.55f, 0}, {4.1f, 0.1f, 0.6f});
}

void buildBall(Model& m) {
  ModelPart& p = addPart(m);
  ShapeBuilder s(p);
  constexpr Color stripes[] = {rgb(0xe84040), rgb(0xffffff), rgb(0x3a78e0),
                               rgb(0xffffff), rgb(0xf0d030), rgb(0xffffff)};
  constexpr int slices = 12, stacks = 8;
  float r = 0.3f;
  // Point on the ball: j runs from the top pole to the bottom one, i around the vertical axis.
  // Every i gives the same point at a pole, apart from rounding.
  auto at = [&](int i, int j) {
    float phi = kPi * float(j) / stacks, theta = 2 * kPi * float(i) / slices;
    return Vec3{r * std::sin(phi) * std::cos(theta), r * std::cos(phi), r * std::sin(phi) * std::sin(theta)};
  };
  for (int i = 0; i < slices; ++i) {
    // Two neighbouring slices share a stripe: slices 0 and 1 are red, 2 and 3 white, up to 10 and
    // 11. Changing the slice count changes the stripe widths or repeats the pattern.
    s.paint(stripes[(i / 2) % 6]);
    for (int j = 0; j < stacks; ++j) {
      // At either pole one edge of the patch shrinks to a point, so the triangle that would have
      // no area is skipped there.
      if (j > 0) s.triangle(at(i, j), at(i + 1, j), at(i + 1, j + 1), {});
      if (j < stacks - 1) s.triangle(at(i, j), at(i + 1, j + 1), at(i, j + 1), {});
    }
  }
  m.shadowRadius = 0.3f;
}

void buildCrate(Model& m) {
  ShapeBuilder s(addPart(m));
  s.paint(rgb(0xb98b50), true).box({0, 0.5f, 0}, {1, 1, 1});
  s.paint(rgb(0x8a6232));
  for (float y : {0.06f, 0.94f})
    for (float z : {-0.5f, 0.5f}) s.box({0, y, z}, {1.04f, 0.12f, 0.06f});
  for (float y : {0.06f, 0.94f})
    for (float x : {-0.5f, 0.5f}) s.box({x, y, 0}, {0.06f, 0.12f, 1.04f});
  m.shadowRadius = 0.7f;
}

void buildBarrel(Model& m) {
  ShapeBuilder s(addPart(m));
  s.paint(rgb(0xb8432e), true).tube({0, 0, 0}, {0, 1, 0}, 0.35f, 0.35f, 12);
  s.paint(rgb(0x444444));
  // The hoops are 0.015 wider in radius than the barrel, which keeps them visible in front of its
  // side.
  for (float y : {0.2f, 0.8f}) s.tube({0, y - 0.03f, 0}, {0, y + 0.03f, 0}, 0.365f, 0.365f, 12);
  m.shadowRadius = 0.45f;
}

void buildRock(Model& m) {
  ShapeBuilder s(addPart(m));
  // Both lumps reach slightly below y 0, this one to -0.1, so the rock looks sunk into the ground
  // instead of balanced on it.
  s.paint(rgb(0x8d8a86), true).sphere({0, 0.45f, 0}, {0.8f, 0.55f, 0.7f}, 7, 5);
  s.paint(rgb(0x7a7772), true).sphere({0.35f, 0.3f, 0.3f}, {0.45f, 0.35f, 0.4f}, 6, 4);
  m.shadowRadius = 0.9f;
}

void buildTree(Model& m) {
  ShapeBuilder s(addPart(m));
  s.paint(rgb(0x7a5230)).tube({0, 0, 0}, {0, 1.6f, 0}, 0.22f, 0.16f, 7);
  s.paint(rgb(0x2f7d3a), true);
  // Each cone starts below the tip of the one under it (2.3 against 3.2, 3.3 against 4.2), and the
  // lowest hides the trunk's top at 1.6.
  s.tube({0, 1.2f, 0}, {0, 3.2f, 0}, 1.5f, 0, 8);
  s.tube({0, 2.3f, 0}, {0, 4.2f, 0}, 1.15f, 0, 8);
  s.tube({0, 3.3f, 0}, {0, 5.0f, 0}, 0.8f, 0, 8);
  m.shadowRadius = 1.4f;
}

void buildPalm(Model& m) {
  ShapeBuilder s(addPart(m));
  s.paint(rgb(0x9a7448));
  Vec3 prev{0, 0, 0};
  for (int i = 1; i <= 6; ++i) {
    float t = float(i) / 6;
    // Height grows evenly while the sideways shift grows with the square of t, so the trunk starts
    // upright and bends more towards its top at (0.9, 5.6).
    Vec3 next{0.9f * t * t, 5.6f * t, 0};
    // A segment ends with the radius the next one starts with, 0.18 to 0.16 and then 0.16 to 0.14,
    // so the joints show no step.
    s.tube(prev, next, 0.2f - 0.02f * i, 0.2f - 0.02f * (i + 1), 7);
    prev = next;
  }
  s.paint(rgb(0x3a9a42), true);
  for (int i = 0; i < 7; ++i) {
    float a = 2 * kPi * i / 7;
    Vec3 dir{std::cos(a), 0, std::sin(a)};
    Quat yaw = Quat::angleAxis(-a * kRadToDeg, Vec3::up());
    // After the trunk loop prev is its top, where the fronds meet. The tilt applies first, in the
    // frond's own frame, then the yaw points it along dir. Tilting 18 degrees raises the inner end
    // by about 0.4, which the 0.35 drop of the centre nearly cancels.
    s.box(prev + dir * 1.3f + Vec3{0, -0.35f, 0}, {2.6f, 0.06f, 0.55f}, yaw * Quat::angleAxis(-18, Vec3::forward()));
  }
  s.paint(rgb(0x6a4a22));
  for (int i = 0; i < 3; ++i) {
    float a = 2 * kPi * i / 3;
    s.sphere(prev + Vec3{0.25f * std::cos(a), -0.25f, 0.25f * std::sin(a)}, {0.14f, 0.14f, 0.14f}, 6, 4);
  }
  m.shadowRadius = 1.2f;
}

void buildUmbrella(Model& m) {
  ShapeBuilder s(addPart(m));
  s.paint(rgb(0xdddddd)).tube({0, 0, 0}, {0, 2.4f, 0}, 0.04f, 0.04f, 6);
  s.paint(rgb(0xe0473a), true).tube({0, 1.95f, 0}, {0, 2.45f, 0}, 1.3f, 0, 10);
  m.shadowRadius = 1.3f;
}

void buildLamp(Model& m) {
  ShapeBuilder s(addPart(m));
  s.paint(rgb(0x3a3d42), true).tube({0, 0, 0}, {0, 4, 0}, 0.08f, 0.06f, 8);
  s.box({0, 3.95f, 0.4f}, {0.12f, 0.08f, 0.8f});
  s.paint(rgb(0xfff2b0)).box({0, 3.85f, 0.75f}, {0.3f, 0.12f, 0.3f});
  m.shadowRadius = 0.3f;
}

void buildPier(Model& m) {
  // Planks across a unit box's top on posts down to its bottom: scaled to
  // a landing stage's collider (e.g. 4 x 0.4 x 30), a plank runs every metre.
  ShapeBuilder s(addPart(m));
  constexpr int kPlanks = 30;
  for (int i = 0; i < kPlanks; ++i) {
    // Centre of plank i: the first lies at -0.483 and the last at 0.483. A plank fills 0.9 of its
    // slot, leaving a tenth as a gap.
    float z = -0.5f + (float(i) + 0.5f) / kPlanks;
    s.paint(i % 3 == 1 ? rgb(0x9a7446) : rgb(0xa88050), true).box({0, 0.3f, z}, {1, 0.4f, 0.9f / kPlanks});
  }
  s.paint(rgb(0x5a4028));
  for (float x : {-0.44f, 0.44f})
    for (int i = 0; i <= 10; ++i) s.box({x, -0.2f, -0.48f + 0.096f * float(i)}, {0.07f, 0.6f, 0.012f});
  s.paint(rgb(0x6a4a2e)).box({0, 0.05f, 0}, {0.96f, 0.12f, 1});
}

void buildHill(Model& m) {
  // A grassy mound with an uneven outline, rock showing on its steep flanks;
  // smooth-shaded so a ring of them reads as rolling country in the haze.
  ShapeBuilder s(addPart(m));
  s.paintTwoTone(rgb(0x5f9a48), rgb(0x8a8268), 0.55f);
  constexpr int kAround = 18, kUp = 6;
  auto at = [](int i, int j) {
    float a = 2 * kPi * float(i) / kAround, t = float(j) / kUp;
    // The angle is multiplied by whole numbers only, so the outline closes without a seam where i
    // reaches kAround.
    float bumps = 1 + 0.1f * std::sin(3 * a + 1.3f) + 0.07f * std::sin(5 * a + 0.4f);
    float r = 0.5f * std::cos(t * kPi * 0.5f) * (t < 1 ? bumps : 1);
    float y = std::sin(t * kPi * 0.5f) * (1 + 0.08f * std::sin(2 * a) * (1 - t));
    return Vec3{r * std::cos(a), y, r * std::sin(a)};
  };
  // The normal depends on the point alone, so faces meeting at a corner agree on it and no edge
  // shows. The added 0.15 keeps it tilted upwards even at the base, where y is 0.
  auto normal = [](Vec3 p) { return normalize(Vec3{p.x * 2, p.y * 0.6f + 0.15f, p.z * 2}); };
  for (int j = 0; j < kUp; ++j)
    for (int i = 0; i < kAround; ++i) {
      Vec3 a = at(i, j), b = at(i + 1, j), c = at(i + 1, j + 1), d = at(i, j + 1);
      s.smooth(a, normal(a), b, normal(b), c, normal(c));
      if (j + 1 < kUp) s.smooth(a, normal(a), c, normal(c), d, normal(d));
    }
  m.shadowRadius = 0;
}

void buildTarget(Model& m) {
  ShapeBuilder s(addPart(m));
  s.paint(rgb(0xffd23a), true);
  constexpr int segments = 20;
  for (int i = 0; i < segments; ++i) {
    // Blocks are 0.3 long but only about 0.283 apart along the circle, so they overlap slightly
    // and the ring looks closed.
    float a = 2 * kPi * (i + 0.5f) / segments;
    Quat q = Quat::angleAxis(-a * kRadToDeg, Vec3::up());
    s.box({0.9f * std::cos(a), 0.03f, 0.9f * std::sin(a)}, {0.18f, 0.06f, 0.3f}, q);
  }
}

}  // namespace engine::models
