/*
 * Turns the interface elements of a world into ImGui draw commands, working in reference units and
 * converting to window pixels late. layOut() gathers elements and maps, finds the topmost cover
 * and folds the shades; shadeOverScene() and drawInterface() both start from it, so the tint given
 * to the scene and the shade skipped here agree while world and scaler stay the same between the
 * calls. drawInterface() then walks the elements back to front, adding shade, image, text and map
 * for each, and recolours the new vertices last.
 */
#include "platform/gfx/ui_painter.h"

#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <string>
#include <vector>

#include "platform/gfx/gl.h"
#include "platform/gfx/imgui_layer.h"
#include "platform/gfx/sprite_shapes.h"
#include "platform/gfx/texture_cache.h"
#include "platform/interface/screen_cover.h"
#include "platform/interface/shade_fold.h"
#include "platform/interface/ui_fill.h"
#include "platform/resources.h"
#include "platform/world.h"

namespace engine::gfx {

namespace {

// The forms ending in '=' stop there because a value follows, up to the '>'.
constexpr std::string_view kTagPrefixes[] = {"<b>", "</b>", "<i>", "</i>", "<color=", "</color>", "<size=", "</size>"};

/// `text` without the rich-text tags the interface does not draw.
std::string plainText(std::string_view text) {
  if (text.find('<') == std::string_view::npos) return std::string(text);
  std::string out;
  // A known tag is skipped through its '>', and other bytes are copied one at a time: "<b>Hi</b>
  // 1<2" gives "Hi 1<2". A tag with no '>' after it stays as text.
  for (size_t i = 0; i < text.size();) {
    bool tag = false;
    for (std::string_view p : kTagPrefixes)
      if (text.substr(i, p.size()) == p) {
        size_t close = text.find('>', i);
        if (close != std::string_view::npos) i = close + 1, tag = true;
        break;
      }
    if (!tag) out += text[i++];
  }
  return out;
}

Color times(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

ImVec2 im(Vec2 v) { return {v.x, v.y}; }

/// Splits text into the lines it takes at `pixels` inside `width`.
std::vector<std::pair<const char*, const char*>> wrapLines(const ImFont* font, float pixels, const std::string& s,
                                                           float width) {
  // The pairs point into `s`, which must outlive them unchanged.
  std::vector<std::pair<const char*, const char*>> lines;
  const char* p = s.data();
  const char* end = p + s.size();
  float scale = pixels / font->FontSize;
  // `p <= end` lets an empty string give one empty line, and "a\n" give two, the second empty.
  while (p <= end) {
    const char* nl = std::find(p, end, '\n');
    if (p == nl) lines.push_back({p, p});
    while (p < nl) {
      const char* wrap = font->CalcWordWrapPositionA(scale, p, nl, std::max(width, 1.0f));
      if (wrap <= p) {  // one glyph wider than the box: take it anyway
        // Stepping at least one byte keeps the loop moving, and the continuation bytes (10xxxxxx)
        // go along so that a UTF-8 character is not split.
        wrap = p + 1;
        while (wrap < nl && (static_cast<unsigned char>(*wrap) & 0xC0) == 0x80) ++wrap;
      }
      // Trailing spaces are left out, or they would count in the width and push centred and
      // right-aligned lines to the left.
      const char* lineEnd = wrap;
      while (lineEnd > p && lineEnd[-1] == ' ') --lineEnd;
      lines.push_back({p, lineEnd});
      p = wrap;
      while (p < nl && *p == ' ') ++p;
    }
    if (nl == end) break;
    p = nl + 1;
  }
  return lines;
}

/// Maps the colours of the vertices from `from` on through `tint` (alpha kept).
void tintVertices(ImDrawList* list, int from, const ShadeTint& tint) {
  // Works in 0..255: a channel of 200 with scale 0.5 and offset 0.2 gives 100 + 51 = 151. The
  // clamp keeps a result from spilling into the neighbouring channel's bits.
  auto channel = [&](unsigned packed, int shift, float offset) {
    float v = float(packed >> shift & 0xFF) * tint.scale + offset * 255.0f;
    return unsigned(std::clamp(v, 0.0f, 255.0f) + 0.5f) << shift;
  };
  for (int v = from; v < list->VtxBuffer.Size; ++v) {
    unsigned& c = list->VtxBuffer.Data[v].col;
    c = channel(c, IM_COL32_R_SHIFT, tint.offset.r) | channel(c, IM_COL32_G_SHIFT, tint.offset.g) |
        channel(c, IM_COL32_B_SHIFT, tint.offset.b) | (c & IM_COL32_A_MASK);
  }
}

}  // namespace

// Red goes in the lowest byte and alpha in the highest. Components are clamped to 0..1 and
// rounded, so 0.5 becomes 128.
unsigned packColor(Color c) {
  auto byte = [](float v) { return unsigned(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
  return byte(c.r) | (byte(c.g) << 8) | (byte(c.b) << 16) | (byte(c.a) << 24);
}

void UiPainter::box(ImDrawList* list, const UiScaler& scaler, const UiRect& r, Color color, float rounding) {
  UiRect p = scaler.toPixels(r);
  list->AddRectFilled({p.x, p.y}, {p.x + p.w, p.y + p.h}, packColor(color), rounding * scaler.scale);
}

void UiPainter::text(ImDrawList* list, const UiScaler& scaler, const UiRect& rect, std::string_view raw, float fontSize,
                     Color color, int alignment, bool bold, float leastSize) {
  if (raw.empty() || color.a <= 0) return;
  std::string s = plainText(raw);
  UiRect box = scaler.toPixels(rect);
  float pixels = std::max(fontSize, 1.0f) * scaler.scale;
  // The floor is 9 window pixels, or the caller's if larger. Text that starts below it keeps its
  // size.
  const float least = std::max(9.0f, leastSize * scaler.scale);
  ImFont* font = imgui_.font(pixels, bold);
  std::vector<std::pair<const char*, const char*>> lines;
  // Shrink until the text fits its box, as a best-fit text would.
  for (int attempt = 0; attempt < 8; ++attempt) {
    lines = wrapLines(font, pixels, s, box.w);
    // Lines stand 1.15 font sizes apart and one pixel of overflow is forgiven. Three lines at 20
    // pixels need 69; in a box 60 high the next try is at 17, which needs 58.65 if the text still
    // wraps to three lines.
    if (lines.size() * pixels * 1.15f <= box.h + 1 || pixels <= least) break;
    pixels = std::max(pixels * 0.85f, std::min(least, pixels));
  }
  float lineHeight = pixels * 1.15f;
  // Centres the block of lines, then moves down by half the extra line spacing so the glyphs sit
  // mid-line. One line at 20 pixels in a box 40 high starts at 8.5 + 1.5 = 10. A block taller than
  // the box sticks out equally at both ends.
  float y = box.y + (box.h - lineHeight * float(lines.size())) / 2 + (lineHeight - pixels) / 2;
  // One font size of slack on each side leaves small overhangs visible and cuts longer overflow.
  ImVec4 clip{box.x - pixels, box.y - pixels, box.x + box.w + pixels, box.y + box.h + pixels};
  for (auto [a, b] : lines) {
    float w = font->CalcTextSizeA(pixels, FLT_MAX, 0, a, b).x;
    // 0 is left, 2 is right, and other values centre.
    float x = alignment == 0 ? box.x : alignment == 2 ? box.x + box.w - w : box.x + (box.w - w) / 2;
    list->AddText(font, pixels, {std::floor(x), std::floor(y)}, packColor(color), a, b, 0, &clip);
    y += lineHeight;
  }
}

// Chooses between the vector shape, a flat box or button skin, and a polygon. Filled images take
// the polygon even when their sprite has a shape, since only that path can show a partial fill.
// The label goes on last, over whichever was drawn.
void UiPainter::drawImage(World& world, const UiScaler& scaler, const UiElement& e, Color tint, ImDrawList* list) {
  const Image& image = *e.image;
  const Sprite* sprite = image.sprite.empty() ? nullptr : world.resources().sprite(image.sprite.name);
  Color color = times(image.color, tint);
  if (sprite) color = times(color, sprite->color);
  // Alpha is the product of image, tint and sprite, so a zero in one of them also drops the label
  // and avoids loading the picture.
  if (color.a <= 0) return;
  GLuint texture = sprite && !sprite->file.empty() ? textures_.texture(sprite->file) : 0;
  bool isButtonGraphic = e.button && e.owner == e.button;

  if (!image.filled && !texture && sprite && !sprite->shape.empty()) {
    drawSpriteShape(list, sprite->shape, scaler.toPixels(e.rect), color);
  } else if (!image.filled && !texture) {
    // A quarter of the height, at most 10 units: a button 32 high gets 8, one 60 high gets 10.
    float rounding = isButtonGraphic ? std::min(10.0f, e.rect.h / 4) : 0;
    // Solid buttons share one skin; see-through ones (overlay controls) stay flat.
    if (isButtonGraphic && color.a >= 0.95f)
      drawButtonSkin(list, scaler.toPixels(e.rect), color, rounding * scaler.scale);
    else
      box(list, scaler, e.rect, color, rounding);
  } else {
    // The clamp brings an out-of-range method number to the nearest valid one before the cast.
    std::vector<Vec2> fan =
        image.filled ? fillPolygon(e.rect, FillMethod(std::clamp(image.fillMethod, 0, 2)), image.fillAmount())
                     : fillPolygon(e.rect, FillMethod::Horizontal, 1);
    // Fewer than three points enclose no area, and the index count below needs at least three.
    if (fan.size() >= 3) {
      // Without a texture, vertices sample the atlas's white pixel, so the colour comes through
      // unchanged; UiRenderer also recognises plain triangles by this coordinate.
      ImVec2 white = ImGui::GetFontTexUvWhitePixel();
      if (texture) list->PushTextureID(reinterpret_cast<ImTextureID>(intptr_t(texture)));
      // Read before the vertices are written, because PrimWriteVtx advances this counter.
      auto base = ImDrawIdx(list->_VtxCurrentIdx);
      // The reservation must match what is written below exactly: five points take 5 vertices and
      // 9 indices.
      list->PrimReserve(int(3 * (fan.size() - 2)), int(fan.size()));
      unsigned packed = packColor(color);
      for (Vec2 p : fan) {
        ImVec2 uv = white;
        // Texture rows run top-down while reference y runs up.
        if (texture) uv = {(p.x - e.rect.x) / e.rect.w, 1 - (p.y - e.rect.y) / e.rect.h};
        list->PrimWriteVtx(im(scaler.toPixels(p)), uv, packed);
      }
      // Triangles (0, i, i + 1) share the first point, so the whole polygon must be visible from
      // it.
      for (size_t i = 1; i + 1 < fan.size(); ++i) {
        list->PrimWriteIdx(base);
        list->PrimWriteIdx(ImDrawIdx(base + i));
        list->PrimWriteIdx(ImDrawIdx(base + i + 1));
      }
      if (texture) list->PopTextureID();
    }
  }
  if (sprite && !sprite->label.empty()) {
    // Dark ink on light colours, white on others: pure red has luminance 0.3 and gets white, pure
    // green 0.59 also white, yellow 0.89 dark.
    float luminance = 0.3f * color.r + 0.59f * color.g + 0.11f * color.b;
    Color ink = luminance > 0.6f ? Color{0.1f, 0.1f, 0.12f, color.a} : Color{1, 1, 1, color.a};
    // The label is bounded by height and by width per byte: in a 100 x 40 box, 5 bytes give
    // min(22, 44) = 22 and 20 bytes give 11. Counting at least 2 keeps a single character from
    // growing too wide.
    float size = std::min(e.rect.h * 0.55f, 2.2f * e.rect.w / std::max<float>(2, float(sprite->label.size())));
    text(list, scaler, e.rect, sprite->label, size, ink, 1, true);
  }
}

void UiPainter::drawMinimap(const UiScaler& scaler, const MinimapView& v, const ResourceStore& store,
                            ImDrawList* list) {
  UiRect px = scaler.toPixels(v.rect);
  ImVec2 centre{px.x + px.w / 2, px.y + px.h / 2};
  float radius = std::min(px.w, px.h) / 2;
  list->AddCircleFilled(centre, radius, packColor({0.12f, 0.2f, 0.16f, 0.45f}),
                        48);  // translucent: the world shows through
  list->AddCircle(centre, radius * 0.5f, packColor({1, 1, 1, 0.12f}), 40, 1.5f);
  for (const MinimapIcon& icon : v.icons) {
    Vec2 p = scaler.toPixels(icon.centre);
    float r = icon.size * scaler.scale / 2;
    const Sprite* sprite = icon.icon.empty() ? nullptr : store.sprite(icon.icon.name);
    GLuint texture = sprite && !sprite->file.empty() ? textures_.texture(sprite->file) : 0;
    Color c = sprite ? times(icon.color, sprite->color) : icon.color;
    if (texture)
      list->AddImage(reinterpret_cast<ImTextureID>(intptr_t(texture)), {p.x - r, p.y - r}, {p.x + r, p.y + r}, {0, 0},
                     {1, 1}, packColor(c));
    else
      list->AddCircleFilled(im(p), r, packColor(c), 12);
    if (!icon.onRim) list->AddCircle(im(p), r, packColor({0, 0, 0, 0.5f * c.a}), 12, 1);
  }
  // The followed object: an arrow at the centre pointing its way.
  float a = v.arrowDegrees * kDegToRad, s = radius * 0.09f;
  // Rotates about the centre with dy pointing up, hence the minus for window y. At 0 degrees the
  // tip points up, at 90 right, so angles run clockwise.
  auto at = [&](float dx, float dy) {
    return ImVec2{centre.x + dx * std::cos(a) + dy * std::sin(a), centre.y - (-dx * std::sin(a) + dy * std::cos(a))};
  };
  list->AddTriangleFilled(at(0, 1.4f * s), at(-s, -s), at(s, -s), packColor({1, 1, 1, 1}));
  // Drawn last so that the rim covers the edges of icons reaching over it.
  list->AddCircle(centre, radius, packColor({1, 1, 1, 0.85f}), 48, std::max(2.0f, 3 * scaler.scale));
}

UiPainter::Layout UiPainter::layOut(World& world, const UiScaler& scaler) const {
  Layout out{collectWindowUi(world, scaler), minimapViews(world, scaler.canvasSize), {}, 0, {}};
  std::vector<UiElement>& elements = out.elements;
  // What lies under an opaque full-screen cover is not drawn.
  out.cover = topmostCover(elements, scaler.canvasSize);
  const size_t first = out.first = out.cover.value_or(0);
  if (first > 0)
    std::erase_if(out.maps, [&](const MinimapView& m) {
      // Maps without a host are drawn beneath the interface, so the cover hides them, as it does
      // maps whose host comes before it. A map whose host is not in the list stays and is drawn on
      // top at the end.
      return !m.host || std::any_of(elements.begin(), elements.begin() + long(first),
                                    [&](const UiElement& e) { return e.object == m.host; });
    });
  // Pictures and maps keep their colours: no shade is folded below them.
  std::vector<bool> fixedColour(elements.size(), false);
  for (size_t i = first; i < elements.size(); ++i) {
    const UiElement& e = elements[i];
    const Sprite* sprite =
        e.image && !e.image->sprite.empty() ? world.resources().sprite(e.image->sprite.name) : nullptr;
    fixedColour[i] =
        (sprite && !sprite->file.empty()) ||
        std::any_of(out.maps.begin(), out.maps.end(), [&](const MinimapView& m) { return m.host == e.object; });
  }
  out.fold = foldShades(elements, first, scaler.canvasSize, fixedColour);
  return out;
}

ShadeTint UiPainter::shadeOverScene(World& world, const UiScaler& scaler) const {
  const Layout layout = layOut(world, scaler);
  const bool cornerMaps =
      std::any_of(layout.maps.begin(), layout.maps.end(), [](const MinimapView& m) { return !m.host; });
  // A cover hides the scene, and a map without a host lies between the scene and the first shade,
  // so neither case has a shade straight over the scene. An empty list has no first element to
  // read a shade for.
  if (layout.cover || cornerMaps || layout.elements.empty()) return {};
  return layout.fold.before[0];
}

void UiPainter::drawInterface(World& world, const UiScaler& scaler, const PointerState& pointer, const Button* pressed,
                              ImDrawList* list, bool sceneShaded) {
  Layout layout = layOut(world, scaler);
  const std::vector<UiElement>& elements = layout.elements;
  std::vector<MinimapView>& maps = layout.maps;
  const ResourceStore& store = world.resources();
  const std::optional<size_t> cover = layout.cover;
  const size_t first = layout.first;
  const ShadeFold& fold = layout.fold;
  // The cover is a clear to its colour (the world under it was not drawn either).
  if (cover) {
    Color c = elements[first].image->color;
    // This clears at once, while the list is only recorded, so the target framebuffer must be
    // bound now and the list rendered afterwards.
    glClearColor(c.r, c.g, c.b, 1);
    glClear(GL_COLOR_BUFFER_BIT);
  }
  // A map in the corner goes under the interface; a map on an element right after that element.
  for (const MinimapView& m : maps)
    if (!m.host) drawMinimap(scaler, m, store, list);
  const Button* hovered = pointer.present ? buttonAt(elements, pointer.position) : nullptr;
  for (size_t i = first; i < elements.size(); ++i) {
    const UiElement& e = elements[i];
    // The shade straight over the scene may have been drawn into it.
    if (!fold.before[i].none() && !(sceneShaded && i == 0))
      box(list, scaler, {0, 0, scaler.canvasSize.x, scaler.canvasSize.y}, fold.before[i].asLayer());
    // Taken after the shade's box is added, so the tint at the end reaches this element's image,
    // text and map but not the shade.
    const int firstVertex = list->VtxBuffer.Size;
    const Button* owner = e.owner;
    Color tint{1, 1, 1, 1};
    if (e.button && owner == e.button) {
      // Pressed needs the pointer down and still over the button it went down on. Sliding off
      // returns that button to Normal, and another button under the pointer shows Hovered.
      ButtonLook look = ButtonLook::Normal;
      if (!owner->interactable)
        look = ButtonLook::Disabled;
      else if (owner == pressed && owner == hovered && pointer.down)
        look = ButtonLook::Pressed;
      else if (owner == hovered)
        look = ButtonLook::Hovered;
      tint = buttonTint(look);
    }
    // The clear has already painted the cover's image, and a folded shade is carried by the fold's
    // tints and layers, so drawing either again would apply it twice. Their texts are still drawn.
    if (e.image && !(cover && i == first) && !fold.folded[i]) drawImage(world, scaler, e, tint, list);
    if (e.text) {
      Color c = e.text->color;
      if (owner && !owner->interactable) c.a *= 0.6f;
      text(list, scaler, e.rect, e.text->text, e.fontSize, c, e.text->alignment, false, e.fontFloor);
    }
    for (MinimapView& m : maps)
      if (m.host == e.object) {
        drawMinimap(scaler, m, store, list);
        // Marks the map as drawn, so the loop after the elements skips it.
        m.host = nullptr;
      }
    if (!fold.tint[i].none()) tintVertices(list, firstVertex, fold.tint[i]);
  }
  // Hosts with nothing of their own to draw are not in the list: their maps go on top.
  for (const MinimapView& m : maps)
    if (m.host) drawMinimap(scaler, m, store, list);
}

}  // namespace engine::gfx
