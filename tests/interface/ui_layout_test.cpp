// Interface layout on real windows, draw order and pointer hit-tests.
#include <gtest/gtest.h>

#include "platform/interface/ui_layout.h"
#include "platform/world.h"

namespace engine {
namespace {

// Anchors are fractions of the parent's box. With both anchors on one point, size is the element's
// own width and height; with anchors {0, 0} to {1, 1} it is added to the parent's size, so an
// empty size fills the parent. Later siblings are drawn over earlier ones, so the order of calls
// matters in the tests below.
GameObject& element(World& w, const char* name, GameObject* parent, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot,
                    Vec2 position, Vec2 size) {
  GameObject& o = w.createObject(name, parent);
  auto* r = o.addComponent<RectTransform>();
  r->anchorMin = anchorMin, r->anchorMax = anchorMax, r->pivot = pivot;
  r->anchoredPosition = position, r->sizeDelta = size;
  return o;
}

// A root object, so its rectangle is the whole canvas size handed to the layout.
GameObject& canvas(World& w, const char* name, int sortOrder = 0) {
  GameObject& o = w.createObject(name);
  o.addComponent<Canvas>()->sortOrder = sortOrder;
  o.addComponent<RectTransform>();
  return o;
}

// The colour's alpha matters to hit-tests as well as to looks: the menu below relies on a clear
// image letting the pointer through. The reference returned lets a caller switch the image off.
Image& image(GameObject& o, Color c = {1, 1, 1, 1}) {
  Image* i = o.addComponent<Image>();
  i->color = c;
  return *i;
}

struct ScalerCase {
  float width, height;
  float scale;
  Vec2 canvas;
};

// The scale is the geometric mean of the two ratios to 1280 x 720. For 2560 x 720 that is sqrt(2 x
// 1) = 1.41421, and the canvas is the window divided by it: 1810.19 x 509.12.
TEST(UiScaler, MatchesWidthAndHeightHalfwayAndFillsTheWindow) {
  const ScalerCase cases[] = {
      {1280, 720, 1, {1280, 720}},
      {1920, 1080, 1.5f, {1280, 720}},
      {640, 360, 0.5f, {1280, 720}},
      {2560, 720, 1.41421f, {1810.19f, 509.12f}},  // ultra-wide: canvas grows sideways
      {1280, 1440, 1.41421f, {905.1f, 1018.2f}},
  };
  for (const ScalerCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
    UiScaler s = UiScaler::forWindow(c.width, c.height);
    EXPECT_NEAR(s.scale, c.scale, 1e-3);
    EXPECT_NEAR(s.canvasSize.x, c.canvas.x, 0.5);
    EXPECT_NEAR(s.canvasSize.y, c.canvas.y, 0.5);
    // The canvas covers the window exactly, corner to corner.
    Vec2 topRight = s.toPixels(Vec2{s.canvasSize.x, s.canvasSize.y});
    EXPECT_NEAR(topRight.x, c.width, 0.01);
    // The canvas counts y upwards and window pixels count it downwards, so the canvas's top edge
    // is pixel row 0.
    EXPECT_NEAR(topRight.y, 0, 0.01);
    Vec2 back = s.toReference(s.toPixels(Vec2{100, 200}));
    EXPECT_NEAR(back.x, 100, 1e-3);
    EXPECT_NEAR(back.y, 200, 1e-3);
  }
}

// Two separate calls must agree: layoutRect, which takes a canvas size, and screenRect, which
// takes none. The objects are nested, so an error in a parent's rectangle shows in its children
// too.
TEST(UiLayout, EqualsTheModelsScreenRectAtTheReferenceSize) {
  World w;
  GameObject& c = canvas(w, "Canvas");
  GameObject& panel = element(w, "Panel", &c, {0.1f, 0.2f}, {0.9f, 0.8f}, {0.5f, 0.5f}, {10, -5}, {-20, 30});
  GameObject& corner = element(w, "Corner", &panel, {1, 1}, {1, 1}, {1, 1}, {-8, -8}, {120, 40});
  GameObject& stretch = element(w, "Stretch", &corner, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-10, -10});
  // An object without a RectTransform must also get the same answer from both.
  GameObject& plain = w.createObject("NoRect", &stretch);
  for (GameObject* o : {&c, &panel, &corner, &stretch, &plain}) {
    SCOPED_TRACE(o->name());
    UiRect a = layoutRect(*o, {kUiReferenceWidth, kUiReferenceHeight}), b = screenRect(*o);
    EXPECT_FLOAT_EQ(a.x, b.x);
    EXPECT_FLOAT_EQ(a.y, b.y);
    EXPECT_FLOAT_EQ(a.w, b.w);
    EXPECT_FLOAT_EQ(a.h, b.h);
  }
}

TEST(UiLayout, CornerAnchorsFollowTheCornersOfAWiderCanvas) {
  World w;
  GameObject& c = canvas(w, "Canvas");
  GameObject& pause = element(w, "Pause", &c, {1, 1}, {1, 1}, {1, 1}, {-20, -20}, {90, 90});
  UiScaler s = UiScaler::forWindow(2560, 720);
  UiRect r = layoutRect(pause, s.canvasSize);
  UiRect px = s.toPixels(r);
  // The margin scales with the window: 20 units x 1.41421 is 28.28 pixels, which puts the right
  // edge at about 2531.7.
  EXPECT_NEAR(px.x + px.w, 2560 - 20 * s.scale, 0.01);
  EXPECT_NEAR(px.y, 20 * s.scale, 0.01);
  EXPECT_NEAR(px.w, 90 * s.scale, 0.01);  // uniform scale: squares stay square
  EXPECT_NEAR(px.h, 90 * s.scale, 0.01);
}

TEST(UiDrawList, CanvasesBySortOrderThenHierarchyVisibleOnly) {
  World w;
  // Created before Bottom but sorted after it, so creation order alone would fail the test.
  GameObject& top = canvas(w, "Top", 5);
  GameObject& bottom = canvas(w, "Bottom", -1);
  // The highest sort order: if the disabled canvas were collected, its image would end the list.
  GameObject& off = canvas(w, "Off", 9);
  off.getComponent<Canvas>()->setEnabled(false);
  image(element(w, "TopImage", &top, {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {}));
  GameObject& parent = element(w, "Parent", &bottom, {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
  image(parent);
  image(element(w, "Child", &parent, {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {}));
  GameObject& hidden = element(w, "Inactive", &parent, {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
  image(hidden);
  hidden.setActive(false);
  image(element(w, "OffImage", &off, {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {}));
  GameObject& muted = element(w, "DisabledImage", &top, {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
  image(muted).setEnabled(false);

  // Comparing the whole list checks the order and the absence of the three hidden images at once.
  std::vector<std::string> order;
  for (const UiElement& e : collectUi(w, {1280, 720})) order.push_back(e.object->name());
  EXPECT_EQ(order, (std::vector<std::string>{"Parent", "Child", "TopImage"}));
}

/// A menu with a panel over part of it, for the hit-test table.
struct Menu {
  // The button pointers lead into this world, so they hold only as long as the Menu does.
  World w;
  Button* play;
  Button* locked;
  Button* behindPanel;
  Button* onPanel;

  Menu() {
    GameObject& c = canvas(w, "Canvas");
    // Anchors and pivot at zero make pos the lower left corner, measured from the parent's: Play
    // spans x 100 to 300 and y 100 to 180.
    auto button = [&](const char* name, GameObject* parent, Vec2 pos, Vec2 size) {
      GameObject& o = element(w, name, parent, {0, 0}, {0, 0}, {0, 0}, pos, size);
      image(o);
      return o.addComponent<Button>();
    };
    play = button("Play", &c, {100, 100}, {200, 80});
    GameObject& label = element(w, "Label", &play->gameObject(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
    label.addComponent<Text>()->text = "Play";
    button("Under", &c, {400, 100}, {200, 80});
    locked = button("Locked", &c, {400, 100}, {200, 80});  // drawn over "Under"
    // If the hit-test skipped disabled buttons, the press would reach "Under" and the result would
    // not be null.
    locked->interactable = false;
    behindPanel = button("Behind", &c, {700, 100}, {200, 80});
    GameObject& panel = element(w, "Panel", &c, {0, 0}, {0, 0}, {0, 0}, {650, 50}, {400, 400});
    image(panel, {0, 0, 0, 0.8f});
    // Placed from the panel's corner at (650, 50), so it spans (950, 350) to (1030, 430).
    onPanel = button("OnPanel", &panel, {300, 300}, {80, 80});
    GameObject& ghost = element(w, "Ghost", &c, {0, 0}, {0, 0}, {0, 0}, {80, 80}, {250, 120});
    image(ghost, {1, 1, 1, 0});  // fully transparent: lets the pointer through
    GameObject& caption = element(w, "Caption", &c, {0, 0}, {0, 0}, {0, 0}, {90, 90}, {230, 100});
    caption.addComponent<Text>()->text = "a caption over Play";
  }
};

TEST(UiHitTest, TopmostElementDecides) {
  Menu m;
  struct Case {
    const char* what;
    Vec2 point;
    // Null both where nothing lies and where something other than a usable button takes the press.
    Button* expected;
  };
  const Case cases[] = {
      {"on the button's label, through a caption and a clear image", {200, 140}, m.play},
      {"a disabled button takes the press from the one under it", {500, 140}, nullptr},
      {"a panel covers the button behind it", {750, 140}, nullptr},
      {"a button on the panel", {990, 390}, m.onPanel},
      {"nothing there", {20, 700}, nullptr},
  };
  // Laid out at the reference size, so the points are canvas units with y upwards.
  std::vector<UiElement> list = collectUi(m.w, {1280, 720});
  for (const Case& c : cases) EXPECT_EQ(buttonAt(list, c.point), c.expected) << c.what;
}

TEST(UiHitTest, HiddenCanvasAndInactiveButtonsAreNotHit) {
  Menu m;
  m.play->gameObject().setActive(false);
  EXPECT_EQ(buttonAt(collectUi(m.w, {1280, 720}), {200, 140}), nullptr);
  // Shown again so that the second check depends on the canvas alone.
  m.play->gameObject().setActive(true);
  m.w.findByPath("Canvas")->getComponent<Canvas>()->setEnabled(false);
  EXPECT_EQ(buttonAt(collectUi(m.w, {1280, 720}), {200, 140}), nullptr);
}

TEST(ButtonTint, LooksDarkenInOrderAndDisabledFades) {
  // Alpha is left out of the sum; the disabled look is judged by its alpha instead.
  auto lum = [](ButtonLook l) {
    Color c = buttonTint(l);
    return c.r + c.g + c.b;
  };
  EXPECT_GT(lum(ButtonLook::Normal), lum(ButtonLook::Hovered));
  EXPECT_GT(lum(ButtonLook::Hovered), lum(ButtonLook::Pressed));
  EXPECT_LT(buttonTint(ButtonLook::Disabled).a, 1);
  EXPECT_EQ(buttonTint(ButtonLook::Normal).a, 1);
}

}  // namespace
}  // namespace engine
