// The first flow from a fresh install, on the shipped scenes and build list:
// consent, store, a video bonus spent on an animal, the level list, the
// loading screen, a won level and the level list again.
#include <gtest/gtest.h>

#include <string>

#include "facts/level_table.h"
#include "level/game_playz.h"
#include "level/level_manger.h"
#include "level/levels.h"
#include "platform/ad_services/ads.h"
#include "platform/components/ui.h"
#include "platform/services/services.h"
#include "platform/world.h"
#include "support/found.h"
#include "support/shipped_game.h"

using namespace engine;

namespace {

class FirstFlow : public ShippedGameTest {
 protected:
  std::string textAt(const std::string& path) {
    GameObject* o = w.findByPath(path);
    return o && o->getComponent<Text>() ? o->getComponent<Text>()->text : "<no text>";
  }
  int pref(const char* key) { return w.prefs().getInt(key, -1); }
};

}  // namespace

TEST_F(FirstFlow, ANewPlayerBuysAnAnimalWithAVideoBonusAndWinsLevelSeven) {
  // First launch: the consent panel is up.
  ASSERT_TRUE(w.loadSceneNow("MainMenu"));
  w.runFor(2.0);  // the player reads it; the ad services start meanwhile
  ASSERT_TRUE(onScreen("MainMenuDialogs/PrivacyPanel"));
  tap("MainMenuDialogs/PrivacyPanel/Box/Agree");
  EXPECT_EQ(pref("Policy"), 2);
  EXPECT_FALSE(onScreen("MainMenuDialogs/PrivacyPanel")) << "agreeing closes the panel";

  tap("MainMenuCanvas/MainPanel/Play");
  w.runFrame();
  ASSERT_EQ(w.activeSceneName(), "CharacterStore");
  w.runFrame();
  const std::string shop = "StoreCanvas/Shop/";
  EXPECT_EQ(textAt(shop + "Cash"), "0");

  // The striped animal costs 300: not enough coins, so watch a video.
  tap(shop + "Next");
  EXPECT_EQ(textAt(shop + "PriceTag/Price"), "300");
  tap(shop + "BuyButton");
  ASSERT_TRUE(onScreen("StoreCanvas/NotEnough"));
  tap("StoreCanvas/NotEnough/Box/Yes");
  w.runFor(5.0);  // the video plays to its end
  EXPECT_EQ(w.services().get<engine::AdServices>().countRequests(AdKind::Video, "show"), 1);
  EXPECT_EQ(pref("TotalScore"), 500);
  EXPECT_FALSE(onScreen("StoreCanvas/NotEnough"));
  EXPECT_EQ(textAt(shop + "Cash"), "500");

  // Back and forth brings the buy button back; the purchase leaves 200.
  tap(shop + "Next");
  tap(shop + "Prev");
  tap(shop + "BuyButton");
  ASSERT_TRUE(onScreen("StoreCanvas/BuyCanvas"));
  tap("StoreCanvas/BuyCanvas/Box/Yes");
  EXPECT_EQ(pref("TotalScore"), 200);
  EXPECT_EQ(pref("StripedPredator"), 1);
  tap(shop + "PlayButton");
  EXPECT_EQ(pref("PlayerIndex"), 1);
  w.runFrame();
  ASSERT_EQ(w.activeSceneName(), "LevelSelection");
  w.runFrame();

  // Level 7's icon: stored, then the loading screen, then the level a second later.
  tap("Canvas/Levels/First/7");
  EXPECT_EQ(pref("CurrentLevel"), 7);
  EXPECT_EQ(pref("Complete"), 7);
  w.runFrame();
  ASSERT_EQ(w.activeSceneName(), "Loading");
  w.runFor(0.9);
  EXPECT_EQ(w.activeSceneName(), "Loading");
  w.runFor(0.2);
  ASSERT_EQ(w.activeSceneName(), "GamePlay");
  w.runFrames(2);

  // The last catch wins the level; the success panel's next button leads on.
  GamePlayz* level = GamePlayz::ins.get();
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(level->indexLevel, 7);
  // The animal bought and on display at Play is the one played, in its coat.
  ASSERT_TRUE(level->MarrowjawMesh);
  EXPECT_EQ(level->MarrowjawMesh->material().mainTexture.name, "predator_striped");
  level->countEnemies = 0;
  level->CheckLevelSuccess();
  w.runFor(2.5);
  ASSERT_TRUE(level->WinLevelUp && uiVisible(*level->WinLevelUp));
  level->nextLevel();
  w.runFrame();
  ASSERT_EQ(w.activeSceneName(), "LevelSelect");
  w.runFrame();

  // The icons show the stored progress: level 7 with its three stars, the
  // current level (1 on this first run) with its marker and no stars.
  auto icon = [&](int n) -> Levels& {
    const std::string path = std::string("Canvas/Levels/") + (n % 2 ? "First/" : "Second/") + std::to_string(n);
    return found(found(w.findByPath(path), "icon " + path).getComponent<Levels>(), "Levels on " + path);
  };
  auto starsShown = [](const Levels& l) {
    int k = 0;
    for (const ObjectRef& s : l.Stars) k += s->activeSelf();
    return k;
  };
  ASSERT_EQ(LevelManger::ins->currentLevel, 1);
  EXPECT_TRUE(icon(1).CurrentLevel->activeSelf());
  EXPECT_EQ(starsShown(icon(1)), 0);
  EXPECT_EQ(starsShown(icon(7)), 3);
  EXPECT_FALSE(icon(7).CurrentLevel->activeSelf());
  for (int n = 1; n <= game::level_table::kLevelCount; ++n) EXPECT_TRUE(icon(n).btn->interactable) << n;
}
