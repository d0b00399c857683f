/*
 * Draws small icons and button backgrounds from ImGui primitives, without textures.
 * drawSpriteShape() picks an icon by name and fits it around the rectangle's centre by the shorter
 * side, so an oblong rectangle does not distort it, while drawButtonSkin() fills the whole
 * rectangle. Every part takes its alpha from the caller's colour, so fading that colour fades the
 * whole drawing.
 */
#include "platform/gfx/sprite_shapes.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>

#include "platform/gfx/ui_painter.h"

namespace engine::gfx {

namespace {

// Alpha is left as it is, so a darkened outline fades together with its fill.
Color shade(Color c, float by) { return {c.r * by, c.g * by, c.b * by, c.a}; }

void star(ImDrawList* list, ImVec2 c, float r, Color color) {
  // Ten rim points, alternating outer and inner radius, first point up.
  ImVec2 rim[10];
  for (int i = 0; i < 10; ++i) {
    float radius = i % 2 == 0 ? r : r * 0.45f;
    // Screen y grows downwards, so -pi/2 points up. Steps are 36 degrees: i = 5 lands straight
    // down, on the inner radius.
    float a = -kPi / 2 + float(i) * kPi / 5;
    rim[i] = {c.x + radius * std::cos(a), c.y + radius * std::sin(a)};
  }
  unsigned fill = packColor(color);
  // A star is concave, which ImGui's convex fill cannot handle, so ten triangles fan out from the
  // centre; the modulo joins the last rim point to the first.
  for (int i = 0; i < 10; ++i) list->AddTriangleFilled(c, rim[i], rim[(i + 1) % 10], fill);
  list->AddPolyline(rim, 10, packColor(shade(color, 0.55f)), ImDrawFlags_Closed, std::max(1.0f, r * 0.08f));
}

void padlock(ImDrawList* list, const UiRect& p, Color color) {
  float s = std::min(p.w, p.h);
  ImVec2 c{p.x + p.w / 2, p.y + p.h / 2};
  float bodyW = s * 0.62f, bodyH = s * 0.46f;
  // The body sits low to leave room for the shackle: with s = 100 it is 62 by 46 and reaches from
  // 6.9 above the centre to 39.1 below it.
  ImVec2 bodyMin{c.x - bodyW / 2, c.y - bodyH * 0.15f}, bodyMax{c.x + bodyW / 2, c.y + bodyH * 0.85f};
  float shackleR = bodyW * 0.32f, thick = std::max(2.0f, s * 0.09f);
  // With y pointing down, the angles from pi to 2 pi trace the upper half circle.
  list->PathArcTo({c.x, bodyMin.y}, shackleR, kPi, 2 * kPi, 16);
  list->PathStroke(packColor(shade(color, 0.8f)), 0, thick);
  list->AddLine({c.x - shackleR, bodyMin.y}, {c.x - shackleR, bodyMin.y + thick}, packColor(shade(color, 0.8f)), thick);
  list->AddLine({c.x + shackleR, bodyMin.y}, {c.x + shackleR, bodyMin.y + thick}, packColor(shade(color, 0.8f)), thick);
  // Painted after the shackle, so the body covers the short legs that reach into it.
  list->AddRectFilled(bodyMin, bodyMax, packColor(color), s * 0.06f);
  // Keyhole.
  ImVec2 hole{c.x, bodyMin.y + bodyH * 0.4f};
  unsigned dark = packColor({0.1f, 0.1f, 0.12f, color.a});
  list->AddCircleFilled(hole, s * 0.055f, dark, 12);
  list->AddRectFilled({hole.x - s * 0.025f, hole.y}, {hole.x + s * 0.025f, hole.y + bodyH * 0.32f}, dark);
}

void checkMark(ImDrawList* list, ImVec2 c, float r, Color color) {
  // A disc in the sprite's colour with a white tick, readable on any button.
  list->AddCircleFilled(c, r, packColor(color), 32);
  list->AddCircle(c, r, packColor({1, 1, 1, 0.9f * color.a}), 32, std::max(1.5f, r * 0.1f));
  // The points run from the left end down to the corner and up to the right end. For r = 20 the
  // corner lies 2 left of and 7.6 below the centre.
  ImVec2 tick[3] = {
      {c.x - r * 0.45f, c.y + r * 0.02f}, {c.x - r * 0.1f, c.y + r * 0.38f}, {c.x + r * 0.5f, c.y - r * 0.35f}};
  list->AddPolyline(tick, 3, packColor({1, 1, 1, color.a}), ImDrawFlags_None, std::max(2.0f, r * 0.22f));
}

// Layers go from back to front: dark base, rim, faint guide ring, knob, knob outline. No stick
// position comes in, so the knob stays in the centre.
void stickPad(ImDrawList* list, ImVec2 c, float r, Color color) {
  list->AddCircleFilled(c, r, packColor({0, 0, 0, 0.3f * color.a}), 48);
  list->AddCircle(c, r, packColor({color.r, color.g, color.b, 0.75f * color.a}), 48, std::max(2.0f, r * 0.05f));
  list->AddCircle(c, r * 0.62f, packColor({color.r, color.g, color.b, 0.2f * color.a}), 40, std::max(1.0f, r * 0.02f));
  list->AddCircleFilled(c, r * 0.4f, packColor({color.r, color.g, color.b, 0.6f * color.a}), 32);
  list->AddCircle(c, r * 0.4f, packColor({1, 1, 1, 0.8f * color.a}), 32, std::max(1.5f, r * 0.03f));
}

}  // namespace

// An unknown name draws nothing and returns false, which lets the caller tell it from a drawn
// shape.
bool drawSpriteShape(ImDrawList* list, std::string_view shape, const UiRect& p, Color color) {
  ImVec2 c{p.x + p.w / 2, p.y + p.h / 2};
  float r = std::min(p.w, p.h) / 2;
  if (shape == "star")
    star(list, c, r, color);
  else if (shape == "lock")
    padlock(list, p, color);
  else if (shape == "pad")
    stickPad(list, c, r, color);
  else if (shape == "check")
    checkMark(list, c, r, color);
  else if (shape == "disc")
    list->AddCircleFilled(c, r, packColor(color), 40);
  else
    return false;
  return true;
}

void drawButtonSkin(ImDrawList* list, const UiRect& p, Color color, float rounding) {
  // A soft shadow under the lower edge, the body, and a shine along its top
  // kept clear of the corners, so the body's own colour shows all round.
  float drop = std::clamp(p.h * 0.07f, 2.0f, 5.0f);
  // The shadow goes first so that the body covers all but its lower edge; a button 50 high drops
  // it by 3.5 pixels.
  list->AddRectFilled({p.x + 2, p.y + drop}, {p.x + p.w - 2, p.y + p.h + drop}, packColor({0, 0, 0, 0.3f * color.a}),
                      rounding);
  list->AddRectFilled({p.x, p.y}, {p.x + p.w, p.y + p.h}, packColor(color), rounding);
  float inset = std::max(8.0f, rounding), shine = std::max(2.0f, p.h * 0.07f);
  // Small buttons get no shine, as the insets would leave it no width: with rounding 12 the button
  // must be wider than 24, and with rounding 4 the minimum inset of 8 still asks for more than 16.
  if (p.h > 16 && p.w > 2 * inset)
    list->AddRectFilled({p.x + inset, p.y + 2}, {p.x + p.w - inset, p.y + 2 + shine},
                        packColor({1, 1, 1, 0.3f * color.a}), shine / 2);
}

}  // namespace engine::gfx
