#include "platform/interface/device_variant.h"

#include "platform/app_services.h"
#include "platform/game_object.h"
#include "platform/reflection.h"
#include "platform/services.h"
#include "platform/ui.h"
#include "platform/world.h"

namespace engine {

void DeviceVariant::reflect(TypeBuilder<DeviceVariant>& t) {
  t.field("hideInBrowser", &DeviceVariant::hideInBrowser).field("touchText", &DeviceVariant::touchText)
      .field("hideOnTouch", &DeviceVariant::hideOnTouch);
}

void DeviceVariant::apply() {
  const AppServices& app = world().services().app();
  if ((hideInBrowser && app.inBrowser()) || (hideOnTouch && app.playsByTouch())) {
    gameObject().setActive(false);
    return;
  }
  Text* text = touchText.empty() ? nullptr : getComponent<Text>();
  if (!text || app.playsByTouch() == touchShown_) return;
  if (!touchShown_) ownText_ = text->text;
  touchShown_ = app.playsByTouch();
  text->setText(touchShown_ ? touchText : ownText_);
}

}  // namespace engine
