// Orbit cameras, the drag-to-turn showcase and the constant spinners.
#include <gtest/gtest.h>

#include <cmath>

#include "cosmetic/rotate_camera_around.h"
#include "cosmetic/rotate_controller.h"
#include "cosmetic/spinners.h"
#include "platform/components/render_model.h"
#include "platform/input.h"
#include "platform/world.h"

using namespace engine;

namespace {

// Cameras, a turntable showcase and spinners run for a counted number of frames in bare worlds,
// and their positions and rotations are compared with angles worked out by hand. The kind of rate
// matters: the orbit and the spinners turn by degrees per second, while the showcase turns by
// degrees per frame and eases its zoom by frame time. The showcase tests share a fixture that sets
// the turned object away from its pivot, so a turn can be read from its position.
constexpr float kFrame = 1.0f / 60;

Camera& addMainCamera(World& w, Vec3 at, float fov = 60) {
  GameObject& o = w.createObject("Main Camera");
  o.setTag("MainCamera");
  o.transform().setPosition(at);
  Camera* c = o.addComponent<Camera>();
  c->fieldOfView = fov;
  return *c;
}

// Angle of `p` around the world up axis, in degrees.
float yawOf(Vec3 p) { return std::atan2(p.x, p.z) * kRadToDeg; }

}  // namespace

TEST(RotateCameraAround, OrbitsTheMainCameraAroundItsOwnObjectWhenNothingIsSet) {
  World w;
  Camera& cam = addMainCamera(w, {0, 2, 10});
  GameObject& pivot = w.createObject("Turntable");
  pivot.addComponent<RotateCameraAround>();
  w.runFor(1.0);

  Vec3 p = cam.transform().position();
  // yawOf is 0 along +z and grows toward +x. The camera starts at x 0, z 10, so its yaw after one
  // second is the angle it has travelled.
  EXPECT_NEAR(yawOf(p), 10, 0.5f) << "10 degrees per second about the world up axis";
  EXPECT_NEAR(p.y, 2, 1e-3f);
  EXPECT_NEAR(std::hypot(p.x, p.z), 10, 1e-2f);
  // The pivot stands at the origin, so the direction from the camera to it is simply the negated
  // position, downward tilt included.
  EXPECT_TRUE(nearlyEqual(cam.transform().forward(), normalize(Vec3{} - p), 2e-2f)) << "keeps aiming at the pivot";
}

TEST(RotateCameraAround, WithoutAMainCameraDoesNothing) {
  World w;
  GameObject& pivot = w.createObject("Turntable");
  auto* orbit = pivot.addComponent<RotateCameraAround>();
  GameObject& bystander = w.createObject("Prop");
  bystander.transform().setPosition({5, 0, 0});
  w.runFrames(30);
  // The camera stays unset, and the prop shows that no other object is moved in its place.
  EXPECT_FALSE(orbit->cam);
  EXPECT_TRUE(nearlyEqual(bystander.transform().position(), {5, 0, 0}));
}

class Showcase : public ::testing::Test {
 protected:
  Showcase() : cam(addMainCamera(w, {0, 1, -6})) {
    GameObject& pivot = w.createObject("Pivot");
    GameObject& shown = w.createObject("Shown");
    shown.transform().setPosition({0, 0, 3});
    turner = shown.addComponent<RotateController>();
    turner->target = pivot.ref();
    shownObject = &shown;
  }
  float yaw() const { return yawOf(shownObject->transform().position()); }

  // The world must stay declared before cam. Members are built in declaration order, and cam is
  // bound to an object created in this world.
  World w;
  Camera& cam;
  RotateController* turner;
  GameObject* shownObject;
};

TEST_F(Showcase, IdleTurnSettlesAtATenthOfADegreePerFrame) {
  // Five seconds of frames let the turn rate and the zoom ease to their resting values before the
  // single frame is measured.
  w.runFrames(300);
  EXPECT_NEAR(turner->x, 0.1f, 1e-4f);
  float before = yaw();
  w.runFrame();
  EXPECT_NEAR(yaw() - before, 0.1f, 1e-3f) << "the turn is applied per frame, not per second";
  EXPECT_NEAR(cam.fieldOfView, 43, 0.5f) << "idle eases the camera out toward 43";
}

TEST_F(Showcase, ADragClampsTheFieldOfViewAtOnceThenZoomsTowardThirtySeven) {
  w.input().setAxis("Mouse X", 5);  // beyond the range: counts as 2
  w.runFrame();
  // 60 snaps to 45, then eases one frame toward 37.
  EXPECT_NEAR(cam.fieldOfView, 45 + (37 - 45) * kFrame, 1e-4f);
  w.runFrames(600);
  EXPECT_NEAR(cam.fieldOfView, 37, 1e-2f);
  // The axis value of 5 is cut to 2, so 10 degrees is 5 for each unit; the raw value would give
  // 25.
  EXPECT_NEAR(turner->x, 10, 1e-3f) << "a full drag turns 10 degrees per frame";
}

TEST_F(Showcase, AtTimeScaleZeroKeepsTurningAtItsLastRateAndLeavesTheZoom) {
  w.input().setAxis("Mouse X", -1);
  w.runFrames(20);
  float rate = turner->x, fov = cam.fieldOfView;
  // A negative rate shows that the drag took hold, so it cannot be mistaken for the idle turn of
  // 0.1.
  ASSERT_LT(rate, 0);
  w.setTimeScale(0);
  // The drag is released during the pause. If the easing still ran, the rate would begin to drift
  // toward the idle value and the comparison below would fail.
  w.input().setAxis("Mouse X", 0);
  float before = yaw();
  w.runFrames(3);
  EXPECT_FLOAT_EQ(turner->x, rate);
  EXPECT_FLOAT_EQ(cam.fieldOfView, fov);
  EXPECT_NEAR(yaw() - before, 3 * rate, 1e-2f);
}

// Each spinner alone on an object under a parent turned 90 degrees about up,
// so "own axis" and "world axis" differ.
struct SpinCase {
  const char* name;
  // A plain function pointer is enough because the lambdas capture nothing, and their common
  // return type lets different spinner classes share one table.
  Component* (*add)(GameObject&);
  float timeScale;
  Quat expectedLocalAfterOneSecond;
};

TEST(Spinners, TurnAboutTheirAxisAtTheirRateAndStandStillWhenPaused) {
  const SpinCase cases[] = {
      {"Rotator default", [](GameObject& o) -> Component* { return o.addComponent<Rotator>(); }, 1,
       Quat::angleAxis(60, Vec3::right())},
      {"Rotator 0 rpm",
       [](GameObject& o) -> Component* {
         auto* r = o.addComponent<Rotator>();
         r->rotationsPerMinute = 0;
         return r;
       },
       1, Quat::identity()},
      {"Rotator paused", [](GameObject& o) -> Component* { return o.addComponent<Rotator>(); }, 0, Quat::identity()},
      {"rotator", [](GameObject& o) -> Component* { return o.addComponent<rotator>(); }, 1,
       Quat::angleAxis(-10, Vec3::forward())},
      {"rotator paused", [](GameObject& o) -> Component* { return o.addComponent<rotator>(); }, 0, Quat::identity()},
      // World up through a parent that is itself turned about up is still
      // local up, so tilt the parent for GroundRotate instead (below).
      {"GroundRotate paused", [](GameObject& o) -> Component* { return o.addComponent<GroundRotate>(); }, 0,
       Quat::identity()},
  };
  for (const SpinCase& c : cases) {
    World w;
    GameObject& parent = w.createObject("parent");
    parent.transform().setRotation(Quat::euler({0, 90, 0}));
    GameObject& prop = w.createObject("prop", &parent);
    c.add(prop);
    w.setTimeScale(c.timeScale);
    w.runFrames(60);
    // The local rotation is compared, which leaves the parent's 90 degrees out. The default
    // Rotator's 60 degrees in one second are 10 rotations a minute.
    EXPECT_TRUE(nearlyEqual(prop.transform().localRotation(), c.expectedLocalAfterOneSecond, 1e-3f)) << c.name;
  }
}

TEST(Spinners, GroundRotateTurnsAboutWorldUpWhateverItsParent) {
  World w;
  GameObject& parent = w.createObject("tilted");
  parent.transform().setRotation(Quat::euler({90, 0, 0}));
  GameObject& disc = w.createObject("disc", &parent);
  disc.addComponent<GroundRotate>();
  Quat start = disc.transform().rotation();
  w.runFrames(60);
  // Here the turn is multiplied on the left, which makes it about the world's up axis: 5 degrees
  // in one second. The parent's tilt keeps that axis apart from the disc's own up.
  EXPECT_TRUE(nearlyEqual(disc.transform().rotation(), Quat::angleAxis(5, Vec3::up()) * start, 1e-3f));
}
