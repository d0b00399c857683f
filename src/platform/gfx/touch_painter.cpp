#include "platform/gfx/touch_painter.h"

#include <imgui.h>

#include <algorithm>

#include "platform/gfx/ui_painter.h"

namespace engine::gfx {

namespace {

void roundButton(const UiScaler& s, const UiRect& r, bool held, const char* label, ImDrawList* list) {
  UiRect px = s.toPixels(r);
  ImVec2 c{px.x + px.w / 2, px.y + px.h / 2};
  float radius = std::min(px.w, px.h) / 2;
  list->AddCircleFilled(c, radius, packColor({0.9f, 0.25f, 0.2f, held ? 0.75f : 0.45f}), 40);
  list->AddCircle(c, radius, packColor({1, 1, 1, 0.7f}), 40, std::max(2.0f, 3 * s.scale));
  ImFont* font = ImGui::GetFont();
  float size = radius * 0.6f;
  ImVec2 extent = font->CalcTextSizeA(size, 1e9f, 0, label);
  list->AddText(font, size, {c.x - extent.x / 2, c.y - extent.y / 2}, packColor({1, 1, 1, 0.95f}), label);
}

}  // namespace

void drawTouchControls(const UiScaler& s, const TouchLayout& t, const TouchControls& controls, ImDrawList* list) {
  if (t.stickShown) {
    Vec2 c = s.toPixels(t.stickCentre);
    float r = t.stickRadius * s.scale;
    list->AddCircleFilled({c.x, c.y}, r, packColor({0, 0, 0, 0.28f}), 48);
    list->AddCircle({c.x, c.y}, r, packColor({1, 1, 1, 0.6f}), 48, std::max(2.0f, 3 * s.scale));
    Vec2 d = controls.stick();
    ImVec2 knob{c.x + d.x * r, c.y - d.y * r};
    list->AddCircleFilled(knob, r * 0.42f, packColor({1, 1, 1, controls.active() ? 0.8f : 0.55f}), 32);
  }
  // A scene that draws its own attack button keeps it; drawing ours on top
  // would hide the scene's.
  if (t.attackDrawn()) roundButton(s, t.attack, controls.attackHeld(), "Bite", list);
  if (t.jumpShown) roundButton(s, t.jump, controls.jumpHeld(), "Jump", list);
  if (t.runShown) roundButton(s, t.run, controls.runHeld(), "Run", list);
}

}  // namespace engine::gfx
