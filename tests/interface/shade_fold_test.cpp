// Shades folded down draw the same picture: blending every element in order
// over a pixel gives the colour that the merged shades and the recoloured
// elements give, with one full-screen blend per stretch between pictures.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/interface/shade_fold.h"
#include "platform/world.h"

namespace engine {
namespace {

/// One element of a stack over the centre pixel.
struct Layer {
  Color color;
  bool fullScreen;
  bool picture = false;  // keeps its colours
  bool button = false;
};

struct FoldCase {
  const char* what;
  std::vector<Layer> stack;
  int fullScreenBlends;  // merged shades drawn plus shades drawn in place
};

Color blend(Color src, Color dst) {
  const float a = src.a;
  return {src.r * a + dst.r * (1 - a), src.g * a + dst.g * (1 - a), src.b * a + dst.b * (1 - a), 1};
}

TEST(ShadeFold, MergedShadesAndRecolouredElementsGiveTheSamePicture) {
  const Color dim{0, 0, 0, 0.6f}, veil{0.02f, 0.05f, 0.1f, 0.6f}, glow{1, 0.9f, 0.5f, 0.3f};
  const Color panel{0.2f, 0.65f, 0.3f, 1}, box{0.08f, 0.1f, 0.16f, 0.92f}, band{0, 0, 0, 0.55f};
  const FoldCase cases[] = {
      {"a dialog's dim over a loading veil over a menu",
       {{panel, false}, {veil, true}, {band, false}, {dim, true}, {box, false}},
       1},
      {"a light shade over dark ones", {{dim, true}, {panel, false}, {glow, true}, {veil, true}}, 1},
      {"a picture between two shades keeps the upper one above it",
       {{veil, true}, {panel, false, true}, {dim, true}, {box, false}},
       2},
      {"a see-through full-screen button is no shade", {{panel, false}, {dim, true, false, true}, {veil, true}}, 2},
      {"no shade", {{panel, false}, {box, false}}, 0},
  };
  const Vec2 size{kUiReferenceWidth, kUiReferenceHeight};
  const Color world{0.55f, 0.75f, 0.95f, 1};
  for (const FoldCase& c : cases) {
    SCOPED_TRACE(c.what);
    World w;
    GameObject& canvas = w.createObject("Canvas");
    canvas.addComponent<Canvas>();
    canvas.addComponent<RectTransform>();
    for (size_t i = 0; i < c.stack.size(); ++i) {
      const Layer& layer = c.stack[i];
      GameObject& o = w.createObject("Layer" + std::to_string(i), &canvas);
      auto* r = o.addComponent<RectTransform>();
      if (layer.fullScreen)
        r->anchorMin = {0, 0}, r->anchorMax = {1, 1};
      else
        r->sizeDelta = {300, 200};
      o.addComponent<Image>()->color = layer.color;
      if (layer.button) o.addComponent<Button>();
    }
    const std::vector<UiElement> elements = collectUi(w, size);
    ASSERT_EQ(elements.size(), c.stack.size());
    std::vector<bool> fixedColour;
    for (const Layer& layer : c.stack) fixedColour.push_back(layer.picture);
    const ShadeFold fold = foldShades(elements, 0, size, fixedColour);

    Color inOrder = world, folded = world;
    int blends = 0;
    for (size_t i = 0; i < c.stack.size(); ++i) {
      inOrder = blend(c.stack[i].color, inOrder);
      if (!fold.before[i].none()) folded = blend(fold.before[i].asLayer(), folded), ++blends;
      if (!fold.folded[i]) {
        EXPECT_TRUE(!fixedColour[i] || fold.tint[i].none()) << "a picture recoloured";
        folded = blend(fold.tint[i].apply(c.stack[i].color), folded);
        if (c.stack[i].fullScreen) ++blends;
      }
    }
    EXPECT_NEAR(folded.r, inOrder.r, 1e-5f);
    EXPECT_NEAR(folded.g, inOrder.g, 1e-5f);
    EXPECT_NEAR(folded.b, inOrder.b, 1e-5f);
    EXPECT_EQ(blends, c.fullScreenBlends);
    // Over the scene, a merged shade drawn into its colours gives the same.
    if (!fold.before[0].none()) {
      Color shaded = fold.before[0].apply(world);
      Color layered = blend(fold.before[0].asLayer(), world);
      EXPECT_NEAR(shaded.r, layered.r, 1e-5f);
      EXPECT_NEAR(shaded.b, layered.b, 1e-5f);
    }
  }
}

}  // namespace
}  // namespace engine
