#pragma once
// CarouselSlotView: scene logic of the character carousel. Shows its first
// child (a select button bound to this slot's index) only while the carousel
// has that character on display, so each select binding names its own character.
// Its select() is what that button calls: the carousel stores the choice
// under "currentSelectedPlayer" (read by the first flow's level), and the
// scripted levels spawn the character stored under "CurrentSelectedPlayer",
// which the slot writes.
#include "platform/component.h"
#include "platform/reflection_types.h"
#include "scripted/selection_store_handler.h"

class CarouselSlotView : public engine::Component {
 public:
  static void reflect(engine::TypeBuilder<CarouselSlotView>& t);

  engine::Ref<SelectionStoreHandler> carousel;
  int index = 0;

  /// Chooses this slot's character for the scripted levels, then lets the
  /// carousel store it and open the level scene (selectedPlayer).
  void select();

  void update() override;
};
