#include "platform/gfx/touch_painter.h"

#include <imgui.h>

#include <algorithm>

#include "platform/gfx/ui_painter.h"

namespace engine::gfx {

namespace {

// The game's round control: a soft shadow, a body in the control's colour
// (brighter while held), a light rim and a bold label.
void roundButton(const UiScaler& s, const UiRect& r, bool held, const char* label, Color colour, ImDrawList* list) {
  UiRect px = s.toPixels(r);
  ImVec2 c{px.x + px.w / 2, px.y + px.h / 2};
  float radius = std::min(px.w, px.h) / 2;
  float drop = std::max(2.0f, radius * 0.06f);
  list->AddCircleFilled({c.x, c.y + drop}, radius, packColor({0, 0, 0, 0.3f}), 40);
  Color body = colour;
  body.a = held ? 0.9f : 0.7f;
  list->AddCircleFilled(c, radius, packColor(body), 40);
  list->AddCircle(c, radius * 0.97f, packColor({1, 1, 1, 0.8f}), 40, std::max(2.0f, 3 * s.scale));
  ImFont* font = ImGui::GetFont();
  float size = radius * 0.55f;
  ImVec2 extent = font->CalcTextSizeA(size, 1e9f, 0, label);
  list->AddText(font, size, {c.x - extent.x / 2, c.y - extent.y / 2}, packColor({1, 1, 1, 1}), label);
}

void stickKnob(ImVec2 at, float r, bool active, ImDrawList* list) {
  list->AddCircleFilled({at.x, at.y + r * 0.08f}, r, packColor({0, 0, 0, 0.25f}), 32);
  list->AddCircleFilled(at, r, packColor({1, 1, 1, active ? 0.85f : 0.6f}), 32);
  list->AddCircle(at, r, packColor({0.15f, 0.45f, 0.8f, 0.9f}), 32, std::max(2.0f, r * 0.08f));
}

}  // namespace

void drawTouchControls(const UiScaler& s, const TouchLayout& t, const TouchControls& controls, ImDrawList* list) {
  if (t.stickShown) {
    Vec2 c = s.toPixels(t.stickCentre);
    float r = t.stickRadius * s.scale;
    // A scene that draws its own pad ("Joystick") gets only the moving knob.
    if (!t.stickFromScene) {
      list->AddCircleFilled({c.x, c.y}, r, packColor({0, 0, 0, 0.28f}), 48);
      list->AddCircle({c.x, c.y}, r, packColor({1, 1, 1, 0.6f}), 48, std::max(2.0f, 3 * s.scale));
    }
    Vec2 d = controls.stick();
    stickKnob({c.x + d.x * r, c.y - d.y * r}, r * 0.4f, controls.active(), list);
  }
  // A scene that draws its own attack button keeps it; drawing ours on top
  // would hide the scene's.
  if (t.attackDrawn()) roundButton(s, t.attack, controls.attackHeld(), "Bite", {0.85f, 0.25f, 0.15f, 1}, list);
  if (t.jumpShown) roundButton(s, t.jump, controls.jumpHeld(), "Jump", {0.15f, 0.45f, 0.8f, 1}, list);
  if (t.runShown) roundButton(s, t.run, controls.runHeld(), "Run", {0.2f, 0.62f, 0.3f, 1}, list);
}

}  // namespace engine::gfx
