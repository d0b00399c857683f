// Loading bars, self-removing panels, motion effects and the mirror.
#include <gtest/gtest.h>

#include "cosmetic/enable_disable_mirror.h"
#include "cosmetic/loadbar.h"
#include "cosmetic/loading_panels.h"
#include "cosmetic/somobile_fx.h"
#include "platform/components/clip_animation.h"
#include "platform/components/ui.h"
#include "platform/world.h"

using namespace engine;

// Small worlds built in code each hold a cosmetic component or two, which are advanced by frames
// or by seconds and then judged by what they did to their objects. The bar is the one that goes by
// frames; the panels, movers and fly-out go by time, so their tests depend on the time scale or on
// the seconds run. Objects that remove themselves are watched through an ObjectRef, which turns
// false once its object is gone.
TEST(Loadbar, FillsAStepPerFrameAndStaysFull) {
  World w;
  GameObject& bar = w.createObject("Bar");
  Image* image = bar.addComponent<Image>();
  image->setFillAmount(0.5f);
  bar.addComponent<loadbar>()->lb = image;

  // Ten frames add 0.09 further down, which is 0.009 a frame. From 0.5, 55 frames reach 0.995 and
  // the 56th would reach 1.004, so the fill stops at 1.
  w.runFrames(55);
  EXPECT_LT(image->fillAmount(), 1.0f);
  w.runFrame();
  EXPECT_FLOAT_EQ(image->fillAmount(), 1.0f) << "half full is full after 56 frames";
  w.runFrames(10);
  EXPECT_FLOAT_EQ(image->fillAmount(), 1.0f);

  // The step counts frames, not time: slow frames fill just as much.
  image->setFillAmount(0);
  w.runFrames(10, 0.5f);
  EXPECT_NEAR(image->fillAmount(), 0.09f, 1e-5f);
}

TEST(LoadingPanels, RemoveThemselvesAfterSevenSecondsAndOnlyOneUnpauses) {
  struct Case {
    const char* name;
    bool unpauses;
  };
  for (Case c : {Case{"loadingPanel", true}, Case{"loadingPnl", false}}) {
    World w;
    // The unpausing panel starts in a stopped game and must bring the scale to 1. The other starts
    // at 0.5, a value that would show up any change it made.
    w.setTimeScale(c.unpauses ? 0 : 0.5f);
    GameObject& panel = w.createObject("Panel");
    if (c.unpauses)
      panel.addComponent<loadingPanel>();
    else
      panel.addComponent<loadingPnl>();
    ObjectRef ref = panel.ref();
    w.runFrame();
    EXPECT_FLOAT_EQ(w.timeScale(), c.unpauses ? 1.0f : 0.5f) << c.name;
    w.runFor(6.9);
    EXPECT_TRUE(ref) << c.name << " stays up for 7 game seconds";
    w.runFor(0.2);
    EXPECT_FALSE(ref) << c.name;
  }
}

TEST(MotionEffects, MoveAndTurnAlongTheirOwnAxesAndStandStillWhenPaused) {
  for (float scale : {1.0f, 0.0f}) {
    World w;
    w.setTimeScale(scale);
    GameObject& mover = w.createObject("mover");
    mover.transform().setRotation(Quat::euler({0, 90, 0}));  // own forward is world +x
    mover.addComponent<SOmobileFX_MoveBy>()->moveby = {0, 0, 2};
    GameObject& spinner = w.createObject("spinner");
    spinner.transform().setRotation(Quat::euler({0, 90, 0}));
    spinner.addComponent<SOmobileFX_Rotate>()->rotation = {30, 0, 0};
    w.runFrames(60);
    EXPECT_TRUE(nearlyEqual(mover.transform().position(), Vec3{2, 0, 0} * scale, 1e-3f)) << scale;
    // The turn is multiplied on the right, so it is about the spinner's own right axis after its
    // 90 degree yaw. On the left it would be about the world's.
    EXPECT_TRUE(nearlyEqual(spinner.transform().rotation(),
                            Quat::euler({0, 90, 0}) * Quat::angleAxis(30 * scale, Vec3::right()), 1e-3f))
        << scale;
  }
}

TEST(MotionEffects, BaseCachesItsOwnTransformAndRenderer) {
  World w;
  GameObject& plain = w.createObject("plain");
  auto* a = plain.addComponent<SOmobileFX_MoveBy>();
  EXPECT_EQ(a->singleTransform(), &plain.transform());
  EXPECT_EQ(a->singleRenderer(), nullptr);

  GameObject& drawn = w.createObject("drawn");
  auto* mesh = drawn.addComponent<MeshRenderer>();
  auto* b = drawn.addComponent<SOmobileFX_Rotate>();
  EXPECT_EQ(b->singleRenderer(), mesh);

  // A replaced transform that goes away reads as none; the effect then idles.
  GameObject& other = w.createObject("other");
  a->moveby = {1, 0, 0};
  a->setSingleTransform(&other.transform());
  w.destroyImmediate(other);
  EXPECT_EQ(a->singleTransform(), nullptr);
  w.runFrames(2);
  // The effect must not fall back to its own object: at 1 unit a second, two frames would have
  // moved it by about 0.03.
  EXPECT_TRUE(nearlyEqual(plain.transform().position(), {}));
}

TEST(MotionEffects, FlyOutEndPlaysTheClipAndRemovesItsObjectTwoSecondsLater) {
  World w;
  GameObject& stars = w.createObject("Stars");
  auto* clip = stars.addComponent<Animation>();
  clip->clip = "burst";
  GameObject& panel = w.createObject("FlyOut");
  auto* fly = panel.addComponent<SOMobileFXFlyOutGUI>();
  fly->animatedObject = stars.ref();
  ObjectRef ref = panel.ref();

  fly->FlyOutEnded();
  EXPECT_EQ(clip->lastPlayed(), "burst");
  EXPECT_TRUE(clip->isPlaying());
  // 1.9 and then 2.1 seconds bracket the two-second delay from both sides.
  w.runFor(1.9);
  EXPECT_TRUE(ref);
  w.runFor(0.2);
  EXPECT_FALSE(ref);
  EXPECT_TRUE(stars.activeSelf()) << "only the fly-out itself goes";
}

TEST(EnableDisableMirror, CharactersFollowTheComponentAndItsObject) {
  World w;
  GameObject& group = w.createObject("Characters");
  GameObject& panel = w.createObject("Panel");
  // The panel is inactive before the mirror is added, so the first activation below is what
  // enables the component.
  panel.setActive(false);
  auto* mirror = panel.addComponent<EnableDisableMirror>();
  mirror->Characters = group.ref();

  panel.setActive(true);
  EXPECT_TRUE(group.activeSelf());
  panel.setActive(false);
  EXPECT_FALSE(group.activeSelf()) << "hiding the panel hides the characters";
  panel.setActive(true);
  EXPECT_TRUE(group.activeSelf());
  mirror->setEnabled(false);
  EXPECT_FALSE(group.activeSelf());
  // Enabling the mirror again shows the characters. Without this they would already be hidden, and
  // the check after the removal would prove nothing.
  mirror->setEnabled(true);
  w.destroyImmediate(panel);
  EXPECT_FALSE(group.activeSelf()) << "removal counts as disabling";
}
