/*
 * Flattens a world's canvases into a paint-ordered list of rectangles and finds the button that a
 * point on that list reaches. collectWindowUi picks the fit, collectUi sorts the root canvases and
 * walks each tree with collect, and spaceForTouch then moves the finished rectangles. Layout is in
 * reference units with y up; UiScaler converts to and from window pixels with y down. buttonAt
 * reads the list from its end, so it relies on the order collectUi produced.
 */
#include "platform/interface/ui_layout.h"

#include <algorithm>
#include <cmath>

#include "platform/world.h"

namespace engine {

UiScaler UiScaler::forWindow(float width, float height) {
  UiScaler s;
  s.windowWidth = std::max(width, 1.0f);
  s.windowHeight = std::max(height, 1.0f);
  // The canvas keeps the reference area whatever the window's shape: 2560 x 720 gives sqrt(2 * 1)
  // = 1.414 and a canvas of about 1810 x 509 units.
  s.scale = std::sqrt((s.windowWidth / kUiReferenceWidth) * (s.windowHeight / kUiReferenceHeight));
  s.canvasSize = {s.windowWidth / s.scale, s.windowHeight / s.scale};
  return s;
}

Vec2 UiScaler::toPixels(Vec2 r) const { return {r.x * scale, windowHeight - r.y * scale}; }

Vec2 UiScaler::toReference(Vec2 p) const { return {p.x / scale, (windowHeight - p.y) / scale}; }

UiRect UiScaler::toPixels(const UiRect& r) const {
  // The y flip makes the rectangle's upper edge, r.y + r.h, its smallest pixel y.
  return {r.x * scale, windowHeight - (r.y + r.h) * scale, r.w * scale, r.h * scale};
}

namespace {

/// Rectangle of `r` inside its parent's rectangle `p`.
UiRect placeIn(const RectTransform& r, const UiRect& p) {
  float ax0 = p.x + p.w * r.anchorMin.x, ax1 = p.x + p.w * r.anchorMax.x;
  float ay0 = p.y + p.h * r.anchorMin.y, ay1 = p.y + p.h * r.anchorMax.y;
  // sizeDelta adds to the span between the anchors: with equal anchors it is the whole size, with
  // anchors 0 and 1 a value of -20 leaves the parent's width less 20.
  float w = (ax1 - ax0) + r.sizeDelta.x, h = (ay1 - ay0) + r.sizeDelta.y;
  float px = ax0 + (ax1 - ax0) * r.pivot.x + r.anchoredPosition.x;
  float py = ay0 + (ay1 - ay0) * r.pivot.y + r.anchoredPosition.y;
  return {px - w * r.pivot.x, py - h * r.pivot.y, w, h};
}

}  // namespace

// Recurses up to the nearest Canvas, then places each level inside the one above. An object
// without a RectTransform takes its parent's rectangle. No touch fit is applied here, so results
// can differ from collectUi's.
UiRect layoutRect(const GameObject& o, Vec2 canvas) {
  UiRect whole{0, 0, canvas.x, canvas.y};
  if (o.getComponent<Canvas>()) return whole;
  const GameObject* parent = o.transform().parent();
  UiRect p = parent ? layoutRect(*parent, canvas) : whole;
  const RectTransform* r = o.getComponent<RectTransform>();
  return r ? placeIn(*r, p) : p;
}

namespace {

/// `r` at least `least` wide and high, grown about `pivot`.
UiRect grownTo(UiRect r, float least, Vec2 pivot) {
  // The pivot's point stays put: growing from 30 to 48 with pivot 0.5 moves x by -9, with pivot 1
  // by -18, which keeps the right edge.
  if (r.w < least) r.x -= (least - r.w) * pivot.x, r.w = least;
  if (r.h < least) r.y -= (least - r.h) * pivot.y, r.h = least;
  return r;
}

struct Collecting {
  Vec2 canvas;
  const UiFit& fit;
  int root = 0;
  std::vector<UiElement>& out;
  std::vector<UiRect>& before;  // each element's rectangle as the scene lays it out
};

// Carries two layouts down the tree, the fitted one and the scene's own, since children of a grown
// button are placed in its grown rectangle. Returning early drops the whole subtree. A nested
// canvas starts again from the full canvas but keeps its root's index.
void collect(GameObject& o, Collecting& c, UiRect parentRect, UiRect parentBefore, Button* owner) {
  if (!o.activeSelf()) return;
  if (Canvas* cv = o.getComponent<Canvas>(); cv && !cv->enabled()) return;
  UiRect rect = parentRect, before = parentBefore;
  const Vec2 canvas = c.canvas;
  if (o.getComponent<Canvas>()) {
    rect = before = {0, 0, canvas.x, canvas.y};
  } else if (const RectTransform* r = o.getComponent<RectTransform>()) {
    rect = placeIn(*r, parentRect);
    before = placeIn(*r, parentBefore);
    // A button with a face to press grows to a thumb's size; what it holds follows.
    if (c.fit.active() && o.getComponent<Button>() && rect.w > 0 && rect.h > 0)
      rect = grownTo(rect, c.fit.minControl, r->pivot);
  }
  UiElement e;
  e.object = &o;
  e.rect = rect;
  e.image = o.getComponent<Image>();
  e.text = o.getComponent<Text>();
  e.button = o.getComponent<Button>();
  // Cleared rather than skipped, so a button on the same object still enters the list and can be
  // hit.
  if (e.image && !e.image->enabled()) e.image = nullptr;
  if (e.text && !e.text->enabled()) e.text = nullptr;
  if (e.button) owner = e.button;
  e.owner = owner;
  e.canvas = c.root;
  if (e.text) {
    e.fontSize = std::max(float(e.text->fontSize), c.fit.minText);
    e.fontFloor = c.fit.minText;
  }
  // Both lists grow together, because spaceForTouch matches them by index. An object with nothing
  // to draw or press is left out, yet its children are still visited.
  if (e.image || e.text || e.button) {
    c.out.push_back(e);
    c.before.push_back(before);
  }
  for (GameObject* child : o.transform().children()) collect(*child, c, rect, before, owner);
}

}  // namespace

std::vector<UiElement> collectWindowUi(const World& world, const UiScaler& scaler) {
  return collectUi(world, scaler.canvasSize, interfaceFit(world, scaler));
}

std::vector<UiElement> collectUi(const World& world, Vec2 canvas, const UiFit& fit) {
  std::vector<Canvas*> roots;
  for (Canvas* c : world.findObjectsOfType<Canvas>()) {
    const GameObject* parent = c->gameObject().transform().parent();
    // A canvas below another is reached through its root's walk; listing it here too would collect
    // it twice.
    if (!parent || !parent->getComponentInParent<Canvas>()) roots.push_back(c);
  }
  std::stable_sort(roots.begin(), roots.end(), [](Canvas* a, Canvas* b) { return a->sortOrder < b->sortOrder; });
  std::vector<UiElement> out;
  std::vector<UiRect> before;
  Collecting c{canvas, fit, 0, out, before};
  const UiRect whole{0, 0, canvas.x, canvas.y};
  for (Canvas* root : roots) {
    collect(root->gameObject(), c, whole, whole, nullptr);
    ++c.root;
  }
  // Runs only once the list is complete: it compares controls with each other and finds each
  // subtree as a run of consecutive elements.
  if (fit.active()) spaceForTouch(out, before, fit);
  return out;
}

Button* buttonAt(const std::vector<UiElement>& elements, Vec2 point) {
  for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
    if (!it->rect.contains(point.x, point.y)) continue;
    // A button that cannot be pressed still ends the search, so the press does not fall through to
    // what lies beneath.
    if (it->owner) return it->owner->interactable && it->owner->isActiveAndEnabled() ? it->owner : nullptr;
    if (it->image && it->image->color.a > 0) return nullptr;
  }
  return nullptr;
}

Color buttonTint(ButtonLook look) {
  switch (look) {
    case ButtonLook::Hovered:
      return {0.92f, 0.92f, 0.92f, 1};
    case ButtonLook::Pressed:
      return {0.75f, 0.75f, 0.75f, 1};
    case ButtonLook::Disabled:
      return {0.6f, 0.6f, 0.6f, 0.55f};
    case ButtonLook::Normal:
      break;
  }
  return {1, 1, 1, 1};
}

std::string ClickResult::text() const {
  if (!button.empty()) return button;
  return takenBy.empty() ? "(nothing)" : "(" + takenBy + ")";
}

}  // namespace engine
