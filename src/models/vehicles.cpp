// The game's vehicles: the jet-ski with its rider and the bicycle with its
// rider, in the creatures' smooth style: a lofted hull, a tubular frame on
// spinning wheels.
#include "models/models.h"
#include "platform/scene_view/model_builders.h"

namespace game::models {

using namespace engine;
using namespace engine::models;

void buildJetski(Model& m) {
  ShapeBuilder s(addPart(m, PartRole::Body, {0, 0.3f, 0}));
  // Hull: a pointed bow, wide in the middle, square at the stern.
  s.paintTwoTone(rgb(0xe8e8ec), rgb(0x2a2d33), -0.2f);
  s.loft({{{0, 0.3f, -1.1f}, 0.42f, 0.27f},
          {{0, 0.3f, -0.6f}, 0.47f, 0.3f},
          {{0, 0.3f, 0.1f}, 0.48f, 0.3f},
          {{0, 0.34f, 0.75f}, 0.36f, 0.25f},
          {{0, 0.4f, 1.25f}, 0.14f, 0.14f},
          {{0, 0.45f, 1.45f}, 0.04f, 0.05f}},
         12);
  // A coloured stripe along the sides and a dark seat on the deck.
  s.paint(rgb(0xf0a020))
      .loft({{{0, 0.36f, -0.9f}, 0.485f, 0.06f}, {{0, 0.37f, 0.2f}, 0.495f, 0.06f}, {{0, 0.39f, 0.9f}, 0.33f, 0.05f}},
            10);
  s.paint(rgb(0x1e1e22))
      .loft({{{0, 0.6f, -0.95f}, 0.2f, 0.06f}, {{0, 0.64f, -0.4f}, 0.22f, 0.08f}, {{0, 0.62f, 0.1f}, 0.17f, 0.07f}}, 8);
  // Steering column and handlebar.
  s.paint(rgb(0x55585e)).limb({0, 0.55f, 0.45f}, {0, 0.92f, 0.38f}, 0.06f, 0.045f, 6);
  s.paint(rgb(0x1e1e22)).limb({-0.33f, 0.93f, 0.36f}, {0.33f, 0.93f, 0.36f}, 0.03f, 0.03f, 6);
  addSeatedRider(s, {0, 0.66f, -0.45f}, {0, 0.93f, 0.34f}, {0, 0.5f, -0.05f}, rgb(0x2f8fd0));
  m.shadowRadius = 1.0f;
}

void buildBike(Model& m) {
  constexpr float wheelR = 0.34f, tyre = 0.03f;
  for (int i = 0; i < 2; ++i) {
    float z = i == 0 ? 0.58f : -0.58f;
    Vec3 axle{0, wheelR + tyre, z};
    ShapeBuilder w(addPart(m, i == 0 ? PartRole::WheelFront : PartRole::WheelBack, axle));
    // Tyre as a ring of short tubes, with a hub and spokes.
    constexpr int kSegments = 16;
    w.paint(rgb(0x1c1c1c));
    for (int k = 0; k < kSegments; ++k) {
      float a0 = 2 * kPi * float(k) / kSegments, a1 = 2 * kPi * float(k + 1) / kSegments;
      Vec3 p0 = axle + Vec3{0, std::cos(a0), std::sin(a0)} * wheelR,
           p1 = axle + Vec3{0, std::cos(a1), std::sin(a1)} * wheelR;
      w.limb(p0, p1, tyre, tyre, 5);
    }
    w.paint(rgb(0xb8b8b8));
    w.blob(axle, {0.04f, 0.05f, 0.05f}, 6, 4);
    for (int k = 0; k < 4; ++k) {
      float a = kPi * float(k) / 4;
      Vec3 d = Vec3{0, std::cos(a), std::sin(a)} * (wheelR * 0.95f);
      w.limb(axle - d, axle + d, 0.008f, 0.008f, 3);
    }
  }
  ShapeBuilder f(addPart(m, PartRole::Body, {0, 0.6f, 0}));
  f.paint(rgb(0x2f6fd0), true);
  const Vec3 rear{0, wheelR, -0.58f}, front{0, wheelR, 0.58f}, seat{0, 0.8f, -0.12f}, head{0, 0.82f, 0.42f},
      crank{0, wheelR, 0.0f};
  f.limb(rear, seat, 0.025f, 0.025f, 5);
  f.limb(seat, head, 0.028f, 0.028f, 5);
  f.limb(crank, head, 0.03f, 0.03f, 5);
  f.limb(crank, seat, 0.03f, 0.03f, 5);
  f.limb(front, head + Vec3{0, 0.12f, 0.03f}, 0.025f, 0.025f, 5);
  f.limb(rear, crank, 0.022f, 0.022f, 5);
  f.paint(rgb(0x222222)).blob(seat + Vec3{0, 0.05f, 0}, {0.09f, 0.035f, 0.14f}, 8, 4);
  f.paint(rgb(0x333333)).limb({-0.28f, 0.97f, 0.47f}, {0.28f, 0.97f, 0.47f}, 0.02f, 0.02f, 5);
  addSeatedRider(f, seat + Vec3{0, 0.05f, -0.02f}, {0, 0.97f, 0.45f}, {0, 0.2f, 0.05f}, rgb(0xe05040));
  m.shadowRadius = 0.7f;
}

}  // namespace game::models
