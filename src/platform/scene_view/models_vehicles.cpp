// Vehicles of the model library: the jet-ski and the bicycle.
#include "platform/scene_view/model_builders.h"

namespace engine::models {

void buildJetski(Model& m) {
  // The whole craft is one Body part, so hull, seat and handlebar move as one piece.
  ShapeBuilder s(addPart(m, PartRole::Body, {0, 0.3f, 0}));
  s.paint(rgb(0xe8e8ec), true).box({0, 0.25f, -0.2f}, {0.9f, 0.5f, 2.0f});
  s.paint(rgb(0xe8e8ec), true).tube({0, 0.3f, 0.8f}, {0, 0.36f, 1.45f}, 0.3f, 0.08f, 6);
  s.paint(rgb(0x303338)).box({0, 0.04f, -0.1f}, {0.92f, 0.08f, 2.3f});
  s.paint(rgb(0x1e1e22)).box({0, 0.6f, -0.45f}, {0.45f, 0.2f, 1.0f});
  s.paint(rgb(0x55585e)).tube({0, 0.5f, 0.45f}, {0, 0.9f, 0.35f}, 0.05f, 0.05f, 5);
  s.paint(rgb(0x1e1e22)).box({0, 0.92f, 0.35f}, {0.7f, 0.06f, 0.06f});
  s.paint(rgb(0xf0a020)).box({0, 0.35f, 0.3f}, {0.94f, 0.1f, 0.6f});
  m.shadowRadius = 1.0f;
}

void buildBike(Model& m) {
  // The axle sits one radius above y 0, so the tyres touch the ground. PoseTracker::update divides
  // by the same 0.34 to turn distance into wheel angle; change both together or the wheels will
  // slip.
  constexpr float wheelR = 0.34f;
  for (int i = 0; i < 2; ++i) {
    float z = i == 0 ? 0.58f : -0.58f;
    Vec3 axle{0, wheelR, z};
    // Each wheel is a part of its own, pivoted at its axle, because PoseTracker::part spins the
    // wheel roles separately from the frame.
    ShapeBuilder w(addPart(m, i == 0 ? PartRole::WheelFront : PartRole::WheelBack, axle));
    w.paint(rgb(0x1c1c1c)).tube(axle + Vec3{-0.03f, 0, 0}, axle + Vec3{0.03f, 0, 0}, wheelR, wheelR, 14);
    // Two crossed bars make the spin visible, which a plain disc would hide. At 0.07 wide they
    // stand out from the 0.06 tyre on both sides.
    w.paint(rgb(0xb8b8b8)).box(axle, {0.07f, wheelR * 1.7f, 0.03f});
    w.paint(rgb(0xb8b8b8)).box(axle, {0.07f, 0.03f, wheelR * 1.7f});
  }
  ShapeBuilder f(addPart(m, PartRole::Body, {0, 0.6f, 0}));
  f.paint(rgb(0x2f6fd0), true);
  f.tube({0, wheelR, -0.58f}, {0, 0.78f, -0.1f}, 0.03f, 0.03f, 5);
  f.tube({0, 0.78f, -0.1f}, {0, 0.8f, 0.45f}, 0.03f, 0.03f, 5);
  f.tube({0, wheelR, 0.0f}, {0, 0.8f, 0.45f}, 0.03f, 0.03f, 5);
  f.tube({0, wheelR, 0.58f}, {0, 0.95f, 0.5f}, 0.03f, 0.03f, 5);
  f.tube({0, wheelR, -0.58f}, {0, wheelR, 0.0f}, 0.025f, 0.025f, 5);
  f.paint(rgb(0x222222)).box({0, 0.85f, -0.12f}, {0.16f, 0.05f, 0.24f});
  f.paint(rgb(0x333333)).box({0, 0.97f, 0.5f}, {0.55f, 0.04f, 0.04f});
  // Rider: sits on the saddle, hands on the bars.
  const Color shirt = rgb(0xe05040), skin = rgb(0xe2b48c);
  f.paint(shirt).box({0, 1.18f, 0.05f}, {0.4f, 0.55f, 0.24f}, Quat::angleAxis(25, Vec3::right()));
  f.paint(skin).sphere({0, 1.55f, 0.22f}, {0.12f, 0.14f, 0.13f}, 8, 6);
  f.paint(rgb(0x34466e)).box({-0.12f, 0.72f, 0.1f}, {0.14f, 0.14f, 0.45f});
  f.paint(rgb(0x34466e)).box({0.12f, 0.72f, 0.1f}, {0.14f, 0.14f, 0.45f});
  // Tilting by 30 degrees about X lowers the front end of the arm to about y 1.02, z 0.5, just
  // above the handlebar at y 0.97.
  f.paint(shirt).box({-0.24f, 1.12f, 0.32f}, {0.1f, 0.1f, 0.42f}, Quat::angleAxis(30, Vec3::right()));
  f.paint(shirt).box({0.24f, 1.12f, 0.32f}, {0.1f, 0.1f, 0.42f}, Quat::angleAxis(30, Vec3::right()));
  m.shadowRadius = 0.7f;
}

}  // namespace engine::models
