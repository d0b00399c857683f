// The on-screen stick and buttons: placement from the scene and finger tracking.
#include <gtest/gtest.h>

#include "platform/controls/touch_controls.h"
#include "platform/world.h"

namespace engine {
namespace {

constexpr Vec2 kCanvas{1280, 720};

GameObject& uiObject(World& w, const char* name, GameObject* parent, Vec2 position, Vec2 size) {
  GameObject& o = w.createObject(name, parent);
  auto* r = o.addComponent<RectTransform>();
  r->anchorMin = r->anchorMax = r->pivot = {0, 0};
  r->anchoredPosition = position;
  r->sizeDelta = size;
  return o;
}

TEST(TouchLayout, OnlyLevelScenesShowControls) {
  World w;
  EXPECT_FALSE(touchLayout(w, kCanvas).stickShown);
  w.createObject("Hero").setTag("Player");
  TouchLayout t = touchLayout(w, kCanvas);
  EXPECT_TRUE(t.stickShown && t.attackShown && t.jumpShown);
  EXPECT_FALSE(t.stickFromScene || t.attackFromScene);
  EXPECT_LT(t.stickCentre.x, kCanvas.x / 2);  // stick on the left
  EXPECT_GT(t.attack.x, kCanvas.x / 2);       // attack on the right
  EXPECT_LT(t.stickCentre.y, kCanvas.y / 2);  // both low, under the thumbs
}

TEST(TouchLayout, SceneObjectsPlaceAndHideTheControls) {
  World w;
  w.createObject("Hero").setTag("Player");
  GameObject& canvas = w.createObject("Canvas");
  canvas.addComponent<Canvas>();
  GameObject& stick = uiObject(w, "Joystick", &canvas, {60, 60}, {220, 220});
  GameObject& attack = uiObject(w, "AttackBtn", &canvas, {1000, 60}, {160, 160});
  TouchLayout t = touchLayout(w, kCanvas);
  EXPECT_EQ(t.stickCentre, (Vec2{170, 170}));
  EXPECT_EQ(t.stickRadius, 110);
  EXPECT_EQ(t.attack.x, 1000);
  EXPECT_TRUE(t.stickFromScene && t.attackFromScene);

  stick.setActive(false);   // hidden while eating
  attack.setActive(false);  // not offered in this level
  t = touchLayout(w, kCanvas);
  EXPECT_FALSE(t.stickShown);
  EXPECT_FALSE(t.attackShown);
}

TEST(StickDeflection, IsTheOffsetOverTheRadiusAtMostOne) {
  TouchLayout t;
  t.stickCentre = {200, 200};
  t.stickRadius = 100;
  struct Case {
    Vec2 finger, expected;
  };
  const Case cases[] = {
      {{200, 200}, {0, 0}}, {{250, 200}, {0.5f, 0}}, {{200, 100}, {0, -1}}, {{500, 600}, {0.6f, 0.8f}}};
  for (const Case& c : cases) {
    Vec2 d = stickDeflection(t, c.finger);
    EXPECT_NEAR(d.x, c.expected.x, 1e-5);
    EXPECT_NEAR(d.y, c.expected.y, 1e-5);
  }
}

TEST(TouchControls, AFingerKeepsTheControlItLandedOn) {
  TouchLayout t;
  t.stickCentre = {200, 200};
  t.stickRadius = 100;
  t.attack = {1000, 100, 150, 150};
  t.stickShown = t.attackShown = true;
  TouchControls c;
  EXPECT_TRUE(c.fingerDown(1, {220, 200}, t));
  EXPECT_TRUE(c.fingerDown(2, {1050, 150}, t));
  EXPECT_FALSE(c.fingerDown(3, {640, 600}, t));  // left to the interface
  EXPECT_TRUE(c.holds(1) && c.holds(2) && !c.holds(3));
  EXPECT_TRUE(c.attackHeld());
  c.fingerMoved(1, {900, 200}, t);  // dragged far right: full deflection, still the stick's
  EXPECT_NEAR(c.stick().x, 1, 1e-5);
  c.fingerMoved(2, {200, 200}, t);  // the attack finger wandering does not steer
  EXPECT_NEAR(c.stick().x, 1, 1e-5);
  c.fingerUp(1);
  EXPECT_EQ(c.stick(), (Vec2{0, 0}));
  c.fingerUp(2);
  EXPECT_FALSE(c.attackHeld());

  t.attackShown = false;
  EXPECT_FALSE(c.fingerDown(4, {1050, 150}, t));  // a hidden button takes nothing
}

TEST(TouchControls, ATapWithinOneFrameIsFedOnce) {
  TouchLayout t;
  t.attack = {1000, 100, 150, 150};
  t.attackShown = true;
  TouchControls c;
  EXPECT_TRUE(c.fingerDown(1, {1050, 150}, t));
  c.fingerUp(1);  // lifted before the frame was fed
  EXPECT_FALSE(c.attackHeld());
  EXPECT_TRUE(c.attackHeldOrTapped());
  c.clearTaps();
  EXPECT_FALSE(c.attackHeldOrTapped());
}

}  // namespace
}  // namespace engine
