// The game keeps four balances that never meet (the coin bank, the store's
// coins, the main menu's bonus score, a level's own score). Every screen
// names the one it shows or spends, so a player never meets two different
// amounts both called "Coins".
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "facts/balance_names.h"
#include "platform/components/ui.h"
#include "platform/world.h"
#include "support/shipped_game.h"

using namespace engine;

namespace {

std::string lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return s;
}

bool contains(const std::string& text, const std::string& part) {
  return lower(text).find(lower(part)) != std::string::npos;
}

class BalanceLabels : public ShippedGameTest {
 protected:
  /// Every text of the open scene, drawn or not (dialogs wait hidden).
  std::vector<std::pair<std::string, std::string>> texts() {
    std::vector<std::pair<std::string, std::string>> all;
    for (Text* t : w.findObjectsOfType<Text>(true)) all.emplace_back(t->gameObject().path(), t->text);
    return all;
  }
  std::string textAt(const std::string& path) {
    GameObject* o = w.findByPath(path);
    Text* t = o ? o->getComponent<Text>() : nullptr;
    return t ? t->text : "(no text at " + path + ")";
  }
};

}  // namespace

TEST_F(BalanceLabels, NoTextInAnySceneCallsAnAmountJustCoinsOrScore) {
  // A word for money on its own must come with the name of its balance.
  const std::vector<std::string> names = {game::balance_names::CoinBank, game::balance_names::StoreCoins,
                                          game::balance_names::BonusScore, game::balance_names::LevelScore};
  for (const char* scene : {"MainMenu", "CharacterStore", "LevelSelection", "GamePlay", "ScriptedMenu", "Level1"}) {
    ASSERT_TRUE(succeeded(w.loadSceneNow(scene))) << scene;
    w.runFrames(2);
    for (const auto& entry : texts()) {
      const std::string& path = entry.first;
      const std::string& text = entry.second;  // a plain name: clang 14 lambdas cannot capture bindings
      if (!contains(text, "coin") && !contains(text, "score")) continue;
      bool named = std::any_of(names.begin(), names.end(), [&](const std::string& n) { return contains(text, n); });
      EXPECT_TRUE(named) << scene << ": " << path << " says \"" << text << "\" without naming its balance";
    }
  }
}

TEST_F(BalanceLabels, EachBalanceIsCaptionedWithItsOwnName) {
  struct Case {
    const char* scene;
    const char* path;
    const char* name;
  };
  const Case cases[] = {
      // The main menu shows two balances side by side: the coin bank (the
      // hunt levels' box) and the video bonus.
      {"MainMenu", "SelectionMenu/Home/Coins/Caption", game::balance_names::CoinBank},
      {"MainMenu", "SelectionMenu/SelectionPanel/Coins/Caption", game::balance_names::CoinBank},
      {"MainMenu", "SelectionMenu/LevelSelection/Coins/Caption", game::balance_names::CoinBank},
      {"MainMenu", "MainMenuCanvas/MainPanel/ScoreCaption", game::balance_names::BonusScore},
      {"MainMenu", "MainMenuCanvas/MainPanel/Bonus/Label", game::balance_names::BonusScore},
      {"CharacterStore", "StoreCanvas/Shop/CashCaption", game::balance_names::StoreCoins},
      {"CharacterStore", "StoreCanvas/NotEnough/Box/Message", game::balance_names::StoreCoins},
      {"ScriptedMenu", "MenuCanvas/SelectionPanel/Coins/Caption", game::balance_names::CoinBank},
      {"ScriptedMenu", "MenuCanvas/SelectionPanel/NotEnoughCoins/Message", game::balance_names::CoinBank},
      // The paid revive says what it spends.
      {"GamePlay", "Canvas/WinFailed/ReviveCash/Label", game::balance_names::LevelScore},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(succeeded(w.loadSceneNow(c.scene))) << c.scene;
    w.runFrames(2);
    EXPECT_TRUE(contains(textAt(c.path), c.name)) << c.scene << ": " << c.path << " reads \"" << textAt(c.path)
                                                  << "\", not the name of its balance (" << c.name << ")";
  }
}
