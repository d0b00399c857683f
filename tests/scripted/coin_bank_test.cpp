// The coin bank and the character carousel of the scripted menu.
#include <gtest/gtest.h>

#include "scripted/menu_script_handler.h"
#include "scripted/selection_store_handler.h"
#include "scripted/store_script_handler.h"
#include "scripted_test_support.h"
#include "support/status_checks.h"

using scripted_test::Flow;

namespace {

// Prefix of the paths that the tests press and read in the carousel panel.
const std::string S = "MenuCanvas/SelectionPanel";

class Carousel : public Flow {
 protected:
  // Prices of the scene's carousel: 0, 60, 100, 150.
  void open(int balance) {
    // The balance is stored before the scene loads, so the menu starts up with it already in
    // place.
    EXPECT_TRUE(succeeded(w.prefs().setInt("TotalCoinsEarned", balance)));
    load("ScriptedMenu");
    w.runFor(2.1);
    MenuScript_Handler::msh->showSelectionScene();
    w.runFrames(1);  // the carousel starts with its panel
  }
  SelectionStoreHandler& carousel() { return *at(S)->getComponent<SelectionStoreHandler>(); }
  StoreScriptHandler& bank() { return *StoreScriptHandler::storeScript; }
  // Moves to the right only: if the carousel is already at or past `index`, nothing is pressed. A
  // failed press leaves this helper but not the test that called it, since ASSERT_TRUE returns
  // from the current function alone.
  void stepRightTo(int index) {
    while (carousel().currentSelected < index) ASSERT_TRUE(press(S + "/Right"));
  }
};

}  // namespace

TEST_F(Carousel, BuysAtExactlyThePriceAndRefusesOneCoinShort) {
  // At a price of 100, a balance of 100 leaves 0, 99 is refused and stays 99, and 250 leaves 150.
  struct Case {
    int balance;
    bool bought;
    int left;
  } cases[] = {{100, true, 0}, {99, false, 99}, {250, true, 150}};
  for (const Case& c : cases) {
    SCOPED_TRACE("balance " + std::to_string(c.balance));
    // A case must not inherit the unlock stored by the one before it: with UnlockedPlayer2 still
    // at 1, the Buy button expected below would not be shown.
    w.services().setPrefs(nullptr);
    open(c.balance);
    stepRightTo(2);  // price 100
    ASSERT_TRUE(shown(S + "/Buy"));
    EXPECT_EQ(textAt(S + "/Price/Amount"), "100");
    ASSERT_TRUE(press(S + "/Buy"));
    // The fallback of -1 tells a missing key from a balance that was really spent down to 0.
    EXPECT_EQ(pref("TotalCoinsEarned", -1), c.left);
    EXPECT_EQ(pref("UnlockedPlayer2", 0), c.bought ? 1 : 0);
    EXPECT_EQ(shown(S + "/NotEnoughCoins"), !c.bought);
    EXPECT_EQ(shown(S + "/SelectControl"), c.bought);
    EXPECT_EQ(shown(S + "/Buy"), !c.bought);
    EXPECT_EQ(textAt(S + "/Coins/Amount"), std::to_string(c.bought ? c.left : c.balance));
  }
}

TEST_F(Carousel, FirstCharacterIsFreeAndTheOthersStayLockedUntilBought) {
  open(0);
  // Opening the carousel is enough to store this unlock, even with no coins.
  EXPECT_EQ(pref("UnlockedPlayer0", 0), 1);
  EXPECT_TRUE(shown(S + "/SelectControl/Slot0/Select"));
  EXPECT_FALSE(shown(S + "/Buy"));
  ASSERT_TRUE(press(S + "/Right"));
  // The refresh only reads the stored unlocks: the locked view is reachable.
  EXPECT_FALSE(shown(S + "/SelectControl"));
  EXPECT_TRUE(shown(S + "/Buy"));
  EXPECT_EQ(textAt(S + "/Price/Amount"), "60");
  EXPECT_EQ(pref("UnlockedPlayer1", 0), 0);

  // A later start finds the first unlock set and writes nothing.
  EXPECT_TRUE(succeeded(w.prefs().setInt("UnlockedPlayer0", 5)));
  load("ScriptedMenu");
  w.runFrames(1);
  // A start that wrote the unlock again would leave 1 here, the value the first start stored.
  EXPECT_EQ(pref("UnlockedPlayer0", 0), 5);
}

TEST_F(Carousel, ArrowsShowOnlyWhereTheyLead) {
  open(0);
  // Walks from 0 up to 3 and back. The left arrow is missing just at index 0 and the right one
  // just at 3, the last of the four characters.
  struct Step {
    bool right;
    int index;
    bool leftShown, rightShown;
  } steps[] = {{true, 1, true, true},  {true, 2, true, true},  {true, 3, true, false},
               {false, 2, true, true}, {false, 1, true, true}, {false, 0, false, true}};
  EXPECT_FALSE(shown(S + "/Left"));
  EXPECT_TRUE(shown(S + "/Right"));
  for (const Step& s : steps) {
    ASSERT_TRUE(press(S + (s.right ? "/Right" : "/Left")));
    EXPECT_EQ(carousel().currentSelected, s.index);
    EXPECT_EQ(shown(S + "/Left"), s.leftShown) << "at " << s.index;
    EXPECT_EQ(shown(S + "/Right"), s.rightShown) << "at " << s.index;
    for (int i = 0; i < 4; ++i) EXPECT_EQ(shown("Stage/Character" + std::to_string(i)), i == s.index);
  }
}

TEST_F(Carousel, SelectStoresItsBindingsIndexAndLoadsBuildIndexOne) {
  open(0);
  carousel().selectedPlayer(3);  // a binding's argument, whatever is on display
  // The two keys differ only in the case of their first letter, and selecting writes the
  // lower-case one.
  EXPECT_EQ(pref("currentSelectedPlayer", -1), 3);
  EXPECT_EQ(pref("CurrentSelectedPlayer", -1), -1);
  w.runFrames(1);
  EXPECT_EQ(w.activeSceneIndex(), 1);
}

TEST_F(Carousel, SelectButtonOfTheCharacterOnDisplayNamesThatCharacter) {
  // Unlocked beforehand because the balance is 0: a locked character would show Buy instead of its
  // select button.
  EXPECT_TRUE(succeeded(w.prefs().setInt("UnlockedPlayer1", 1)));
  open(0);
  ASSERT_TRUE(press(S + "/Right"));
  w.runFrames(1);
  EXPECT_FALSE(shown(S + "/SelectControl/Slot0/Select"));
  ASSERT_TRUE(press(S + "/SelectControl/Slot1/Select"));
  EXPECT_EQ(pref("currentSelectedPlayer", -1), 1);
}

TEST(CoinBank, GrantsOnceAndAnswersPricesWithoutSpending) {
  engine::World w;
  auto* bank = w.createObject("Bank").addComponent<StoreScriptHandler>();
  bank->costOfProduct = {0, 40};
  bank->rewardPerLevels = {10};
  EXPECT_EQ(bank->getTotalEarnedCoins(), 0);
  bank->firstTimeComing(200);
  EXPECT_EQ(bank->getTotalEarnedCoins(), 200);
  bank->setTotalEarnedCoins(30);
  bank->firstTimeComing(200);  // the grant is given once per install
  EXPECT_EQ(bank->getTotalEarnedCoins(), 30);
  // The balance is 30 and the price 40, so the answer is no; with 40 it turns to yes.
  EXPECT_FALSE(bank->buyCurrentProduct(1));
  bank->setTotalEarnedCoins(40);
  EXPECT_TRUE(bank->buyCurrentProduct(1));
  // Still 40 after a yes: this call compares and does not deduct. Whoever acts on the answer has
  // to take the coins off.
  EXPECT_EQ(bank->getTotalEarnedCoins(), 40);

  engine::LogCapture log;
  // The price list has entries 0 and 1, so 2 is just past its end and -1 just before its start.
  // Both are logged, and they answer false and a price of 0 instead of reading outside the list.
  EXPECT_FALSE(bank->buyCurrentProduct(2));
  EXPECT_EQ(bank->returnCostOfProduct(-1), 0);
  EXPECT_EQ(bank->getRewardOfLevel(0), 10);
  EXPECT_TRUE(log.contains("StoreScriptHandler: costOfProduct has no entry 2"));
  EXPECT_TRUE(log.contains("StoreScriptHandler: costOfProduct has no entry -1"));
}

TEST(CoinBank, FirstBankOfARunOutlivesLaterCopies) {
  engine::World w;
  engine::GameObject& first = w.createObject("Bank");
  auto* bank = first.addComponent<StoreScriptHandler>();
  // Held as an ObjectRef because the object is gone after the next frame; a plain reference would
  // dangle, while this can still be asked whether it is alive.
  engine::ObjectRef second = w.createObject("Bank2").ref();
  second->addComponent<StoreScriptHandler>();
  w.runFrames(1);
  EXPECT_EQ(StoreScriptHandler::storeScript.get(), bank);
  EXPECT_FALSE(second.alive());
  EXPECT_TRUE(first.survivesLoads());
}
