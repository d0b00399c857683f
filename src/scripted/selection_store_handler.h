#pragma once
// SelectionStoreHandler: the character carousel of the scripted menu. Shows
// one character at a time, offers select for an unlocked one and price plus
// buy for a locked one, pays from the coin bank and hands the chosen index to
// the level scene. Unlocks live in "UnlockedPlayer<index>"; the refresh only
// reads them, so locked characters stay locked until bought.
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/components/ui.h"
#include "platform/reflection_types.h"

class SelectionStoreHandler : public engine::Component {
 public:
  static void reflect(engine::TypeBuilder<SelectionStoreHandler>& t);

  std::vector<engine::ObjectRef> objectSelected;
  int currentSelected = 0;
  engine::ObjectRef cameraLookingAtPlayer;
  engine::ObjectRef leftButton;
  engine::ObjectRef rightButton;
  engine::ObjectRef selectPlayer;
  engine::ObjectRef buyPlayer;
  engine::ObjectRef costOfPlayer;
  engine::ObjectRef notEnoughCoins;
  engine::Ref<engine::Text> costOfPlayerText;
  engine::ObjectRef MainMarrowjawMaterial;
  int temp = 0;

  /// Steps to the next (true) or previous (false) character.
  void leftRightState(bool temp);
  /// Buys the character on display when the balance covers its price.
  void buyProduct();
  /// Stores `temp` as the chosen character and loads build index 1.
  void selectedPlayer(int temp);

  void start() override;

 private:
  void delayedLeftRightState();
  void checkUnlockedState();
};
