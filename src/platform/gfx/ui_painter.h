#pragma once
// UiPainter: draws the interface model into an ImGui draw list.
//
//   Image    flat colour (sprite colour x image colour), the sprite's vector
//            shape (sprite_shapes.h), or the sprite's PNG;
//            filled images draw only their fill polygon (ui_fill.h); a
//            sprite's label is written over it
//   Text     font size in reference pixels, colour, alignment; wrapped inside
//            its rectangle, centred vertically, shrunk when it does not fit;
//            simple rich-text tags (<b>, <i>, <color=..>, <size=..>) dropped
//   Button   its image in the common button skin, tinted by its look
//            (normal, hovered, pressed, disabled); the texts of a disabled
//            button are dimmed
//   Minimap  a disc with the markers and an arrow for the followed object
#include <optional>
#include <string_view>
#include <vector>

#include "platform/interface/minimap_view.h"
#include "platform/interface/shade_fold.h"
#include "platform/interface/ui_layout.h"

struct ImDrawList;

namespace engine {
class World;
class ResourceStore;
}  // namespace engine

namespace engine::gfx {

class ImGuiLayer;
class TextureCache;

/// The pointer over the interface, in reference units.
struct PointerState {
  Vec2 position{};
  bool present = false;
  bool down = false;
};

class UiPainter {
 public:
  UiPainter(ImGuiLayer& imgui, TextureCache& textures) : imgui_(imgui), textures_(textures) {}

  /// Draws every visible canvas of `world` with its minimaps; `pressed` is
  /// the button the pointer went down on, if any. `sceneShaded`: the scene
  /// under it was drawn with shadeOverScene() in its colours.
  void drawInterface(World& world, const UiScaler& scaler, const PointerState& pointer, const Button* pressed,
                     ImDrawList* list, bool sceneShaded = false);
  /// The shades (shade_fold.h) that lie straight over the 3D scene, nothing
  /// of the interface under them: none when there are none.
  ShadeTint shadeOverScene(World& world, const UiScaler& scaler) const;

  /// Writes `text` inside `rect` (reference units); `fontSize` in reference pixels.
  /// A best fit shrinks the text to its box, to `leastSize` (reference units) at most.
  void text(ImDrawList* list, const UiScaler& scaler, const UiRect& rect, std::string_view text, float fontSize,
            Color color, int alignment, bool bold = false, float leastSize = 0);
  /// Fills `rect` (reference units) with a colour, optionally rounded (reference units).
  void box(ImDrawList* list, const UiScaler& scaler, const UiRect& rect, Color color, float rounding = 0);

 private:
  /// The interface as drawn: its elements and maps, the cover they start at, the folded shades.
  struct Layout {
    std::vector<UiElement> elements;
    std::vector<MinimapView> maps;
    std::optional<size_t> cover;
    size_t first;
    ShadeFold fold;
  };
  Layout layOut(World& world, const UiScaler& scaler) const;
  void drawImage(World& world, const UiScaler& scaler, const UiElement& e, Color tint, ImDrawList* list);
  void drawMinimap(const UiScaler& scaler, const MinimapView& view, const ResourceStore& store, ImDrawList* list);

  ImGuiLayer& imgui_;
  TextureCache& textures_;
};

/// Colour as ImGui's packed 32-bit form.
unsigned packColor(Color c);

}  // namespace engine::gfx
