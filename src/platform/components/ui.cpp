/*
 * Computes where interface elements lie and whether they show, and runs the events of buttons and
 * toggles. Rectangles are worked out afresh from the parent chain at each call, so there is no
 * cached layout to refresh after a change.
 */
#include "platform/components/ui.h"

#include <algorithm>

#include "platform/game_object.h"
#include "platform/reflection.h"
#include "platform/world.h"

namespace engine {

void Canvas::reflect(TypeBuilder<Canvas>& t) { t.field("sortOrder", &Canvas::sortOrder); }

void RectTransform::reflect(TypeBuilder<RectTransform>& t) {
  t.field("anchorMin", &RectTransform::anchorMin)
      .field("anchorMax", &RectTransform::anchorMax)
      .field("pivot", &RectTransform::pivot)
      .field("anchoredPosition", &RectTransform::anchoredPosition)
      .field("sizeDelta", &RectTransform::sizeDelta);
}

// Recurses up to the canvas or the topmost object, then places each rectangle within its parent's.
// A canvas always takes the full reference screen, whatever its own RectTransform says.
UiRect screenRect(const GameObject& o) {
  const GameObject* parent = o.transform().parent();
  UiRect p = (parent && !parent->getComponent<Canvas>()) ? screenRect(*parent)
                                                         : UiRect{0, 0, kUiReferenceWidth, kUiReferenceHeight};
  if (o.getComponent<Canvas>()) return {0, 0, kUiReferenceWidth, kUiReferenceHeight};
  const RectTransform* r = o.getComponent<RectTransform>();
  if (!r) return p;
  // The anchors span a box in the parent and sizeDelta is added to its size. Anchors 0 and 1 with
  // sizeDelta -20 across 1280 give a width of 1260.
  float ax0 = p.x + p.w * r->anchorMin.x, ax1 = p.x + p.w * r->anchorMax.x;
  float ay0 = p.y + p.h * r->anchorMin.y, ay1 = p.y + p.h * r->anchorMax.y;
  float w = (ax1 - ax0) + r->sizeDelta.x, h = (ay1 - ay0) + r->sizeDelta.y;
  // The pivot point is found first, then the corner. The default rectangle on the full screen has
  // its pivot at (640, 360) and its corner at (590, 310).
  float px = ax0 + (ax1 - ax0) * r->pivot.x + r->anchoredPosition.x;
  float py = ay0 + (ay1 - ay0) * r->pivot.y + r->anchoredPosition.y;
  return {px - w * r->pivot.x, py - h * r->pivot.y, w, h};
}

Canvas* canvasOf(const GameObject& o) { return o.getComponentInParent<Canvas>(); }

// An element outside any canvas counts as hidden.
bool uiVisible(const GameObject& o) {
  if (!o.activeInHierarchy()) return false;
  Canvas* c = canvasOf(o);
  return c && c->enabled();
}

void Image::reflect(TypeBuilder<Image>& t) {
  t.field("sprite", &Image::sprite)
      .field("color", &Image::color)
      .field("fillAmount", &Image::fillAmount_)
      .field("filled", &Image::filled)
      .field("fillMethod", &Image::fillMethod);
}

// Reflection binds fillAmount_ directly, past this clamp; the getter clamps again on reading.
void Image::setFillAmount(float amount) { fillAmount_ = std::clamp(amount, 0.0f, 1.0f); }

void Text::reflect(TypeBuilder<Text>& t) {
  t.field("text", &Text::text)
      .field("fontSize", &Text::fontSize)
      .field("color", &Text::color)
      .field("alignment", &Text::alignment);
}

void Button::reflect(TypeBuilder<Button>& t) {
  t.field("interactable", &Button::interactable)
      .field("onClick", &Button::onClick)
      .operation("Click", &Button::clickOp);
}

bool Button::click() {
  if (!interactable || !isActiveAndEnabled()) return false;
  onClick.invoke();
  return true;
}

void Toggle::reflect(TypeBuilder<Toggle>& t) {
  t.field("isOn", &Toggle::isOn)
      .field("interactable", &Toggle::interactable)
      .field("onValueChanged", &Toggle::onValueChanged);
}

void Toggle::setIsOn(bool on) {
  if (isOn == on) return;
  // Set before the event, so listeners read the new value and one that sets it again causes no
  // second event.
  isOn = on;
  onValueChanged.invoke();
}

}  // namespace engine
