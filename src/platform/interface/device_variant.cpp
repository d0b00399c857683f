/*
 * Swaps an interface element's text and RectTransform values when touch play starts and swaps them
 * back when it stops, or deactivates the object where it has no use. touchShown_ records which
 * variant is in place, so apply can run every frame and act only on a change.
 */
#include "platform/interface/device_variant.h"

#include "platform/components/ui.h"
#include "platform/game_object.h"
#include "platform/reflection.h"
#include "platform/services/app_services.h"
#include "platform/services/services.h"
#include "platform/world.h"

namespace engine {

void DeviceVariant::reflect(TypeBuilder<DeviceVariant>& t) {
  t.field("hideInBrowser", &DeviceVariant::hideInBrowser)
      .field("touchText", &DeviceVariant::touchText)
      .field("hideOnTouch", &DeviceVariant::hideOnTouch)
      .field("touchPlaced", &DeviceVariant::touchPlaced)
      .field("touchPosition", &DeviceVariant::touchPosition)
      .field("touchRectSize", &DeviceVariant::touchRectSize)
      .field("touchAnchored", &DeviceVariant::touchAnchored)
      .field("touchAnchorMin", &DeviceVariant::touchAnchorMin)
      .field("touchAnchorMax", &DeviceVariant::touchAnchorMax);
}

void DeviceVariant::apply() {
  const AppServices& app = world().services().app();
  if ((hideInBrowser && app.inBrowser()) || (hideOnTouch && app.playsByTouch())) {
    gameObject().setActive(false);
    return;
  }
  // touchShown_ starts false, so the first switch is to touch, and the element's own values are
  // saved before they are ever restored.
  if (app.playsByTouch() == touchShown_) return;
  const bool byTouch = app.playsByTouch();
  if (Text* text = touchText.empty() ? nullptr : getComponent<Text>()) {
    // Saved at each switch to touch, so a text set during play before it comes back too.
    if (byTouch) ownText_ = text->text;
    text->setText(byTouch ? touchText : ownText_);
  }
  place(byTouch);
  touchShown_ = byTouch;
}

void DeviceVariant::place(bool byTouch) {
  RectTransform* r = touchPlaced ? getComponent<RectTransform>() : nullptr;
  if (!r) return;
  const bool sized = touchRectSize.x != 0 || touchRectSize.y != 0;
  if (byTouch) {
    ownPosition_ = r->anchoredPosition;
    ownSize_ = r->sizeDelta;
    ownAnchorMin_ = r->anchorMin, ownAnchorMax_ = r->anchorMax;
    r->anchoredPosition = touchPosition;
    if (sized) r->sizeDelta = touchRectSize;
    if (touchAnchored) r->anchorMin = touchAnchorMin, r->anchorMax = touchAnchorMax;
  } else {
    // place(true) saved all four values whatever the touch options changed, so no option is tested
    // here.
    r->anchoredPosition = ownPosition_;
    r->sizeDelta = ownSize_;
    r->anchorMin = ownAnchorMin_, r->anchorMax = ownAnchorMax_;
  }
}

}  // namespace engine
