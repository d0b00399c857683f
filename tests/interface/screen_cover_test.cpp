// An opaque full-screen panel hides the world and everything drawn before
// it; anything less (translucent, a picture, part of the screen, partly
// filled) hides nothing.
#include <gtest/gtest.h>

#include "platform/interface/screen_cover.h"
#include "platform/world.h"

namespace engine {
namespace {

struct CoverCase {
  const char* what;
  Vec2 anchorMin, anchorMax;
  float alpha;
  bool sprite, halfFilled;
  bool covers;
};

TEST(ScreenCover, OnlyAnOpaquePlainPanelOverTheWholeCanvasHidesTheWorld) {
  const CoverCase cases[] = {
      {"opaque full-screen panel", {0, 0}, {1, 1}, 1, false, false, true},
      {"translucent dimmer", {0, 0}, {1, 1}, 0.6f, false, false, false},
      {"full-screen picture (may have holes)", {0, 0}, {1, 1}, 1, true, false, false},
      {"panel over most of the screen", {0.05f, 0}, {1, 1}, 1, false, false, false},
      {"half-filled bar", {0, 0}, {1, 1}, 1, false, true, false},
  };
  for (const CoverCase& c : cases) {
    SCOPED_TRACE(c.what);
    World w;
    GameObject& canvas = w.createObject("Canvas");
    canvas.addComponent<Canvas>();
    canvas.addComponent<RectTransform>();
    GameObject& button = w.createObject("Button", &canvas);
    button.addComponent<RectTransform>()->sizeDelta = {200, 80};
    button.addComponent<Image>();
    GameObject& panel = w.createObject("Panel", &canvas);
    auto* r = panel.addComponent<RectTransform>();
    r->anchorMin = c.anchorMin, r->anchorMax = c.anchorMax;
    auto* image = panel.addComponent<Image>();
    image->color = {0, 0, 0, c.alpha};
    if (c.sprite) image->sprite.name = "backdrop";
    if (c.halfFilled) image->filled = true, image->setFillAmount(0.5f);
    Vec2 size{kUiReferenceWidth, kUiReferenceHeight};
    std::vector<UiElement> elements = collectUi(w, size);
    ASSERT_EQ(elements.size(), 2u);
    EXPECT_EQ(interfaceCoversScreen(elements, size), c.covers);
    // The button under the panel is drawn only when the panel lets it show.
    EXPECT_EQ(topmostCover(elements, size), c.covers ? std::optional<size_t>(1) : std::nullopt);
  }
}

}  // namespace
}  // namespace engine
