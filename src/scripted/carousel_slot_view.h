#pragma once
// CarouselSlotView: scene logic of the character carousel. Shows its first
// child (a select button bound to this slot's index) only while the carousel
// has that character on display, so each select binding names its own character.
#include "platform/component.h"
#include "platform/reflection.h"
#include "scripted/selection_store_handler.h"

class CarouselSlotView : public engine::Component {
 public:
  static void reflect(engine::TypeBuilder<CarouselSlotView>& t);

  engine::Ref<SelectionStoreHandler> carousel;
  int index = 0;

  void update() override;
};
