/*
 * Runs the character carousel on top of the unlock flags in stored settings and the balance in the
 * coin bank. Starting and stepping both go through delayedLeftRightState, which sets the arrows
 * and then lets checkUnlockedState choose between the select and buy controls for
 * `currentSelected`. A purchase takes the price from the bank, stores the flag and switches the
 * controls itself, without that refresh. Choosing a character stores its index before the next
 * scene is loaded.
 */
#include "scripted/selection_store_handler.h"

#include "level/stored_settings.h"
#include "platform/base/log.h"
#include "platform/reflection.h"
#include "platform/world.h"
#include "scripted/menu_script_handler.h"
#include "scripted/store_script_handler.h"

void SelectionStoreHandler::reflect(engine::TypeBuilder<SelectionStoreHandler>& t) {
  t.field("objectSelected", &SelectionStoreHandler::objectSelected)
      .field("currentSelected", &SelectionStoreHandler::currentSelected)
      .field("cameraLookingAtPlayer", &SelectionStoreHandler::cameraLookingAtPlayer)
      .field("leftButton", &SelectionStoreHandler::leftButton)
      .field("rightButton", &SelectionStoreHandler::rightButton)
      .field("selectPlayer", &SelectionStoreHandler::selectPlayer)
      .field("buyPlayer", &SelectionStoreHandler::buyPlayer)
      .field("costOfPlayer", &SelectionStoreHandler::costOfPlayer)
      .field("notEnoughCoins", &SelectionStoreHandler::notEnoughCoins)
      .field("costOfPlayerText", &SelectionStoreHandler::costOfPlayerText)
      .field("MainMarrowjawMaterial", &SelectionStoreHandler::MainMarrowjawMaterial)
      .field("temp", &SelectionStoreHandler::temp)
      .operation("leftRightState", &SelectionStoreHandler::leftRightState)
      .operation("buyProduct", &SelectionStoreHandler::buyProduct)
      .operation("selectedPlayer", &SelectionStoreHandler::selectedPlayer);
}

void SelectionStoreHandler::start() {
  // The first character is always free.
  if (game::stored_settings::read(world().prefs(), game::stored_settings::UnlockedPlayer0) == 0)
    game::stored_settings::write(world().prefs(), game::stored_settings::UnlockedPlayer0, 1);
  // Comes after the flag is written, so the first character is already selectable on a first run.
  // This refreshes only the controls; the character object visible at the start is the one the
  // scene has active.
  delayedLeftRightState();
}

// The end cases come last so that they override the general one. With four characters, index 0
// shows only the right arrow, 1 and 2 show both, and 3 only the left. With a single character the
// last test turns the left arrow back on, which is why leftRightState checks the range itself.
void SelectionStoreHandler::delayedLeftRightState() {
  int n = int(objectSelected.size());
  int i = currentSelected;
  if (i < n - 1) {
    setActive(leftButton, true);
    setActive(rightButton, true);
  }
  if (i == 0) setActive(leftButton, false);
  if (i == n - 1) {
    setActive(rightButton, false);
    setActive(leftButton, true);
  }
  checkUnlockedState();
}

void SelectionStoreHandler::checkUnlockedState() {
  // Only a stored value of exactly 1 counts as unlocked.
  bool unlocked =
      game::stored_settings::read(world().prefs(), game::stored_settings::unlockedPlayerKey(currentSelected)) == 1;
  setActive(costOfPlayer, !unlocked);
  setActive(buyPlayer, !unlocked);
  setActive(selectPlayer, unlocked);
  if (unlocked) return;
  int price = 0;
  if (StoreScriptHandler* bank = StoreScriptHandler::storeScript.get())
    price = bank->returnCostOfProduct(currentSelected);
  else
    engine::log("SelectionStoreHandler: no coin bank in this scene; the price shows 0");
  if (costOfPlayerText) costOfPlayerText->setText(std::to_string(price));
}

// The parameter hides the field of the same name, so the value kept by buyProduct is untouched
// here.
void SelectionStoreHandler::leftRightState(bool temp) {
  int next = currentSelected + (temp ? 1 : -1);
  if (next < 0 || next >= int(objectSelected.size())) {
    // Only a one-character carousel shows an arrow that leads out of the list.
    engine::log("SelectionStoreHandler: no character " + std::to_string(next) + " to step to");
    return;
  }
  // The old object is hidden before the index moves on. Its index is checked separately because
  // only `next` has been tested so far.
  if (size_t(currentSelected) < objectSelected.size()) setActive(objectSelected[size_t(currentSelected)], false);
  currentSelected = next;
  delayedLeftRightState();
  setActive(objectSelected[size_t(currentSelected)], true);
}

void SelectionStoreHandler::buyProduct() {
  StoreScriptHandler* bank = StoreScriptHandler::storeScript.get();
  if (!bank) {
    engine::log("SelectionStoreHandler: no coin bank in this scene; nothing can be bought");
    return;
  }
  int i = currentSelected;
  // A refusal returns before coins or flags are touched.
  if (!bank->buyCurrentProduct(i)) {
    setActive(notEnoughCoins, true);
    return;
  }
  // The price is taken off here: a balance of 500 and a price of 300 leave 200, which goes back to
  // the bank.
  temp = bank->getTotalEarnedCoins() - bank->returnCostOfProduct(i);
  bank->setTotalEarnedCoins(temp);
  setActive(costOfPlayer, false);
  setActive(buyPlayer, false);
  setActive(selectPlayer, true);
  game::stored_settings::write(world().prefs(), game::stored_settings::unlockedPlayerKey(i), 1);
  // Last, so the menu reads the reduced balance.
  if (MenuScript_Handler* menu = MenuScript_Handler::msh.get()) menu->updateCoins();
}

void SelectionStoreHandler::selectedPlayer(int temp) {
  game::stored_settings::write(world().prefs(), game::stored_settings::currentSelectedPlayer, temp);
  world().loadScene(1);
}
