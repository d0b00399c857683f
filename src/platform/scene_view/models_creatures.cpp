// People and four-legged animals of the model library, built from smooth lofted parts
// on a small skeleton: every limb is an upper and a lower bone (the lower
// hangs from the upper, pivot at the knee or elbow), the head and the tail
// hang from the body. Coats are two-tone: the body colour on the back, a
// lighter belly below.
#include "platform/scene_view/model_builders.h"

namespace engine::models {

namespace {

// `p` must be a current reference into m.parts. Take the index before the next addPart, which may
// move the parts and leave older references dangling.
int indexOf(const Model& m, const ModelPart& p) { return int(&p - m.parts.data()); }

}  // namespace

// Adds the body, the head, four pairs of leg bones, the tail and its tip, each parent before its
// child. The head and tail hang from the body, but the upper legs keep parent -1 and follow the
// model's root, so moving the body bone alone does not carry the feet along.
void buildQuadruped(Model& m, const QuadrupedShape& q) {
  const float L = q.bodyLength, hw = q.bodyWidth / 2, hd = q.bodyDepth / 2;
  // Set a little above the hip joints so that they lie inside the trunk. With hipHeight 0.6 and
  // bodyDepth 0.4, hd is 0.2, the spine is at 0.71 and the belly hangs to about 0.47.
  const float y = q.hipHeight + hd * 0.55f;  // the spine
  const Color ridge = mixColor(q.coat, q.paw, 0.5f);

  ModelPart& bodyPart = addPart(m, PartRole::Body, {0, y, 0});
  int body = indexOf(m, bodyPart);
  {
    // The builder points at this part's vertices, so its drawing must be finished before the next
    // addPart.
    ShapeBuilder b(bodyPart);
    b.paintTwoTone(q.coat, q.belly, 0.0f);
    // Rings run from rump to chest, towards +Z: narrower at the waist, deepest behind the
    // shoulders.
    b.loft({{{0, y + hd * 0.1f, -0.54f * L}, hw * 0.45f, hd * 0.5f},
            {{0, y + hd * 0.05f, -0.4f * L}, hw * 0.95f, hd * 0.95f},
            {{0, y - hd * 0.05f, -0.12f * L}, hw * 0.82f, hd * 0.88f},
            {{0, y - hd * 0.1f, 0.16f * L}, hw * 0.98f, hd * 1.1f},
            {{0, y, 0.38f * L}, hw * 0.95f, hd * 1.05f},
            {{0, y + hd * 0.1f, 0.52f * L}, hw * 0.62f, hd * 0.75f}},
           10);
    // The neck rises from the shoulders to the head.
    Vec3 neckEnd{0, y + hd * 0.55f + q.neckLength * 0.55f, 0.5f * L + q.neckLength * 0.6f};
    // Starts well inside the chest, so the overlap hides the seam between the two lofts.
    b.loft({{{0, y + hd * 0.2f, 0.36f * L}, hw * 0.6f, hd * 0.7f},
            {(Vec3{0, y + hd * 0.2f, 0.36f * L} + neckEnd) * 0.5f, hw * 0.48f, hd * 0.55f},
            {neckEnd, q.headWidth * 0.36f, q.headWidth * 0.4f}},
           8);
    if (q.spines) {
      b.paint(ridge);
      // Seven spines from 0.42 L back to -0.36 L. The first and last start lower because the trunk
      // tapers towards its ends.
      for (int i = 0; i < 7; ++i) {
        float z = L * (0.42f - 0.13f * float(i));
        Vec3 base{0, y + hd * (i == 0 || i == 6 ? 0.8f : 0.95f), z};
        b.tube(base, base + Vec3{0, hd * 0.45f, -hd * 0.15f}, hw * 0.13f, 0, 4);
      }
    }
  }

  // Head: skull, cheeks and a tapering snout with the nose at its tip.
  Vec3 neckEnd{0, y + hd * 0.55f + q.neckLength * 0.55f, 0.5f * L + q.neckLength * 0.6f};
  // The pivot is the point where the neck loft ends. Both places compute it with the same formula,
  // and a change to one must be made to the other, or the head comes off the neck.
  ModelPart& headPart = addPart(m, PartRole::Head, neckEnd);
  headPart.parent = body;
  {
    ShapeBuilder h(headPart);
    const float hl = q.headLength, w = q.headWidth / 2, sn = q.snoutLength;
    Vec3 o = neckEnd;
    Vec3 skull = o + Vec3{0, hl * 0.12f, hl * 0.3f}, cheek = o + Vec3{0, hl * 0.02f, hl * 0.55f};
    Vec3 snout = cheek + Vec3{0, -hl * 0.06f, sn * 0.55f}, tip = cheek + Vec3{0, -hl * 0.08f, sn};
    // The low line keeps the belly colour to the underside: the coat is pure above a normal height
    // of -0.275.
    h.paintTwoTone(q.coat, q.belly, -0.45f);
    h.loft({{o + Vec3{0, hl * 0.08f, -hl * 0.02f}, w * 0.6f, w * 0.6f},
            {skull, w * 0.95f, hl * 0.36f},
            {cheek, w * 0.85f, hl * 0.3f},
            {snout, w * 0.5f, hl * 0.2f},
            {tip, w * 0.34f, hl * 0.14f}},
           9);
    h.paint(q.nose).blob(tip + Vec3{0, hl * 0.06f, sn * 0.05f}, {w * 0.26f, hl * 0.09f, hl * 0.08f}, 8, 5);
    // Eyes: dark, with a light glint so they read at a distance.
    for (float side : {-1.0f, 1.0f}) {
      Vec3 eye = skull + Vec3{side * w * 0.72f, hl * 0.12f, hl * 0.2f};
      h.paint(q.eye).blob(eye, {w * 0.26f, w * 0.24f, w * 0.22f}, 8, 5);
      // Shifted outwards and forwards so that the pupil breaks through the eyeball's surface;
      // centred in the eye it would be hidden. The glint is shifted further for the same reason.
      h.paint(rgb(0x101010)).blob(eye + Vec3{side * w * 0.1f, 0, w * 0.1f}, {w * 0.13f, w * 0.17f, w * 0.12f}, 6, 4);
      h.paint(rgb(0xffffff))
          .blob(eye + Vec3{side * w * 0.16f, w * 0.08f, w * 0.16f}, {w * 0.05f, w * 0.05f, w * 0.05f}, 4, 3);
    }
    // Ears: upright cones on the back of the skull.
    for (float side : {-1.0f, 1.0f}) {
      Vec3 base = skull + Vec3{side * w * 0.6f, hl * 0.26f, -hl * 0.12f};
      h.paint(q.coat, true)
          .tube(base, base + Vec3{side * w * 0.2f, q.earLength, -q.earLength * 0.25f}, w * 0.32f, 0, 5);
      // The inner ear sits slightly ahead of the outer cone and stops at 0.8 of its length, so it
      // shows from the front.
      h.paint(q.paw).tube(base + Vec3{0, q.earLength * 0.1f, w * 0.08f},
                          base + Vec3{side * w * 0.16f, q.earLength * 0.8f, -q.earLength * 0.12f}, w * 0.18f, 0, 4);
    }
    if (q.bigJaw) {
      // A lower jaw hanging open under the snout, lined with fangs.
      h.paintTwoTone(q.coat, q.belly, 0.2f);
      // The jaw belongs to the head part and has no bone of its own, so it stays open at a fixed
      // angle.
      h.loft({{cheek + Vec3{0, -hl * 0.22f, -hl * 0.05f}, w * 0.7f, hl * 0.12f},
              {snout + Vec3{0, -hl * 0.27f, 0}, w * 0.45f, hl * 0.08f},
              {tip + Vec3{0, -hl * 0.3f, -sn * 0.05f}, w * 0.28f, hl * 0.06f}},
             7);
      h.paint(rgb(0xa0303a)).blob(snout + Vec3{0, -hl * 0.15f, 0}, {w * 0.38f, hl * 0.06f, sn * 0.4f}, 6, 4);
      h.paint(rgb(0xf4f0e0));
      for (int i = 0; i < 3; ++i)
        for (float side : {-1.0f, 1.0f}) {
          // Three pairs from back to front, closer together as the snout narrows: 0.42, 0.34 and
          // 0.26 of w from the middle. The front pair is the longest.
          Vec3 top = cheek + Vec3{side * w * (0.42f - 0.08f * float(i)), -hl * 0.16f, sn * (0.25f + 0.28f * float(i))};
          h.tube(top, top + Vec3{0, -hl * (i == 2 ? 0.16f : 0.1f), 0}, w * 0.08f, 0, 4);
        }
    }
  }

  // Legs: a thigh or upper arm from the joint to the knee, then the shin to the paw.
  const PartRole upper[4] = {PartRole::LegFrontLeft, PartRole::LegFrontRight, PartRole::LegBackLeft,
                             PartRole::LegBackRight};
  // Runs parallel to `upper`: entries 0 and 1 are the front legs, and even entries are the left
  // ones, at negative x.
  const PartRole lower[4] = {PartRole::LegFrontLeftLower, PartRole::LegFrontRightLower, PartRole::LegBackLeftLower,
                             PartRole::LegBackRightLower};
  const float t = q.legThickness;
  for (int i = 0; i < 4; ++i) {
    bool front = i < 2;
    float x = (i % 2 == 0 ? -1.0f : 1.0f) * hw * 0.62f, z = front ? 0.34f * L : -0.36f * L;
    Vec3 hip{x, q.hipHeight, z};
    // The front knee sits slightly behind its hip and the hind knee ahead of it, with the hind
    // ankle set back again, which gives the hind leg its bend.
    Vec3 knee{x, q.hipHeight * 0.5f, z + (front ? -0.02f : 0.08f) * q.hipHeight};
    Vec3 ankle{x, t * 0.55f, z + (front ? 0.0f : -0.06f) * q.hipHeight};
    ModelPart& top = addPart(m, upper[i], hip);
    // Kept as an index because adding the shin may move the parts and invalidate `top`.
    int topIndex = indexOf(m, top);
    ShapeBuilder u(top);
    u.paintTwoTone(q.coat, q.belly, -0.6f);
    // The first ring lies above the joint, inside the trunk, so the leg stays attached as it
    // swings. Hind legs get larger factors for a heavier haunch. The spine is close to vertical,
    // so the second radius is the front-to-back one.
    u.loft({{hip + Vec3{0, hd * 0.5f, 0}, t * (front ? 1.0f : 1.3f), t * (front ? 1.2f : 1.6f)},
            {hip, t * (front ? 0.9f : 1.15f), t * (front ? 1.0f : 1.3f)},
            {knee, t * 0.62f, t * 0.66f}},
           7);
    ModelPart& bottom = addPart(m, lower[i], knee);
    bottom.parent = topIndex;
    ShapeBuilder l(bottom);
    // The shin starts at the thigh's last point with a slightly smaller radius, 0.6 t against 0.62
    // t, so its end nests in the thigh and the knee stays closed when bent.
    l.paint(q.coat, true)
        .loft(
            {{knee, t * 0.6f, t * 0.64f}, {(knee + ankle) * 0.5f, t * 0.48f, t * 0.5f}, {ankle, t * 0.45f, t * 0.45f}},
            7);
    // The paw's centre is at 0.55 t - 0.2 t = 0.35 t and its half height is 0.36 t, so the sole
    // meets the ground at y = 0.
    l.paint(q.paw).blob(ankle + Vec3{0, -t * 0.2f, t * 0.25f}, {t * 0.62f, t * 0.36f, t * 0.85f}, 8, 5);
  }

  // Tail: two bones from the rump, hanging and curving back.
  Vec3 tailBase{0, y + hd * 0.25f, -0.52f * L};
  // The first bone drops 0.22 of the tail length and the second only 0.06, so the tail falls from
  // the rump and then levels out.
  Vec3 tailMid = tailBase + Vec3{0, -q.tailLength * 0.22f, -q.tailLength * 0.48f};
  Vec3 tailEnd = tailMid + Vec3{0, -q.tailLength * 0.06f, -q.tailLength * 0.5f};
  ModelPart& tail = addPart(m, PartRole::Tail, tailBase);
  tail.parent = body;
  int tailIndex = indexOf(m, tail);
  float tr = hw * (q.bushyTail ? 0.3f : 0.2f);
  ShapeBuilder(tail).paint(q.coat, true).loft({{tailBase, tr * 0.8f, tr * 0.8f}, {tailMid, tr, tr}}, 7);
  ModelPart& tip = addPart(m, PartRole::TailTip, tailMid);
  tip.parent = tailIndex;
  ShapeBuilder tt(tip);
  // The tip bone is drawn in two lofts so that its end can have another colour. They share the
  // middle ring, so its position and radii must match in both.
  tt.paint(q.coat, true)
      .loft({{tailMid, tr, tr},
             {(tailMid + tailEnd) * 0.5f, tr * (q.bushyTail ? 1.15f : 0.8f), tr * (q.bushyTail ? 1.15f : 0.8f)}},
            7);
  // Painted without the tint flag: the end keeps its own colour whatever the body colour is.
  tt.paint(q.bushyTail ? q.belly : q.paw)
      .loft({{(tailMid + tailEnd) * 0.5f, tr * (q.bushyTail ? 1.15f : 0.8f), tr * (q.bushyTail ? 1.15f : 0.8f)},
             {tailEnd, tr * 0.35f, tr * 0.35f}},
            7);
  m.shadowRadius = q.shadowRadius;
}

// Draws into the part `s` already points at, so the rider moves rigidly with the vehicle and has
// no bones. The builder is left with the shoe colour; paint again before adding more. Limbs are
// not limited in length: they stretch to wherever the hands and feet are given.
void addSeatedRider(ShapeBuilder& s, Vec3 seat, Vec3 hands, Vec3 feet, Color shirt) {
  const Color skin = rgb(0xe2b48c), trousers = rgb(0x34466e), hair = rgb(0x3a2618), shoes = rgb(0x2a2a2a);
  // Leaning towards the hands: hips on the seat, shoulders above and ahead.
  Vec3 lean = normalize(Vec3{0, 0.55f, std::max(0.05f, hands.z - seat.z) * 0.6f});
  // With the hands 0.6 ahead of the seat, the lean is (0, 0.55, 0.36) normalized, which puts the
  // shoulders about 0.42 above and 0.27 ahead of the hips. The floor of 0.05 keeps a slight
  // forward lean when the hands are level with the seat or behind it.
  Vec3 hips = seat + Vec3{0, 0.08f, 0}, shoulders = hips + lean * 0.5f;
  s.paint(trousers).blob(hips, {0.17f, 0.1f, 0.13f}, 8, 5);
  s.paint(shirt).loft(
      {{hips + lean * 0.05f, 0.16f, 0.1f}, {hips + lean * 0.3f, 0.19f, 0.12f}, {shoulders, 0.19f, 0.1f}}, 8);
  Vec3 head = shoulders + Vec3{0, 0.2f, 0.03f};
  s.paint(skin).blob(head, {0.1f, 0.12f, 0.11f}, 8, 6);
  s.paint(hair).blob(head + Vec3{0, 0.05f, -0.02f}, {0.107f, 0.08f, 0.112f}, 8, 4);
  for (float side : {-1.0f, 1.0f}) {
    Vec3 shoulder = shoulders + Vec3{side * 0.2f, -0.03f, 0}, hand = hands + Vec3{side * 0.22f, 0, 0};
    // Moved out and down from the midpoint, so the arm bends instead of running straight to the
    // hand.
    Vec3 elbow = (shoulder + hand) * 0.5f + Vec3{side * 0.05f, -0.08f, 0};
    s.paint(shirt).limb(shoulder, elbow, 0.05f, 0.042f, 6);
    s.paint(skin).limb(elbow, hand, 0.04f, 0.034f, 6);
    Vec3 hip = hips + Vec3{side * 0.1f, 0, 0}, foot = feet + Vec3{side * 0.14f, 0, 0};
    // Above the higher of hip and foot and ahead of their midpoint, so the knees point up and
    // forward for low and high footrests alike.
    Vec3 knee = Vec3{hip.x + side * 0.04f, std::max(hip.y, foot.y) + 0.05f, (hip.z + foot.z) * 0.5f + 0.2f};
    s.paint(trousers).limb(hip, knee, 0.075f, 0.055f, 6);
    s.paint(trousers).limb(knee, foot, 0.055f, 0.045f, 6);
    s.paint(shoes).blob(foot + Vec3{0, -0.03f, 0.05f}, {0.05f, 0.04f, 0.11f}, 6, 4);
  }
}

// Adds the torso and head, then arm, forearm, thigh and shin for the left side and again for the
// right. Pivots and vertices are both in model space, so a bone's pivot must match the point where
// its limb starts.
void buildPerson(Model& m) {
  const Color skin = rgb(0xe2b48c), trousers = rgb(0x34466e), shoes = rgb(0x2a2a2a), hair = rgb(0x4a3222);
  const Color shirt = rgb(0xe8e8e8);
  ModelPart& torso = addPart(m, PartRole::Body, {0, 0.95f, 0});
  int body = indexOf(m, torso);
  {
    ShapeBuilder b(torso);
    b.paint(trousers).blob({0, 0.97f, 0}, {0.19f, 0.13f, 0.13f}, 10, 6);
    // The shirt is marked as body colour here and on the upper arms; skin, hair, trousers and
    // shoes are not tinted.
    b.paint(shirt, true)
        .loft({{{0, 0.98f, 0}, 0.18f, 0.12f},
               {{0, 1.12f, 0.0f}, 0.17f, 0.11f},
               {{0, 1.32f, 0.01f}, 0.21f, 0.13f},
               {{0, 1.47f, 0}, 0.2f, 0.11f}},
              9);
    // The neck belongs to the torso and ends at 1.58, just above the head's pivot at 1.55, so no
    // gap opens when the head turns.
    b.paint(skin).limb({0, 1.47f, 0}, {0, 1.58f, 0.01f}, 0.055f, 0.05f, 6);
  }

  ModelPart& headPart = addPart(m, PartRole::Head, {0, 1.55f, 0});
  headPart.parent = body;
  {
    ShapeBuilder h(headPart);
    h.paint(skin).blob({0, 1.68f, 0.01f}, {0.11f, 0.13f, 0.12f}, 10, 7);
    h.paint(hair).blob({0, 1.74f, -0.02f}, {0.118f, 0.09f, 0.125f}, 10, 5);
    // The nose is on the +Z side, the way the person faces.
    h.paint(skin).blob({0, 1.665f, 0.125f}, {0.022f, 0.03f, 0.025f}, 5, 4);
    for (float x : {-1.0f, 1.0f}) {
      h.paint(rgb(0x1c1c1c)).blob({x * 0.042f, 1.695f, 0.11f}, {0.017f, 0.02f, 0.012f}, 5, 3);
      h.paint(skin).blob({x * 0.11f, 1.68f, 0}, {0.02f, 0.035f, 0.025f}, 5, 3);
    }
  }

  for (float side : {-1.0f, 1.0f}) {
    bool left = side < 0;
    Vec3 shoulder{side * 0.25f, 1.43f, 0}, elbow{side * 0.28f, 1.16f, -0.01f}, wrist{side * 0.29f, 0.92f, 0.02f};
    ModelPart& arm = addPart(m, left ? PartRole::ArmLeft : PartRole::ArmRight, shoulder);
    arm.parent = body;
    // Taken before the forearm is added, as `arm` may dangle after that.
    int armIndex = indexOf(m, arm);
    ShapeBuilder a(arm);
    a.paint(shirt, true).limb(shoulder, elbow, 0.06f, 0.048f, 6);
    ModelPart& forearm = addPart(m, left ? PartRole::ArmLeftLower : PartRole::ArmRightLower, elbow);
    forearm.parent = armIndex;
    ShapeBuilder f(forearm);
    f.paint(skin).limb(elbow, wrist, 0.045f, 0.036f, 6);
    f.paint(skin).blob(wrist + Vec3{0, -0.05f, 0}, {0.035f, 0.055f, 0.04f}, 6, 4);

    Vec3 hip{side * 0.1f, 0.93f, 0}, knee{side * 0.11f, 0.5f, 0.02f}, ankle{side * 0.11f, 0.09f, 0};
    // The legs use the hind-leg roles, and this model has no front-leg parts. The thigh keeps
    // parent -1 and so follows the root, unlike the arm, which hangs from the torso.
    ModelPart& thigh = addPart(m, left ? PartRole::LegBackLeft : PartRole::LegBackRight, hip);
    int thighIndex = indexOf(m, thigh);
    ShapeBuilder t(thigh);
    t.paint(trousers).limb(hip, knee, 0.085f, 0.06f, 7);
    ModelPart& shin = addPart(m, left ? PartRole::LegBackLeftLower : PartRole::LegBackRightLower, knee);
    shin.parent = thighIndex;
    ShapeBuilder s(shin);
    s.paint(trousers).limb(knee, ankle, 0.058f, 0.045f, 7);
    // Centre height and half height are both 0.045, so the sole rests exactly at y = 0. The
    // forward shift makes the toes reach 0.18 ahead and the heel 0.08 behind.
    s.paint(shoes).blob({ankle.x, 0.045f, 0.05f}, {0.055f, 0.045f, 0.13f}, 8, 5);
  }
  m.shadowRadius = 0.4f;
}

}  // namespace engine::models
