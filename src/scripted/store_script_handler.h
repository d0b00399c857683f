#pragma once
// StoreScriptHandler: the coin bank of the scripted flow. One instance lives
// for the whole run; the balance itself is kept in the preference store
// ("TotalCoinsEarned"), `totalEarnedCoins` is only its last copy.
#include <vector>

#include "platform/component.h"
#include "platform/reflection_types.h"

class StoreScriptHandler : public engine::Component {
 public:
  static void reflect(engine::TypeBuilder<StoreScriptHandler>& t);

  int totalEarnedCoins = 0;
  std::vector<int> rewardPerLevels;
  std::vector<int> costOfProduct;
  /// The live coin bank; empty once it was destroyed.
  static engine::Ref<StoreScriptHandler> storeScript;

  /// Sets the balance and stores it.
  void setTotalEarnedCoins(int temp);
  /// Reads the stored balance (0 on a fresh install).
  int getTotalEarnedCoins();
  /// True when the balance covers the price of character `temp`; spends nothing.
  bool buyCurrentProduct(int temp);
  /// Price of character `temp` (0, with a log line, for an index outside the table).
  int returnCostOfProduct(int temp) const;
  /// Reward listed for level index `temp` (0, with a log line, outside the table).
  int getRewardOfLevel(int temp) const;
  /// One-time grant: sets the balance to `temp` the first time it is called on an install.
  void firstTimeComing(int temp);

  void awake() override;
};
