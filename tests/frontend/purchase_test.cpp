// The character store: carousel, buying, the video bonus, leaving, windows and sound.
#include <gtest/gtest.h>

#include "frontend/purchase.h"
#include "platform/audio.h"
#include "platform/input.h"
#include "platform/services/app_services.h"
#include "platform/services/services.h"
#include "platform/storage/preferences.h"
#include "platform/world.h"
#include "support/status_checks.h"

using namespace engine;

namespace {

// A store with the given prices; item objects are named after animals, as in
// the shipped scene, and only item 0 is on display at the start.
class Store : public ::testing::Test {
 protected:
  // Fills a store piece by piece and then starts it. The root stays inactive until every field is
  // set, so the component first runs with its items, prices and windows in place; the frame at the
  // end lets it start up. Anything the start should read, such as TotalScore, must be in the
  // preferences before this call.
  void build(std::vector<int> prices) {
    w.audio().addClip({.name = "click", .lengthSeconds = 0.1f});
    GameObject& root = w.createObject("Store");
    root.setActive(false);
    store = root.addComponent<Purchase>();
    // There are four names, so a test may pass at most four prices. A name doubles as the item's
    // ownership key in the preferences: "Bear" is the item at index 2.
    const char* names[] = {"Wolf", "Tiger", "Bear", "Croc"};
    for (size_t i = 0; i < prices.size(); ++i) {
      GameObject& item = w.createObject(names[i], &root);
      item.setActive(i == 0);
      store->PlayerShow.push_back(item.ref());
    }
    // Moved only after the loop above, which still needs the size of prices.
    store->PlayerPrice = std::move(prices);
    auto part = [&](const char* name, bool active) {
      GameObject& o = w.createObject(name, &root);
      o.setActive(active);
      return o.ref();
    };
    store->BuyButton = part("BuyButton", false);
    store->PlayButton = part("PlayButton", true);
    store->BuyCanvas = part("BuyCanvas", false);
    store->NotEnough = part("NotEnough", false);
    store->priceTag = part("PriceTag", true);
    store->RateWind = part("RateWind", false);
    store->ExitWind = part("ExitWind", false);
    store->VolumeButton = part("Volume", true);
    store->VolumeButton->addComponent<Image>();
    store->VolumeOff = {"sound_off"};
    store->VolumeOnB = {"sound_on"};
    store->Text_Price = part("Price", true)->addComponent<Text>();
    store->Text_Cash = part("Cash", true)->addComponent<Text>();
    store->Sound_Touch = {"click"};
    root.setActive(true);
    w.runFrame();
  }
  bool shown(const ObjectRef& o) const { return o->activeSelf(); }
  // Returns the index of the single active item, or -1 when none or several are active. Comparing
  // with an index therefore also checks that the others are hidden: items 0 and 2 both active give
  // a count of 2 and so -1.
  int onDisplay() const {
    int count = 0, at = -1;
    for (size_t i = 0; i < store->PlayerShow.size(); ++i)
      if (store->PlayerShow[i]->activeSelf()) ++count, at = int(i);
    return count == 1 ? at : -1;
  }
  // Counts every one-shot recorded since the last clearOneShots(), whatever its clip, so a test
  // clears the record before the step it measures.
  size_t clicks() { return w.audio().oneShots().size(); }

  // gtest makes a new fixture for each test, so no world is shared between them. The store pointer
  // stays null until build() has run.
  World w;
  Purchase* store = nullptr;
};

}  // namespace

TEST_F(Store, StartShowsTheFirstAnimalAsOwnedAndTheBalance) {
  // Set before build(), whose frame already fills in the cash label.
  EXPECT_TRUE(succeeded(w.prefs().setInt("TotalScore", 120)));
  build({0, 300});
  EXPECT_EQ(store->PlayerIndex, 0);
  EXPECT_EQ(store->Text_Price->text, "Owned");
  EXPECT_EQ(store->Text_Cash->text, "120");
  EXPECT_FLOAT_EQ(w.timeScale(), 1);
}

// The balance starts at 0, which is short of 300, so ItemShow opens the not-enough window. The
// video makes it 0 + 500 = 500, and the same ItemShow then leads to the buying window.
TEST_F(Store, ShortOfCoinsAWatchedVideoCreditsFiveHundredAndShowsBuyAtOnce) {
  build({0, 300});
  store->Next();
  EXPECT_EQ(onDisplay(), 1);
  EXPECT_TRUE(shown(store->BuyButton));
  EXPECT_FALSE(shown(store->PlayButton));
  EXPECT_TRUE(shown(store->priceTag));
  EXPECT_EQ(store->Text_Price->text, "300");

  store->ItemShow();
  EXPECT_TRUE(shown(store->NotEnough));
  EXPECT_FALSE(shown(store->BuyCanvas));
  EXPECT_FALSE(shown(store->BuyButton));

  store->ifVideoWatched();
  EXPECT_EQ(w.prefs().getInt("TotalScore"), 500);
  EXPECT_FALSE(shown(store->NotEnough));
  EXPECT_TRUE(shown(store->BuyButton)) << "the buy button follows the new balance at once";
  EXPECT_FALSE(shown(store->PlayButton));
  EXPECT_EQ(store->Text_Price->text, "300");
  // The cash label is checked after a frame, while the buttons and the price above must be right
  // as soon as the call returns.
  w.runFrame();
  EXPECT_EQ(store->Text_Cash->text, "500");
  store->ItemShow();
  EXPECT_TRUE(shown(store->BuyCanvas)) << "the 500 now cover the price";
}

// The boundary case: a balance of 300 against a price of 300 counts as enough, and buying leaves
// 300 - 300 = 0.
TEST_F(Store, ABalanceOfExactlyThePriceBuysTheAnimal) {
  EXPECT_TRUE(succeeded(w.prefs().setInt("TotalScore", 300)));
  build({0, 300});
  store->Next();
  store->ItemShow();
  ASSERT_TRUE(shown(store->BuyCanvas));
  EXPECT_FALSE(shown(store->NotEnough));

  store->Buy_item();
  // The default of -1 tells a stored 0 from a missing key.
  EXPECT_EQ(w.prefs().getInt("TotalScore", -1), 0);
  EXPECT_EQ(w.prefs().getInt("Tiger"), 1) << "ownership is kept under the item object's name";
  EXPECT_EQ(store->PlayerPurchased, 1);
  EXPECT_FALSE(shown(store->BuyCanvas));
  EXPECT_TRUE(shown(store->PlayButton));
  EXPECT_FALSE(shown(store->priceTag));
  EXPECT_FALSE(w.prefs().hasKey("Wolf")) << "the first animal's key is never written";
}

// ItemShow compares the price with the balance the store already holds, not with the preferences.
// That is still 0 here, so 300 is out of reach although 1000 is stored. No frame runs between the
// write and the call.
TEST_F(Store, TheCachedBalanceDecidesTheDialog) {
  build({0, 300});
  store->Next();
  EXPECT_TRUE(succeeded(w.prefs().setInt("TotalScore", 1000)));  // credited elsewhere after the move
  store->ItemShow();
  EXPECT_TRUE(shown(store->NotEnough));
}

TEST_F(Store, DecliningRestoresTheBuyButtonAndPrice) {
  EXPECT_TRUE(succeeded(w.prefs().setInt("TotalScore", 300)));
  build({0, 300, 800});
  store->Next();
  store->ItemShow();
  // Overwritten so that the "300" expected below can only come from No_Buy writing the label
  // again.
  store->Text_Price->setText("changed");
  store->No_Buy();
  EXPECT_TRUE(shown(store->BuyButton));
  EXPECT_FALSE(shown(store->BuyCanvas));
  EXPECT_EQ(store->Text_Price->text, "300");

  store->Next();  // 800: not enough
  store->ItemShow();
  store->No_Watch();
  EXPECT_FALSE(shown(store->NotEnough));
  EXPECT_TRUE(shown(store->BuyButton));

  // Marked as owned so that the unwatched video has something to clear. Reading it back with a
  // default of -1 shows that a 0 was stored, not that the key is absent.
  EXPECT_TRUE(succeeded(w.prefs().setInt("Bear", 1)));
  store->ItemShow();
  store->ifVideoNotWatched();
  EXPECT_EQ(w.prefs().getInt("Bear", -1), 0) << "an unwatched video clears the animal's ownership";
  EXPECT_EQ(store->PlayerPurchased, 0);
  EXPECT_FALSE(shown(store->NotEnough));
  EXPECT_FALSE(shown(store->PlayButton));
  EXPECT_TRUE(shown(store->BuyButton));
  EXPECT_EQ(store->Text_Price->text, "800");
}

TEST_F(Store, CarouselWrapsBothWays) {
  build({0, 300, 800});
  store->Next();
  store->Next();
  EXPECT_EQ(onDisplay(), 2);
  // Hidden by hand so that it would be noticed if the wrap from index 2 to 0 turned it on again.
  store->priceTag->setActive(false);
  store->Next();
  EXPECT_EQ(onDisplay(), 0);
  EXPECT_EQ(store->Text_Price->text, "Owned");
  EXPECT_TRUE(shown(store->PlayButton));
  EXPECT_FALSE(shown(store->BuyButton));
  EXPECT_FALSE(shown(store->priceTag)) << "Next leaves the first animal's price tag as it was";

  store->Prev();
  EXPECT_EQ(onDisplay(), 2) << "from the first animal Prev shows the last";
  EXPECT_EQ(store->Text_Price->text, "800");
  store->Prev();
  store->Prev();
  EXPECT_EQ(onDisplay(), 0);
  EXPECT_TRUE(shown(store->priceTag)) << "Prev shows it";
  EXPECT_EQ(store->Text_Price->text, "Owned");
}

// With one item both directions wrap onto the item being left. If the old item were hidden after
// the new one was shown, nothing would stay on display and onDisplay() would return -1.
TEST_F(Store, AOneAnimalStoreStaysOnIt) {
  build({0});
  store->Next();
  EXPECT_EQ(onDisplay(), 0);
  store->Prev();
  EXPECT_EQ(onDisplay(), 0);
  EXPECT_EQ(store->PlayerIndex, 0);
  EXPECT_TRUE(shown(store->PlayButton));
}

// Passing the item priced 300 first gives the label a value to keep; a rewrite at the owned one
// would show "800" or "Owned" instead.
TEST_F(Store, AnOwnedAnimalShowsPlayAndKeepsThePriceLabel) {
  EXPECT_TRUE(succeeded(w.prefs().setInt("Bear", 1)));
  build({0, 300, 800});
  store->Next();
  EXPECT_EQ(store->Text_Price->text, "300");
  store->Next();
  EXPECT_TRUE(shown(store->PlayButton));
  EXPECT_FALSE(shown(store->BuyButton));
  EXPECT_FALSE(shown(store->priceTag));
  EXPECT_EQ(store->Text_Price->text, "300") << "the label keeps what it showed last";
}

TEST_F(Store, MissingPricesAreReportedAndThoseAnimalsCannotBeBought) {
  // Close to the top of a 32-bit int (2147483647), so the refusal below cannot be put down to a
  // lack of coins.
  EXPECT_TRUE(succeeded(w.prefs().setInt("TotalScore", 2000000000)));
  build({0, 300});
  // Added after build(), which leaves three items but two prices: index 2 has no entry in
  // PlayerPrice.
  store->PlayerShow.push_back(w.createObject("Ghost").ref());
  store->Next();
  store->Next();
  store->ItemShow();
  EXPECT_TRUE(shown(store->NotEnough)) << "no price, no purchase";
}

TEST_F(Store, PlayStoresTheAnimalOnDisplayAndOpensTheLevelList) {
  ASSERT_TRUE(w.loadBuildList(std::string(PREDATOR_TEST_FIXTURES "/frontend/build.json")));
  build({0, 0, 0});
  store->Next();
  store->Next();
  store->PlayLevel();
  // Index 0 is a valid choice, so the default is -1 to make a missing key stand out.
  EXPECT_EQ(w.prefs().getInt("PlayerIndex", -1), 2);
  // The new scene is looked for after a frame, not straight after the call.
  w.runFrame();
  EXPECT_EQ(w.activeSceneName(), "LevelSelection");
}

TEST_F(Store, HomeGoesBackToTheMainMenu) {
  ASSERT_TRUE(w.loadBuildList(std::string(PREDATOR_TEST_FIXTURES "/frontend/build.json")));
  build({0});
  store->HomeButton();
  w.runFrame();
  EXPECT_EQ(w.activeSceneName(), "MainMenu");
}

TEST_F(Store, HoldingBackKeepsTheRateWindowOpenAndClicksEveryFrame) {
  build({0});
  w.input().pressKey("Escape");
  // Drops whatever was recorded so far, so the three frames with the key held must account for
  // exactly three clicks.
  w.audio().clearOneShots();
  w.runFrames(3);
  EXPECT_TRUE(shown(store->RateWind));
  EXPECT_EQ(clicks(), 3u);
  w.input().releaseKey("Escape");
  w.runFrames(2);
  EXPECT_EQ(clicks(), 3u);
}

TEST_F(Store, ExitAndRateWindows) {
  build({0});
  // Opened by hand so that the check below shows Exit closing it.
  store->ExitWind->setActive(true);
  store->Exit();
  EXPECT_TRUE(shown(store->RateWind));
  EXPECT_FALSE(shown(store->ExitWind));
  Purchase& shop = *store;  // a member pointer call through a plain reference
  // Both answers must lead to the same place, from the rate window back to the exit window, so
  // they share one set of checks.
  for (void (Purchase::*op)() : {&Purchase::RateNow, &Purchase::RateLater}) {
    store->RateWind->setActive(true);
    (shop.*op)();
    EXPECT_FALSE(shown(store->RateWind));
    EXPECT_TRUE(shown(store->ExitWind));
  }
  EXPECT_TRUE(w.services().app().linkRequests().empty()) << "the store's rate buttons open no link";
  store->ExitLater();
  EXPECT_FALSE(shown(store->ExitWind));
  store->ExitNow();
  // ExitNow leaves a request that can be read back here; the test process itself goes on.
  EXPECT_TRUE(w.services().app().quitRequested());
}

TEST_F(Store, ClicksPlayAtVolumeThreeExceptForTheVideoOutcomesAndPlay) {
  ASSERT_TRUE(w.loadBuildList(std::string(PREDATOR_TEST_FIXTURES "/frontend/build.json")));
  build({0, 300});
  struct Op {
    const char* name;
    void (Purchase::*op)();
    bool clicks;
  };
  // The rows run in order on one store, each starting from the state the previous one left. A new
  // button method belongs here with whether it clicks.
  const Op ops[] = {
      {"Next", &Purchase::Next, true},
      {"Prev", &Purchase::Prev, true},
      {"ItemShow", &Purchase::ItemShow, true},
      {"Buy_item", &Purchase::Buy_item, true},
      {"No_Buy", &Purchase::No_Buy, true},
      {"WatchVideo", &Purchase::WatchVideo, true},
      {"No_Watch", &Purchase::No_Watch, true},
      {"Exit", &Purchase::Exit, true},
      {"RateNow", &Purchase::RateNow, true},
      {"RateLater", &Purchase::RateLater, true},
      {"ExitLater", &Purchase::ExitLater, true},
      {"Rate", &Purchase::Rate, true},
      {"More", &Purchase::More, true},
      {"Volume_Button", &Purchase::Volume_Button, true},
      {"HomeButton", &Purchase::HomeButton, true},
      {"ExitNow", &Purchase::ExitNow, true},
      {"ifVideoWatched", &Purchase::ifVideoWatched, false},
      {"ifVideoNotWatched", &Purchase::ifVideoNotWatched, false},
      {"PlayLevel", &Purchase::PlayLevel, false},
  };
  Purchase& shop = *store;  // a member pointer call through a plain reference
  // No frame runs inside the loop, so the store is still there for the rows that follow
  // HomeButton.
  for (const Op& op : ops) {
    w.audio().clearOneShots();
    (shop.*op.op)();
    // Must be an ASSERT: the lines below read entry 0, which does not exist when no click was
    // recorded.
    ASSERT_EQ(clicks(), op.clicks ? 1u : 0u) << op.name;
    if (op.clicks) {
      EXPECT_EQ(w.audio().oneShots()[0].clip, "click") << op.name;
      EXPECT_FLOAT_EQ(w.audio().oneShots()[0].volume, 3.0f) << op.name;
    }
  }
}

// The button goes by its own presses rather than by the current volume. A toggle reading the
// volume would turn 0 into 1 on the first press; here it stays 0, and only the second press gives
// 1.
TEST_F(Store, FirstSoundPressOfAVisitTurnsSoundOffWhateverTheVolume) {
  build({0});
  w.audio().setListenerVolume(0);  // muted in another scene
  Image* image = store->VolumeButton->getComponent<Image>();
  store->Volume_Button();
  EXPECT_EQ(w.audio().listenerVolume(), 0);
  // The volume was 0 already, so the changed picture is what proves that the press was handled.
  EXPECT_EQ(image->sprite.name, "sound_off");
  store->Volume_Button();
  EXPECT_EQ(w.audio().listenerVolume(), 1);
  EXPECT_EQ(image->sprite.name, "sound_on");
}
