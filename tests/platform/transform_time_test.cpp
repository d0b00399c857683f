// Transforms, time scale and the fixed physics step.
#include <gtest/gtest.h>

#include "platform/components/ui.h"
#include "platform/world.h"

using namespace engine;

TEST(Transforms, WorldAndLocalPlacementThroughParents) {
  World w;
  GameObject& parent = w.createObject("p");
  parent.transform().setPosition({10, 0, 0});
  parent.transform().setRotation(Quat::euler({0, 90, 0}));
  parent.transform().setLocalScale({2, 2, 2});
  GameObject& child = w.createObject("c", &parent);
  child.transform().setLocalPosition({0, 0, 1});
  // Forward (z) of a parent turned 90 degrees about y is +x; scale 2 doubles the offset.
  EXPECT_TRUE(nearlyEqual(child.transform().position(), {12, 0, 0}));
  // The world offset from the parent is (0, 4, 0). The turn about y leaves it unchanged and the
  // parent's scale of 2 halves it, giving a local (0, 2, 0).
  child.transform().setPosition({10, 4, 0});
  EXPECT_TRUE(nearlyEqual(child.transform().localPosition(), {0, 2, 0}));

  // Re-parenting keeps the world placement unless told not to.
  child.transform().setParent(nullptr);
  EXPECT_TRUE(nearlyEqual(child.transform().position(), {10, 4, 0}));
  // Detached, the child takes over the scale it used to inherit, so its size in the world does not
  // jump.
  EXPECT_TRUE(nearlyEqual(child.transform().localScale(), {2, 2, 2}));
  // Here the local values stay and the world placement moves. The local (10, 4, 0) is doubled to
  // (20, 8, 0), turned to (0, 8, -20) and added to the parent's position, giving (10, 8, -20).
  child.transform().setParent(&parent, /*keepWorld=*/false);
  EXPECT_TRUE(nearlyEqual(child.transform().position(), Vec3{10, 0, 0} + Quat::euler({0, 90, 0}) * Vec3{20, 8, 0}));
}

TEST(Transforms, LookAtAndRotateAround) {
  World w;
  Transform& t = w.createObject("t").transform();
  // The target lies directly behind the starting direction, a half turn, where the rotation axis
  // is not determined by the two directions alone.
  t.lookAt({0, 0, -5});
  EXPECT_TRUE(nearlyEqual(t.forward(), {0, 0, -1}));
  t.lookAt({3, 0, 0});
  EXPECT_TRUE(nearlyEqual(t.forward(), {1, 0, 0}));

  t.setPosition({1, 0, 0});
  // Resets the facing to +z, left at +x by the last `lookAt`. The orbit then carries the position
  // from +x to -z and turns the facing from +z to +x, so both parts can be checked.
  t.setRotation(Quat::identity());
  t.rotateAround({0, 0, 0}, Vec3::up(), 90);
  EXPECT_TRUE(nearlyEqual(t.position(), {0, 0, -1}));
  EXPECT_TRUE(nearlyEqual(t.forward(), {1, 0, 0}));
}

TEST(Transforms, ParentingCannotMakeACycle) {
  World w;
  GameObject& a = w.createObject("a");
  GameObject& b = w.createObject("b", &a);
  // The request is ignored without an error: `a` stays a root and `b` stays its child. A loop
  // would leave any walk up the parents without an end.
  a.transform().setParent(&b);
  EXPECT_EQ(a.transform().parent(), nullptr);
  EXPECT_EQ(b.transform().parent(), &a);
}

TEST(Transforms, EulerRoundTrip) {
  for (Vec3 e : {Vec3{0, 0, 0}, Vec3{30, 0, 0}, Vec3{0, 270, 0}, Vec3{10, 20, 30}, Vec3{350, 45, 5}}) {
    Quat q = Quat::euler(e);
    // Rotations are compared, not angles, because different angle triples can describe the same
    // rotation, such as 350 and -10 degrees about one axis. The wider tolerance leaves room for
    // rounding in the trigonometry both ways.
    EXPECT_TRUE(nearlyEqual(Quat::euler(q.eulerAngles()), q, 1e-3f)) << e.x << "," << e.y << "," << e.z;
  }
}

namespace {
struct StepCounter : Component {
  int steps = 0;
  int frames = 0;
  void fixedUpdate() override { ++steps; }
  void update() override { ++frames; }
};
}  // namespace

TEST(Time, FrameTimeIsScaledAndPhysicsStepsAreFixed) {
  World w;
  auto* c = w.createObject("o").addComponent<StepCounter>();
  w.runFrame(0.1f);
  EXPECT_FLOAT_EQ(w.time().deltaTime, 0.1f);
  EXPECT_EQ(c->steps, 5) << "0.1 s holds five steps of 0.02 s";

  w.setTimeScale(0.5f);
  w.runFrame(0.1f);
  EXPECT_FLOAT_EQ(w.time().deltaTime, 0.05f);
  EXPECT_FLOAT_EQ(w.time().unscaledDeltaTime, 0.1f);
  EXPECT_EQ(c->steps, 7) << "0.05 game s: two more steps, 0.01 s kept";
  // At half speed this frame adds 0.01 game seconds to the 0.01 left over, which makes exactly one
  // more step of 0.02: 7 + 1 = 8.
  w.runFrame(0.02f);
  EXPECT_EQ(c->steps, 8);
}

TEST(Time, StepsPerFrameAreCapped) {
  World w;
  auto* c = w.createObject("o").addComponent<StepCounter>();
  // Eight of the 50 due steps run and the other 42 are dropped. Were they carried over, the next
  // short frame would hit the cap again and bring the count to 16 instead of 9. Without a cap, one
  // slow frame would cause more work in the next.
  w.runFrame(1.0f);  // a long hitch: 50 steps are due
  EXPECT_EQ(c->steps, 8);
  w.runFrame(0.02f);
  EXPECT_EQ(c->steps, 9) << "the time beyond the cap is dropped, not carried";
}

TEST(Time, TinyPauseScaleCreepsOn) {
  World w;
  w.setTimeScale(0.0003f);
  // Sixty default frames make about one real second, so game time should reach 0.0003. Tiny
  // increments have to add up and not be rounded away. A negative scale, set next, becomes 0, so
  // time cannot run backwards.
  w.runFrames(60);
  EXPECT_NEAR(w.time().time, 0.0003, 1e-6);
  w.setTimeScale(-1);
  EXPECT_EQ(w.timeScale(), 0);
}

namespace {
// Counts two kinds of resume: `woke` is 1 after half a second of game time and 2 on a later frame.
struct Waiter : Component {
  int woke = 0;
  Sequence waitAndWake() {
    co_await wait(0.5f);
    ++woke;
    co_await nextFrame();
    ++woke;
  }
};
}  // namespace

TEST(Time, AHoldStandsGameTimeStillAndLetsItGoOnAsItWas) {
  World w;
  auto* c = w.createObject("o").addComponent<StepCounter>();
  auto* waiter = w.createObject("w").addComponent<Waiter>();
  GameObject& doomed = w.createObject("doomed");
  ObjectRef doomedRef = doomed.ref();
  w.destroy(doomed, 0.5f);
  w.setTimeScale(0.5f);
  // At half speed this gives 0.05 game seconds: two steps, with 0.01 kept for later. The sequence
  // starts after it, so its wait ends at about 0.55, while the destroy, set at time zero, is due
  // at 0.5.
  w.runFrame(0.1f);
  waiter->startSequence(waiter->waitAndWake());
  const int steps = c->steps, frames = c->frames;
  const double gameTime = w.time().time;

  bool held = true;
  // The hold is a condition the world asks, not a switch. The lambda reads the local by reference,
  // so setting `held` to false is enough to end it on the next frame.
  w.setTimeHold([&] { return held; });
  // Without the hold this would be six game seconds at half speed, far past both deadlines, so
  // anything that still counted time would show.
  w.runFrames(120, 0.1f);  // twelve real seconds
  EXPECT_TRUE(w.timeHeld());
  EXPECT_EQ(w.time().time, gameTime);
  EXPECT_EQ(w.time().deltaTime, 0);
  EXPECT_FLOAT_EQ(w.time().unscaledDeltaTime, 0.1f);
  EXPECT_EQ(c->steps, steps) << "no physics step";
  EXPECT_EQ(c->frames, frames + 120) << "the frames themselves still run";
  EXPECT_EQ(waiter->woke, 0) << "no timed sequence resumes";
  EXPECT_NE(doomedRef.get(), nullptr) << "no delayed destroy comes due";
  EXPECT_FLOAT_EQ(w.timeScale(), 0.5f) << "the time scale is left alone";

  held = false;
  w.runFrame(0.1f);
  EXPECT_FALSE(w.timeHeld());
  EXPECT_FLOAT_EQ(w.time().deltaTime, 0.05f) << "on at the speed it had";
  // The kept 0.01 plus this frame's 0.05 makes 0.06, or three steps. Losing the remainder during
  // the hold would give two.
  EXPECT_EQ(c->steps, steps + 3) << "with the 0.01 s kept from before the hold";
  w.runFrames(10, 0.1f);
  EXPECT_EQ(waiter->woke, 2);
  EXPECT_EQ(doomedRef.get(), nullptr);
}

TEST(UiModel, FillAmountIsClampedAndButtonsNeedToBeLive) {
  World w;
  GameObject& canvas = w.createObject("Canvas");
  canvas.addComponent<Canvas>();
  GameObject& b = w.createObject("Button", &canvas);
  auto* image = b.addComponent<Image>();
  image->setFillAmount(1.7f);
  EXPECT_EQ(image->fillAmount(), 1.0f);
  image->setFillAmount(-0.2f);
  EXPECT_EQ(image->fillAmount(), 0.0f);

  auto* button = b.addComponent<Button>();
  int clicks = 0;
  button->onClick.addListener([&] { ++clicks; });
  EXPECT_TRUE(button->click());
  button->interactable = false;
  EXPECT_FALSE(button->click());
  // Made interactable again so that the next refusal can come only from the inactive object. The
  // final count of one shows that refused clicks do not reach the listener.
  button->interactable = true;
  b.setActive(false);
  EXPECT_FALSE(button->click());
  EXPECT_EQ(clicks, 1);
}

TEST(UiModel, RectsFollowAnchorsInsideTheParent) {
  World w;
  GameObject& canvas = w.createObject("Canvas");
  canvas.addComponent<Canvas>();
  GameObject& panel = w.createObject("Panel", &canvas);
  auto* pr = panel.addComponent<RectTransform>();
  // Spread anchors stretch the panel with its parent: half the width and the full height, with
  // nothing added by `sizeDelta`. A width of 640 and a height of 720 therefore mean a canvas of
  // 1280 by 720.
  pr->anchorMin = {0, 0};
  pr->anchorMax = {0.5f, 1};
  pr->sizeDelta = {0, 0};
  GameObject& button = w.createObject("Button", &panel);
  auto* br = button.addComponent<RectTransform>();
  // Equal anchors fix a point, so the size comes from `sizeDelta` alone. Anchor and pivot at (1,
  // 1) put the button's far corner on the panel's at (640, 720), so its origin is 640 - 100 = 540
  // and 720 - 50 = 670.
  br->anchorMin = br->anchorMax = {1, 1};
  br->pivot = {1, 1};
  br->sizeDelta = {100, 50};
  UiRect p = screenRect(panel), r = screenRect(button);
  EXPECT_FLOAT_EQ(p.w, 640);
  EXPECT_FLOAT_EQ(p.h, 720);
  EXPECT_FLOAT_EQ(r.x, 540);
  EXPECT_FLOAT_EQ(r.y, 670);
  EXPECT_TRUE(r.contains(600, 700));
}
