#include "platform/interface/touch_fit.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "platform/game_object.h"
#include "platform/host/browser_page.h"
#include "platform/interface/ui_layout.h"
#include "platform/services/app_services.h"
#include "platform/services/services.h"
#include "platform/world.h"

namespace engine {

UiFit touchFit(const UiScaler& scaler, float devicePixelRatio, SafeInsets insets) {
  // Reference units per CSS pixel.
  const float unit = std::max(devicePixelRatio, 0.1f) / std::max(scaler.scale, 0.001f);
  UiFit fit;
  fit.minControl = kThumbCss * unit;
  fit.gap = kThumbGapCss * unit;
  fit.minText = kReadableTextCss * unit;
  const float left = std::max(insets.left, kEdgeMarginCss) * unit,
              right = std::max(insets.right, kEdgeMarginCss) * unit;
  const float bottom = std::max(insets.bottom, kEdgeMarginCss) * unit,
              top = std::max(insets.top, kEdgeMarginCss) * unit;
  fit.screen = scaler.canvasSize;
  fit.safe = {left, bottom, std::max(scaler.canvasSize.x - left - right, 0.0f),
              std::max(scaler.canvasSize.y - bottom - top, 0.0f)};
  return fit;
}

UiFit interfaceFit(const World& world, const UiScaler& scaler) {
  if (!world.services().app().playsByTouch()) return {};
  const PageScreen screen = pageScreen();
  return touchFit(scaler, screen.devicePixelRatio,
                  {screen.insetTop, screen.insetRight, screen.insetBottom, screen.insetLeft});
}

namespace {

bool inside(const GameObject* outer, const GameObject* o) {
  for (const GameObject* p = o ? o->transform().parent() : nullptr; p; p = p->transform().parent())
    if (p == outer) return true;
  return false;
}

/// How far apart two rectangles are along each axis (negative: they overlap there).
Vec2 apart(const UiRect& a, const UiRect& b) {
  return {std::max(b.x - (a.x + a.w), a.x - (b.x + b.w)), std::max(b.y - (a.y + a.h), a.y - (b.y + b.h))};
}

bool overlaps(const UiRect& a, const UiRect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

/// About the box a text's words take in `box` at its drawn size: 0.55 of the
/// size per character, wrapped to the box (the layout knows no fonts).
UiRect wordsIn(const UiElement& e, const UiRect& box) {
  const std::string& t = e.text->text;
  const float wide = 0.55f * e.fontSize * float(t.size());
  float lines = 1 + float(std::count(t.begin(), t.end(), '\n'));
  if (wide > box.w) lines = std::max(lines, std::ceil(wide / std::max(box.w, 1.0f)));
  const float w = std::min(box.w, wide), h = lines * e.fontSize * 1.15f;
  const int a = e.text->alignment;
  const float x = a == 0 ? box.x : a == 2 ? box.x + box.w - w : box.x + (box.w - w) / 2;
  return {x, box.y + (box.h - h) / 2, w, h};
}

bool holds(const UiRect& outer, const UiRect& r) {
  constexpr float kSlack = 1;
  return r.x >= outer.x - kSlack && r.y >= outer.y - kSlack && r.x + r.w <= outer.x + outer.w + kSlack &&
         r.y + r.h <= outer.y + outer.h + kSlack;
}

}  // namespace

void spaceForTouch(std::vector<UiElement>& elements, const std::vector<UiRect>& before, const UiFit& fit) {
  const size_t n = elements.size();
  // Each element's subtree: it and the elements after it that lie inside it.
  std::vector<size_t> end(n);
  for (size_t i = 0; i < n; ++i) {
    size_t j = i + 1;
    while (j < n && inside(elements[i].object, elements[j].object)) ++j;
    end[i] = j;
  }
  const float screenArea = fit.screen.x * fit.screen.y;
  // Each element's layer: the full-screen shades drawn before it. A dialog
  // over its shade is spaced on its own, not against what the shade dims.
  std::vector<int> layer(n, 0);
  for (size_t i = 0, shades = 0; i < n; ++i) {
    layer[i] = int(shades);
    const UiElement& e = elements[i];
    if (e.image && !e.button && e.image->color.a >= 0.5f && e.rect.w * e.rect.h >= 0.9f * screenArea) ++shades;
  }
  // The controls to space: buttons not inside another button, short of
  // covering the screen (a tap-anywhere layer has no neighbours to keep off).
  std::vector<size_t> controls;
  for (size_t i = 0; i < n; ++i) {
    const UiElement& e = elements[i];
    if (!e.button || e.rect.w <= 0 || e.rect.h <= 0 || e.rect.w * e.rect.h > 0.5f * screenArea) continue;
    if (!controls.empty() && i < end[controls.back()]) continue;
    controls.push_back(i);
  }
  // Texts of their own (not a control's label): a control that grows over
  // words it kept clear of moves off them.
  std::vector<size_t> texts;
  for (size_t k = 0; k < n; ++k) {
    const UiElement& e = elements[k];
    if (e.text && !e.owner && !e.text->text.empty() && e.text->color.a > 0.05f) texts.push_back(k);
  }
  auto shift = [&](size_t i, float dx, float dy) {
    for (size_t j = i; j < end[i]; ++j) elements[j].rect.x += dx, elements[j].rect.y += dy;
  };
  constexpr int kRounds = 80;
  constexpr float kEps = 0.01f;
  for (int round = 0; round < kRounds; ++round) {
    bool moved = false;
    for (size_t a = 0; a < controls.size(); ++a)
      for (size_t b = a + 1; b < controls.size(); ++b) {
        const size_t i = controls[a], j = controls[b];
        if (elements[i].canvas != elements[j].canvas || layer[i] != layer[j]) continue;
        const UiRect &ri = elements[i].rect, &rj = elements[j].rect;
        const Vec2 d = apart(ri, rj);
        if (d.x >= fit.gap - kEps || d.y >= fit.gap - kEps) continue;
        // Apart along the axis that needs the shorter push, half each (a
        // little more, so that a row settles rather than creeps).
        const float needX = fit.gap * 1.05f - d.x, needY = fit.gap * 1.05f - d.y;
        if (needY <= needX) {
          const float s = (ri.y + ri.h / 2 <= rj.y + rj.h / 2 ? -1.0f : 1.0f) * needY / 2;
          shift(i, 0, s);
          shift(j, 0, -s);
        } else {
          const float s = (ri.x + ri.w / 2 <= rj.x + rj.w / 2 ? -1.0f : 1.0f) * needX / 2;
          shift(i, s, 0);
          shift(j, -s, 0);
        }
        moved = true;
      }
    for (size_t i : controls)
      for (size_t k : texts) {
        if (elements[i].canvas != elements[k].canvas || layer[i] != layer[k]) continue;
        const UiRect words = wordsIn(elements[k], elements[k].rect), &r = elements[i].rect;
        if (!overlaps(words, r) || overlaps(wordsIn(elements[k], before[k]), before[i])) continue;
        const float up = words.y + words.h - r.y, down = r.y + r.h - words.y;
        const float right = words.x + words.w - r.x, left = r.x + r.w - words.x;
        const float dy = up < down ? up : -down, dx = right < left ? right : -left;
        if (std::abs(dy) <= std::abs(dx))
          shift(i, 0, dy + (dy > 0 ? kEps : -kEps));
        else
          shift(i, dx + (dx > 0 ? kEps : -kEps), 0);
        moved = true;
      }
    // Back inside the safe area (the left and lower edges win when too big).
    const UiRect& s = fit.safe;
    for (size_t i : controls) {
      const UiRect& r = elements[i].rect;
      float dx = r.x + r.w > s.x + s.w ? s.x + s.w - (r.x + r.w) : 0.0f;
      float dy = r.y + r.h > s.y + s.h ? s.y + s.h - (r.y + r.h) : 0.0f;
      if (r.x + dx < s.x) dx = s.x - r.x;
      if (r.y + dy < s.y) dy = s.y - r.y;
      if (dx != 0 || dy != 0) shift(i, dx, dy);
    }
    if (!moved) break;
  }
  // A box (a plain image) grows to hold again the controls it held.
  for (size_t k = 0; k < n; ++k) {
    UiElement& box = elements[k];
    if (!box.image || box.owner || box.rect.w * box.rect.h > 0.9f * screenArea) continue;
    for (size_t i : controls) {
      if (i <= k || i >= end[k] || !holds(before[k], before[i])) continue;
      const UiRect r = elements[i].rect;
      const float pad = fit.gap;
      const float x0 = std::min(box.rect.x, r.x - pad), y0 = std::min(box.rect.y, r.y - pad);
      const float x1 = std::max(box.rect.x + box.rect.w, r.x + r.w + pad),
                  y1 = std::max(box.rect.y + box.rect.h, r.y + r.h + pad);
      box.rect = {x0, y0, x1 - x0, y1 - y0};
    }
  }
}

}  // namespace engine
