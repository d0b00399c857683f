/*
 * Keeps one slot's button in step with the carousel's current selection and passes a choice on to
 * the preferences and the carousel.
 */
#include "scripted/carousel_slot_view.h"

#include "level/stored_settings.h"
#include "platform/base/log.h"
#include "platform/reflection.h"
#include "platform/world.h"

void CarouselSlotView::reflect(engine::TypeBuilder<CarouselSlotView>& t) {
  t.field("carousel", &CarouselSlotView::carousel)
      .field("index", &CarouselSlotView::index)
      .operation("select", &CarouselSlotView::select);
}

void CarouselSlotView::update() {
  engine::GameObject* button = transform().child(0);
  // Without a carousel the button keeps its present state.
  if (!button || !carousel) return;
  bool shown = carousel->currentSelected == index;
  if (button->activeSelf() != shown) button->setActive(shown);
}

void CarouselSlotView::select() {
  if (!carousel) {
    engine::log("CarouselSlotView on \"" + gameObject().path() + "\": no carousel; nothing selected");
    return;
  }
  // Written before selectedPlayer() opens the level scene, so the stored index is in place by
  // then.
  game::stored_settings::write(world().prefs(), game::stored_settings::CurrentSelectedPlayer, index);
  carousel->selectedPlayer(index);
}
