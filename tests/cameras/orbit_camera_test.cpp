// The orbit camera keeps its distance from its target, turns with "Mouse X",
// swings back behind the body, and moves after the target moved.
#include <gtest/gtest.h>

#include "camera_test_support.h"
#include "platform/base/log.h"
#include "platform/cameras/orbit_camera.h"
#include "platform/input.h"

using namespace engine;

namespace {

// Runs an OrbitCamera through simulated frames, feeding it a "Mouse X" axis or a turned body, and
// checks its yaw and its place around a look point one unit above the animal. OrbitRig fixes the
// distance at 5 and the pitch at 0, so the camera stays level with that point and the expected
// offsets are plain horizontal vectors. Its recenterDelay starts negative to keep the swing back
// out of the other tests; those about recentering set their own. The members are built in
// declaration order, so w must stay first.
struct OrbitRig {
  World w;
  GameObject& camObj = w.createObject("Cam");
  OrbitCamera* cam = camObj.addComponent<OrbitCamera>();
  // Created after the camera, so its update() runs after the camera's would.
  GameObject& animal = w.createObject("Animal");
  test::Walker* walker = animal.addComponent<test::Walker>();

  OrbitRig() {
    cam->distance = 5;
    cam->height = 1;
    cam->pitch = 0;
    cam->recenterDelay = -1;
    cam->setTarget(&animal);
  }
  Vec3 look() const { return animal.transform().position() + Vec3{0, 1, 0}; }
};

TEST(OrbitCamera, SitsBehindItsTargetAfterTheTargetMovedInTheSameFrame) {
  OrbitRig rig;
  rig.walker->velocity = {0, 0, 6};
  for (int i = 0; i < 30; ++i) {
    rig.w.runFrame();
    Vec3 expected = rig.look() - Vec3{0, 0, 5};
    ASSERT_TRUE(nearlyEqual(rig.camObj.transform().position(), expected, 1e-3f)) << "frame " << i;
  }
  EXPECT_TRUE(nearlyEqual(rig.camObj.transform().forward(), Vec3{0, 0, 1}, 1e-3f));
}

TEST(OrbitCamera, MouseXOrbitsAroundTheTarget) {
  OrbitRig rig;
  rig.cam->orbitSpeed = 90;
  rig.w.runFrame();
  rig.w.input().setAxis("Mouse X", 1);
  rig.w.runFor(1.0);  // 90 degrees: the camera ends on the target's -X side, looking along +X
  // 90 degrees a second for one second; the 2 degrees leave room for a frame's step.
  EXPECT_NEAR(rig.cam->yaw(), 90, 2);
  Vec3 offset = rig.camObj.transform().position() - rig.look();
  EXPECT_NEAR(length(offset), 5, 1e-3f);
  EXPECT_NEAR(offset.x, -5, 0.2f);
  EXPECT_TRUE(
      nearlyEqual(normalize(rig.look() - rig.camObj.transform().position()), rig.camObj.transform().forward(), 1e-3f));
}

TEST(OrbitCamera, SwingsBackBehindTheBodyWhenLeftAlone) {
  OrbitRig rig;
  rig.cam->recenterDelay = 0.5f;
  rig.cam->recenterSpeed = 180;
  rig.animal.transform().setRotation(Quat::angleAxis(-90, Vec3::up()));  // faces -X
  rig.w.runFrame();
  rig.w.input().setAxis("Mouse X", 1);
  rig.w.runFor(0.5);
  rig.w.input().setAxis("Mouse X", 0);
  // 0.4 s is still within the 0.5 s delay, so the yaw read next is from before the swing back.
  rig.w.runFor(0.4);
  float turned = rig.cam->yaw();
  // About 2.9 s remain after the delay, enough for 522 degrees at 180 a second, more than any turn
  // needed.
  rig.w.runFor(3);
  EXPECT_NEAR(rig.cam->yaw(), -90, 0.5f) << "after the delay it returns behind the body (was " << turned << ")";
  Vec3 offset = rig.camObj.transform().position() - rig.look();
  EXPECT_NEAR(offset.x, 5, 1e-2f) << "behind a body facing -X is +X";
}

TEST(OrbitCamera, TargetBodyDecidesWhereBehindIs) {
  OrbitRig rig;
  rig.cam->recenterDelay = 0;
  rig.cam->recenterSpeed = 1000;
  GameObject& body = rig.w.createObject("Body");
  body.transform().setRotation(Quat::angleAxis(180, Vec3::up()));
  // The animal itself still faces 0, so a yaw of 180 can only come from this body.
  rig.cam->targetBody = body.ref();
  rig.w.runFor(0.5);
  // A half turn may read as 180 or -180, so the sign is dropped.
  EXPECT_NEAR(std::fabs(rig.cam->yaw()), 180, 0.5f);
}

TEST(OrbitCamera, MissingTargetIsReportedOnceAndSkipped) {
  LogCapture cap;
  OrbitRig rig;
  rig.w.destroy(rig.animal);
  rig.w.runFrames(3);
  Vec3 stay = rig.camObj.transform().position();
  rig.w.runFrames(20);
  // Compared exactly: without a target the camera must not drift at all.
  EXPECT_EQ(rig.camObj.transform().position(), stay);
  EXPECT_EQ(cap.count("OrbitCamera on Cam: no target; skipped"), 1);
}

}  // namespace
