// People and animals of the model library. Each limb is its own part with
// its pivot at the joint, so the procedural animation can swing it.
#include "platform/scene_view/model_builders.h"

namespace engine::models {

namespace {

/// Proportions and colours of a four-legged animal.
struct QuadrupedShape {
  float legLength, bodyLength, bodyWidth, bodyHeight;
  float headSize, snoutLength, tailLength, legWidth;
  Color coat, belly, paw, eye;
  bool bigJaw;   // teeth and a heavy lower jaw
  bool spines;   // a ridge along the back
  float shadowRadius;
};

void buildQuadruped(Model& m, const QuadrupedShape& q) {
  float bodyY = q.legLength + q.bodyHeight * 0.5f;
  float hx = q.bodyWidth * 0.32f, hz = q.bodyLength * 0.36f;

  ModelPart& body = addPart(m, PartRole::Body, {0, bodyY, 0});
  ShapeBuilder b(body);
  b.paint(q.coat, true).box({0, bodyY, 0}, {q.bodyWidth, q.bodyHeight, q.bodyLength});
  b.paint(q.coat, true).box({0, bodyY + q.bodyHeight * 0.08f, q.bodyLength * 0.3f},
                           {q.bodyWidth * 1.12f, q.bodyHeight * 1.15f, q.bodyLength * 0.42f});
  b.paint(q.belly).box({0, bodyY - q.bodyHeight * 0.45f, 0}, {q.bodyWidth * 0.8f, q.bodyHeight * 0.15f, q.bodyLength * 0.8f});
  if (q.spines) {
    b.paint(q.belly);
    for (int i = 0; i < 6; ++i) {
      float z = q.bodyLength * (0.4f - 0.15f * i);
      Vec3 base{0, bodyY + q.bodyHeight * 0.55f, z};
      b.tube(base, base + Vec3{0, q.bodyHeight * 0.35f, -q.bodyHeight * 0.1f}, q.bodyWidth * 0.12f, 0, 4);
    }
  }

  Vec3 neck{0, bodyY + q.bodyHeight * 0.25f, q.bodyLength * 0.5f};
  ModelPart& head = addPart(m, PartRole::Head, neck);
  ShapeBuilder h(head);
  float s = q.headSize;
  Vec3 hc = neck + Vec3{0, s * 0.25f, s * 0.45f};
  h.paint(q.coat, true).box(hc, {s * 0.9f, s * 0.8f, s});
  h.paint(q.coat, true).box(hc + Vec3{0, -s * 0.1f, s * 0.5f + q.snoutLength * 0.5f}, {s * 0.55f, s * 0.4f, q.snoutLength});
  h.paint(q.paw).box(hc + Vec3{0, -s * 0.02f, s * 0.5f + q.snoutLength}, {s * 0.2f, s * 0.14f, s * 0.08f});
  h.paint(q.eye);
  for (float x : {-1.0f, 1.0f}) h.box(hc + Vec3{x * s * 0.3f, s * 0.15f, s * 0.5f}, {s * 0.14f, s * 0.14f, s * 0.06f});
  h.paint(q.coat, true);
  for (float x : {-1.0f, 1.0f})
    h.tube(hc + Vec3{x * s * 0.3f, s * 0.38f, -s * 0.1f}, hc + Vec3{x * s * 0.34f, s * 0.75f, -s * 0.15f}, s * 0.14f, 0, 4);
  if (q.bigJaw) {
    h.paint(q.belly).box(hc + Vec3{0, -s * 0.42f, s * 0.45f}, {s * 0.6f, s * 0.16f, s + q.snoutLength * 0.7f});
    h.paint(rgb(0xf4f0e0));
    for (int i = 0; i < 4; ++i)
      for (float x : {-1.0f, 1.0f}) {
        Vec3 top = hc + Vec3{x * s * 0.22f, -s * 0.28f, s * 0.45f + q.snoutLength * (0.2f + 0.25f * i)};
        h.tube(top, top + Vec3{0, -s * 0.16f, 0}, s * 0.05f, 0, 4);
      }
  }

  const PartRole legs[4] = {PartRole::LegFrontLeft, PartRole::LegFrontRight, PartRole::LegBackLeft, PartRole::LegBackRight};
  for (int i = 0; i < 4; ++i) {
    float x = (i % 2 == 0) ? -hx : hx, z = i < 2 ? hz : -hz;
    Vec3 hip{x, q.legLength + q.bodyHeight * 0.1f, z};
    ShapeBuilder l(addPart(m, legs[i], hip));
    l.paint(q.coat, true).box({x, hip.y * 0.55f, z}, {q.legWidth, hip.y * 0.9f, q.legWidth * 1.1f});
    l.paint(q.paw).box({x, q.legWidth * 0.25f, z + q.legWidth * 0.15f}, {q.legWidth * 1.15f, q.legWidth * 0.5f, q.legWidth * 1.4f});
  }

  Vec3 tailBase{0, bodyY + q.bodyHeight * 0.3f, -q.bodyLength * 0.5f};
  ShapeBuilder t(addPart(m, PartRole::Tail, tailBase));
  t.paint(q.coat, true).tube(tailBase, tailBase + Vec3{0, -q.tailLength * 0.35f, -q.tailLength}, q.bodyWidth * 0.12f,
                             q.bodyWidth * 0.04f, 5);
  m.shadowRadius = q.shadowRadius;
}

}  // namespace

void buildWolf(Model& m) {
  buildQuadruped(m, QuadrupedShape{
                        .legLength = 0.45f, .bodyLength = 1.1f, .bodyWidth = 0.36f, .bodyHeight = 0.38f,
                        .headSize = 0.3f, .snoutLength = 0.22f, .tailLength = 0.5f, .legWidth = 0.1f,
                        .coat = rgb(0x8a8c90), .belly = rgb(0xc8c8c4), .paw = rgb(0x3a3a3c), .eye = rgb(0xf0c020),
                        .bigJaw = false, .spines = false, .shadowRadius = 0.55f});
}

void buildPredator(Model& m) {
  buildQuadruped(m, QuadrupedShape{
                        .legLength = 0.7f, .bodyLength = 2.0f, .bodyWidth = 0.8f, .bodyHeight = 0.75f,
                        .headSize = 0.6f, .snoutLength = 0.4f, .tailLength = 1.1f, .legWidth = 0.24f,
                        .coat = rgb(0xc08a4a), .belly = rgb(0x6a4a2e), .paw = rgb(0x2e2420), .eye = rgb(0xff3020),
                        .bigJaw = true, .spines = true, .shadowRadius = 1.2f});
}

void buildPerson(Model& m) {
  const Color skin = rgb(0xe2b48c), trousers = rgb(0x34466e), shoes = rgb(0x2a2a2a), hair = rgb(0x4a3222);
  ModelPart& torso = addPart(m, PartRole::Body, {0, 0.95f, 0});
  ShapeBuilder b(torso);
  b.paint(rgb(0xe8e8e8), true).box({0, 1.22f, 0}, {0.46f, 0.58f, 0.26f});
  b.paint(trousers).box({0, 0.96f, 0}, {0.44f, 0.1f, 0.25f});

  ShapeBuilder h(addPart(m, PartRole::Head, {0, 1.52f, 0}));
  h.paint(skin).box({0, 1.55f, 0}, {0.1f, 0.08f, 0.1f});
  h.paint(skin).sphere({0, 1.67f, 0.01f}, {0.12f, 0.14f, 0.13f}, 8, 6);
  h.paint(hair).sphere({0, 1.72f, -0.02f}, {0.125f, 0.1f, 0.13f}, 8, 4);
  h.paint(rgb(0x202020));
  for (float x : {-0.045f, 0.045f}) h.box({x, 1.68f, 0.125f}, {0.025f, 0.025f, 0.02f});

  for (float side : {-1.0f, 1.0f}) {
    Vec3 shoulder{side * 0.3f, 1.47f, 0};
    ShapeBuilder a(addPart(m, side < 0 ? PartRole::ArmLeft : PartRole::ArmRight, shoulder));
    a.paint(rgb(0xe8e8e8), true).box(shoulder + Vec3{0, -0.14f, 0}, {0.12f, 0.3f, 0.13f});
    a.paint(skin).box(shoulder + Vec3{0, -0.43f, 0}, {0.1f, 0.3f, 0.1f});
    Vec3 hip{side * 0.12f, 0.92f, 0};
    ShapeBuilder l(addPart(m, side < 0 ? PartRole::LegBackLeft : PartRole::LegBackRight, hip));
    l.paint(trousers).box({hip.x, 0.5f, 0}, {0.17f, 0.84f, 0.18f});
    l.paint(shoes).box({hip.x, 0.05f, 0.04f}, {0.16f, 0.1f, 0.28f});
  }
  m.shadowRadius = 0.4f;
}

}  // namespace engine::models
