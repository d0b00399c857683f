// The follow camera keeps its offset in the target's heading and eases in.
#include <gtest/gtest.h>

#include "camera_test_support.h"
#include "platform/base/log.h"
#include "platform/cameras/follow_camera.h"

using namespace engine;

namespace {

// Runs whole frames of a World and compares the FollowCamera's transform with a place worked out
// from its target. The first test switches both smoothings off and wants an exact match each
// frame, the second measures how the gap shrinks with smoothing on, and the last counts log lines
// when no target was given. Each test builds its own World, so nothing carries over.
TEST(FollowCamera, KeepsItsOffsetInTheTargetsHeading) {
  World w;
  GameObject& camObj = w.createObject("MyCam");
  auto* cam = camObj.addComponent<FollowCamera>();
  cam->smoothing = 0;
  cam->turnSmoothing = 0;  // the view's heading at once too (a slow turn stays under maxTurnSpeed)
  cam->offset = {0, 3, -6};
  GameObject& hero = w.createObject("Hero");
  auto* walker = hero.addComponent<test::Walker>();
  walker->velocity = {2, 0, 0};
  walker->turnDegreesPerSecond = 45;
  cam->setTarget(&hero);
  for (int i = 0; i < 60; ++i) {
    w.runFrame();
    const Transform& t = hero.transform();
    Vec3 expected = t.position() + t.rotation() * Vec3{0, 3, -6};
    // The expected place uses the hero's pose after the frame, so a camera placed before the
    // walker's move would trail by a step.
    ASSERT_TRUE(nearlyEqual(camObj.transform().position(), expected, 1e-3f)) << "frame " << i;
  }
  Vec3 toHero = hero.transform().position() + Vec3{0, 1, 0} - camObj.transform().position();
  EXPECT_TRUE(nearlyEqual(camObj.transform().forward(), normalize(toHero), 1e-3f));
}

TEST(FollowCamera, SmoothingClosesInOverTime) {
  World w;
  GameObject& camObj = w.createObject("MyCam");
  auto* cam = camObj.addComponent<FollowCamera>();
  cam->smoothing = 4;
  cam->worldOffset = true;
  cam->offset = {0, 0, -4};
  GameObject& hero = w.createObject("Hero");
  cam->setTarget(&hero);
  w.runFrame();  // the first placement is at once
  hero.transform().setPosition({10, 0, 0});
  w.runFrame();
  // The camera stood at {0, 0, -4} and now wants {10, 0, -4}, so the gap starts at 10 and over 5
  // means less than half was closed.
  float firstGap = distance(camObj.transform().position(), Vec3{10, 0, -4});
  EXPECT_GT(firstGap, 5) << "one frame closes only part of the way";
  w.runFor(3);
  EXPECT_LT(distance(camObj.transform().position(), Vec3{10, 0, -4}), 0.01f);
}

TEST(FollowCamera, NoTargetIsReportedOnce) {
  LogCapture cap;
  World w;
  GameObject& rig = w.createObject("Rig");
  w.createObject("MyCam", &rig).addComponent<FollowCamera>();
  w.runFrames(10);
  EXPECT_EQ(cap.count("FollowCamera on Rig/MyCam: no target; skipped"), 1);
}

}  // namespace
