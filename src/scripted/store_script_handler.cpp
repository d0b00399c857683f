/*
 * Keeps a coin balance in the world's preferences and looks up prices and rewards in two reflected
 * tables. Setting the balance updates both the member and the preferences, while reading it
 * refreshes the member from the preferences, so the stored value is the one that decides. The
 * first instance to wake claims the static reference.
 */
#include "scripted/store_script_handler.h"

#include <string>

#include "level/stored_settings.h"
#include "platform/base/log.h"
#include "platform/reflection.h"
#include "platform/world.h"

namespace {

int entryOf(const std::vector<int>& table, int index, const char* tableName) {
  // An index equal to the size is already outside: a table of 3 entries accepts 0 to 2.
  if (index >= 0 && size_t(index) < table.size()) return table[size_t(index)];
  engine::log(std::string("StoreScriptHandler: ") + tableName + " has no entry " + std::to_string(index));
  return 0;
}
}  // namespace

engine::Ref<StoreScriptHandler> StoreScriptHandler::storeScript;

void StoreScriptHandler::reflect(engine::TypeBuilder<StoreScriptHandler>& t) {
  t.field("totalEarnedCoins", &StoreScriptHandler::totalEarnedCoins)
      .field("rewardPerLevels", &StoreScriptHandler::rewardPerLevels)
      .field("costOfProduct", &StoreScriptHandler::costOfProduct)
      .operation("setTotalEarnedCoins", &StoreScriptHandler::setTotalEarnedCoins)
      .operation("firstTimeComing", &StoreScriptHandler::firstTimeComing);
}

void StoreScriptHandler::awake() {
  if (!storeScript)
    storeScript = engine::Ref<StoreScriptHandler>(this);
  else
    world().destroy(gameObject());
  // Marked in both cases; an extra copy still goes at the end of the frame.
  world().dontDestroyOnLoad(gameObject());
}

void StoreScriptHandler::setTotalEarnedCoins(int temp) {
  totalEarnedCoins = temp;
  game::stored_settings::write(world().prefs(), game::stored_settings::TotalCoinsEarned, temp);
}

int StoreScriptHandler::getTotalEarnedCoins() {
  totalEarnedCoins = game::stored_settings::read(world().prefs(), game::stored_settings::TotalCoinsEarned);
  return totalEarnedCoins;
}

bool StoreScriptHandler::buyCurrentProduct(int temp) {
  // Read before the index check, so totalEarnedCoins is refreshed even when the index is refused.
  int balance = getTotalEarnedCoins();
  if (temp < 0 || size_t(temp) >= costOfProduct.size()) {
    engine::log("StoreScriptHandler: costOfProduct has no entry " + std::to_string(temp));
    return false;
  }
  // An exact match is enough: a balance of 100 covers a price of 100.
  return balance >= costOfProduct[size_t(temp)];
}

int StoreScriptHandler::returnCostOfProduct(int temp) const { return entryOf(costOfProduct, temp, "costOfProduct"); }

int StoreScriptHandler::getRewardOfLevel(int temp) const { return entryOf(rewardPerLevels, temp, "rewardPerLevels"); }

void StoreScriptHandler::firstTimeComing(int temp) {
  // Any stored value other than 0 means the grant was already made. The grant replaces the balance
  // instead of adding to it: with 30 stored and `temp` 50, the result is 50, not 80.
  if (game::stored_settings::read(world().prefs(), game::stored_settings::FirstTimeComing_1) != 0) return;
  game::stored_settings::write(world().prefs(), game::stored_settings::FirstTimeComing_1, 1);
  setTotalEarnedCoins(temp);
}
