// The shipped first-flow scenes: what they hold and how their controls are wired.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <set>
#include <nlohmann/json.hpp>

#include "frontend/main_menu.h"
#include "frontend/outbound_links.h"
#include "frontend/purchase.h"
#include "platform/ad_services/ads.h"
#include "platform/audio.h"
#include "platform/components/render_model.h"
#include "platform/input.h"
#include "platform/resources.h"
#include "platform/services/app_services.h"
#include "platform/services/services.h"
#include "platform/storage/preferences.h"
#include "platform/world.h"
#include "support/shipped_game.h"
#include "support/status_checks.h"

using namespace engine;

namespace {

// Runs on the scene files the game ships, loaded into the fixture's world `w`. The tests find
// objects by their path in the scene, so renaming or moving an object in a scene file breaks the
// lookups here too.
class ShippedScene : public ShippedGameTest {
 protected:
  // The frame after the load gives the scene's components their first update, so a test starts
  // from a running scene and not from a freshly read one.
  void open(const char* scene) {
    ASSERT_TRUE(succeeded(w.loadSceneNow(scene)));
    w.runFrame();
  }
};

// The level controller's animals as the level scene file lists them.
std::vector<std::string> levelAnimalCoats() {
  std::ifstream in(std::string(PREDATOR_ASSET_DIR "/scenes/gameplay.json"));
  nlohmann::json scene = nlohmann::json::parse(in);
  std::vector<std::string> coats;
  // Walks the object tree depth first; it is a `std::function` because the lambda has to call
  // itself. An object without "components" or "children" falls back to an empty array, which ends
  // the recursion. A later GamePlayz would replace the list of an earlier one, and with none the
  // list stays empty.
  std::function<void(const nlohmann::json&)> walk = [&](const nlohmann::json& o) {
    for (const auto& c : o.value("components", nlohmann::json::array()))
      if (c["type"] == "GamePlayz") coats = c["playersTextures"].get<std::vector<std::string>>();
    for (const auto& child : o.value("children", nlohmann::json::array())) walk(child);
  };
  for (const auto& o : scene["objects"]) walk(o);
  return coats;
}

}  // namespace

TEST_F(ShippedScene, TheStoreOffersTheLevelsAnimalsInItsOrderWithPrices) {
  std::vector<std::string> coats = levelAnimalCoats();
  // A scene without the controller gives an empty list and stops the test here, before anything is
  // indexed.
  ASSERT_GE(coats.size(), 3u);
  open("CharacterStore");
  Purchase* store = w.findObjectOfType<Purchase>();
  ASSERT_NE(store, nullptr);
  // Both sizes are asserted, not just expected, because the loop indexes PlayerShow and
  // PlayerPrice with positions taken from `coats`.
  ASSERT_EQ(store->PlayerShow.size(), coats.size()) << "one store item per animal of the level controller";
  ASSERT_EQ(store->PlayerPrice.size(), coats.size());
  EXPECT_EQ(store->PlayerPrice[0], 0);
  std::set<std::string> keys;
  for (size_t i = 0; i < coats.size(); ++i) {
    GameObject& item = *store->PlayerShow[i];
    // Looked at before Next is called, so each later item must still be hidden when its turn
    // comes. Item 0 shows without a step; item 2 appears on the second Next.
    EXPECT_EQ(item.activeSelf(), i == 0) << "only the first animal is on display at the start";
    if (i > 0) store->Next();
    ASSERT_TRUE(item.activeSelf()) << i;
    EXPECT_EQ(item.getComponent<MeshRenderer>()->material().mainTexture.name, coats[i]) << "shown in its level coat";
    if (i > 0) {
      // Strictly rising from the 0 checked above, so each animal after the first costs something
      // and no two share a price.
      EXPECT_GT(store->PlayerPrice[i], store->PlayerPrice[i - 1]);
    }
    // The set drops duplicates: if two of three items shared a name, it would hold 2 keys and the
    // size check below would fail.
    keys.insert(item.name());
  }
  EXPECT_EQ(keys.size(), coats.size()) << "every animal has its own ownership key";
}

TEST_F(ShippedScene, TheStoreShowcaseTurnsAndHidesWithItsPanel) {
  open("CharacterStore");
  GameObject* camera = w.findByPath("StoreWorld/Main Camera");
  ASSERT_NE(camera, nullptr);
  Vec3 before = camera->transform().position();
  w.runFrames(60);
  EXPECT_GT(distance(before, camera->transform().position()), 0.05f) << "the showcase drifts round the animal";

  GameObject* characters = w.findByPath("StoreWorld/Showcase/Characters");
  // The characters stand under StoreWorld, outside the canvas, and `activeSelf` reads their own
  // flag, so they cannot simply inherit the shop's state. No frame runs in between: the change has
  // to follow at once.
  w.findByPath("StoreCanvas/Shop")->setActive(false);
  EXPECT_FALSE(characters->activeSelf());
  w.findByPath("StoreCanvas/Shop")->setActive(true);
  EXPECT_TRUE(characters->activeSelf());
}

TEST_F(ShippedScene, TheStoresClicksAndSoundSwitchUseTheGamesClickAndSprites) {
  open("CharacterStore");
  Purchase* store = w.findObjectOfType<Purchase>();
  EXPECT_NE(w.audio().clip(store->Sound_Touch.name), nullptr) << "the click clip is one the game makes";
  EXPECT_NE(w.resources().sprite(store->VolumeOff.name), nullptr);
  EXPECT_NE(w.resources().sprite(store->VolumeOnB.name), nullptr);
  // Quit does not leave straight away: it opens the rating window, No there leads to the exit
  // window, and No there closes that one. The taps have to keep this order.
  tap("StoreCanvas/Shop/Quit");
  EXPECT_TRUE(onScreen("StoreCanvas/RateWind"));
  tap("StoreCanvas/RateWind/Box/No");
  EXPECT_TRUE(onScreen("StoreCanvas/ExitWind"));
  tap("StoreCanvas/ExitWind/Box/No");
  EXPECT_FALSE(onScreen("StoreCanvas/ExitWind"));
}

TEST_F(ShippedScene, MainMenuButtonsReachTheirWindowsLinksAndSound) {
  // Must be stored before the scene opens, because the consent panel decides at launch. 2 is the
  // value that agreeing stores; 1 or no value would bring the panel up.
  EXPECT_TRUE(succeeded(w.prefs().setInt("Policy", 2)));
  open("MainMenu");
  EXPECT_FALSE(onScreen("MainMenuDialogs/PrivacyPanel")) << "agreed before";
  EXPECT_FALSE(onScreen("MainMenuDialogs/Exit"));
  tap("MainMenuCanvas/MainPanel/Exit");
  EXPECT_TRUE(onScreen("MainMenuDialogs/Exit"));
  tap("MainMenuDialogs/Exit/Box/No");
  tap("MainMenuCanvas/MainPanel/Rate");
  tap("MainMenuDialogs/Rate/Box/RateNow");
  tap("MainMenuCanvas/MainPanel/MoreGames");
  // Requests are kept in the order of the taps, RateNow before MoreGames, and the size is asserted
  // because both are indexed next.
  ASSERT_EQ(w.services().app().linkRequests().size(), 2u);
  EXPECT_EQ(w.services().app().linkRequests()[0].url, outboundLinks(w).storePage);
  EXPECT_EQ(w.services().app().linkRequests()[1].url, outboundLinks(w).developerPage);

  tap("MainMenuCanvas/MainPanel/Sound");
  EXPECT_EQ(w.audio().listenerVolume(), 0);
  EXPECT_EQ(w.findByPath("MainMenuCanvas/MainPanel/Sound")->getComponent<Image>()->sprite.name, "off");
  tap("MainMenuCanvas/MainPanel/Sound");
  EXPECT_EQ(w.audio().listenerVolume(), 1);
}

TEST_F(ShippedScene, TheMainMenusVideoBonusCountsOnlyAFinishedVideo) {
  EXPECT_TRUE(succeeded(w.prefs().setInt("Policy", 2)));
  // Copies the current settings and changes only the outcome, so the rest of the advert setup
  // stays as it was.
  AdSettings skipped = w.services().get<engine::AdServices>().settings();
  skipped.video.outcome = VideoOutcome::Skipped;
  ASSERT_TRUE(w.services().get<engine::AdServices>().configure(skipped));
  open("MainMenu");
  w.runFor(2.0);  // the ad controller starts the services; a video loads
  tap("MainMenuCanvas/MainPanel/Bonus");
  w.runFor(5.0);
  // The default of -1 tells a missing key from a stored 0, so this shows that no score was written
  // at all.
  EXPECT_EQ(w.prefs().getInt("PlayerScore", -1), -1) << "a skipped video gives nothing";

  AdSettings finished = w.services().get<engine::AdServices>().settings();
  finished.video.outcome = VideoOutcome::Finished;
  ASSERT_TRUE(w.services().get<engine::AdServices>().configure(finished));
  w.runFor(2.0);
  tap("MainMenuCanvas/MainPanel/Bonus");
  w.runFor(5.0);
  EXPECT_EQ(w.prefs().getInt("PlayerScore"), 500);
  EXPECT_EQ(w.findByPath("MainMenuCanvas/MainPanel/Score")->getComponent<Text>()->text, "500");
}

TEST_F(ShippedScene, TheMainMenuStandsStillUnderItsVideo) {
  EXPECT_TRUE(succeeded(w.prefs().setInt("Policy", 2)));
  open("MainMenu");
  w.runFor(2.0);                                                             // a video loads
  Transform& plinth = w.findByPath("MainMenuBackdrop/Plinth")->transform();  // it turns all the time
  tap("MainMenuCanvas/MainPanel/Bonus");
  ASSERT_TRUE(w.services().get<engine::AdServices>().showing());
  w.runFrame();
  // A copy taken one frame after the tap, while `plinth` is a reference that follows the live
  // rotation.
  const Quat turned = plinth.rotation();
  w.runFrames(120);
  EXPECT_TRUE(w.services().get<engine::AdServices>().showing());
  EXPECT_TRUE(nearlyEqual(plinth.rotation(), turned, 1e-6f)) << "nothing moves under the advert";
  // Together with the 1 + 120 frames before, this makes 241: the advert must still be up at frame
  // 121 after the tap and be gone by frame 241. A different video length can break either check.
  w.runFrames(120);
  ASSERT_FALSE(w.services().get<engine::AdServices>().showing());
  EXPECT_FALSE(nearlyEqual(plinth.rotation(), turned, 1e-3f)) << "and it turns on once it closes";
}

TEST_F(ShippedScene, TheLoadingBarVisiblyFillsBeforeTheLevelOpens) {
  open("Loading");
  Image* fill = w.findByPath("LoadingCanvas/Panel/Bar/Fill")->getComponent<Image>();
  // Read after the frame that `open` already ran, so the difference covers exactly 30 frames: 30 *
  // 0.009 = 0.27 of the bar.
  float start = fill->fillAmount();
  w.runFrames(30);
  EXPECT_NEAR(fill->fillAmount() - start, 30 * 0.009f, 1e-4f);
  EXPECT_EQ(w.activeSceneName(), "Loading");
}

TEST_F(ShippedScene, TheStoresAnimalsCostNothingThreeHundredAndEightHundred) {
  open("CharacterStore");
  Purchase* store = w.findObjectOfType<Purchase>();
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->PlayerPrice, (std::vector<int>{0, 300, 800}));
}

// The look input (mouse, right stick, a drag) turns the store's view round
// the animal on display, either way; left alone it drifts slowly.
TEST_F(ShippedScene, TheLookInputTurnsTheStoresViewRoundTheAnimal) {
  open("CharacterStore");
  Transform& camera = w.findByPath("StoreWorld/Main Camera")->transform();
  const Vec3 centre = w.findByPath("StoreWorld/Showcase")->transform().position();
  // Sets the look axis, runs 30 frames and returns the signed angle in degrees that the camera
  // went round `centre`. Small steps are summed because a single start-to-end angle could not tell
  // a turn of 270 degrees from one of -90.
  auto turnedOver = [&](float look) {
    w.input().setAxis("Mouse X", look);
    Vec3 a = camera.position() - centre;
    double turned = 0;
    for (int i = 0; i < 30; ++i) {
      w.runFrame();
      Vec3 b = camera.position() - centre;
      // Cross product over dot product of the two offsets in the ground plane; height is ignored.
      // From a = (1, 0) to b = (0, 1) in x and z this is atan2(1, 0), or +90 degrees.
      turned += std::atan2(a.x * b.z - a.z * b.x, a.x * b.x + a.z * b.z) * 180 / 3.14159265;
      a = b;
    }
    return turned;
  };
  const double idle = turnedOver(0);
  const double right = turnedOver(1);
  const double left = turnedOver(-1);
  turnedOver(0);
  // Magnitudes, because the idle drift may run either way: with a drift of 2 degrees, each look
  // must turn the view by more than 10.
  EXPECT_GT(std::abs(right), 5 * std::abs(idle));
  EXPECT_GT(std::abs(left), 5 * std::abs(idle));
  // A negative product means opposite signs, without fixing which sign belongs to which way.
  EXPECT_LT(right * left, 0) << "the two ways turn it opposite ways";
}
