#include "scripted/carousel_slot_view.h"

void CarouselSlotView::reflect(engine::TypeBuilder<CarouselSlotView>& t) {
  t.field("carousel", &CarouselSlotView::carousel).field("index", &CarouselSlotView::index);
}
PREDATOR_COMPONENT(CarouselSlotView);

void CarouselSlotView::update() {
  engine::GameObject* button = transform().child(0);
  if (!button || !carousel) return;
  bool shown = carousel->currentSelected == index;
  if (button->activeSelf() != shown) button->setActive(shown);
}
