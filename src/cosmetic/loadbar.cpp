/*
 * Raises the image's fill by a fixed step in each update.
 */
#include "cosmetic/loadbar.h"

#include "platform/reflection.h"

void loadbar::reflect(engine::TypeBuilder<loadbar>& t) { t.field("lb", &loadbar::lb); }

void loadbar::update() {
  if (lb) lb->setFillAmount(lb->fillAmount() + kStepPerFrame);
}
