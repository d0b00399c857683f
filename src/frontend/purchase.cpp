/*
 * Runs a shop carousel that shows one item at a time, chosen by PlayerIndex. Next and Prev move
 * the index and call refreshItemState, which reloads the balance and the item's ownership into
 * ScoreLevels and PlayerPurchased and sets the buttons to match. A purchase goes through ItemShow,
 * which opens either the confirmation or the shortage window, and then Buy_item. The stored
 * settings hold the truth and the two fields are copies, so code that writes a balance or an
 * ownership must reload them afterwards.
 */
#include "frontend/purchase.h"

#include <limits>

#include "frontend/coin_math.h"
#include "level/stored_settings.h"
#include "platform/audio.h"
#include "platform/base/log.h"
#include "platform/input.h"
#include "platform/reflection.h"
#include "platform/services/app_services.h"
#include "platform/services/services.h"
#include "platform/world.h"

void Purchase::reflect(engine::TypeBuilder<Purchase>& t) {
  t.field("PlayerShow", &Purchase::PlayerShow)
      .field("PlayerPrice", &Purchase::PlayerPrice)
      .field("PlayerIndex", &Purchase::PlayerIndex)
      .field("BuyButton", &Purchase::BuyButton)
      .field("PlayButton", &Purchase::PlayButton)
      .field("BuyCanvas", &Purchase::BuyCanvas)
      .field("NotEnough", &Purchase::NotEnough)
      .field("ScoreLevels", &Purchase::ScoreLevels)
      .field("PlayerPurchased", &Purchase::PlayerPurchased)
      .field("Sound_Touch", &Purchase::Sound_Touch)
      .field("Text_Price", &Purchase::Text_Price)
      .field("Text_Cash", &Purchase::Text_Cash)
      .field("priceTag", &Purchase::priceTag)
      .field("RateWind", &Purchase::RateWind)
      .field("ExitWind", &Purchase::ExitWind)
      .field("VolumeButton", &Purchase::VolumeButton)
      .field("VolumeOff", &Purchase::VolumeOff)
      .field("VolumeOnB", &Purchase::VolumeOnB)
      .field("VolumeTrig", &Purchase::VolumeTrig);
  t.operation("Next", &Purchase::Next)
      .operation("Prev", &Purchase::Prev)
      .operation("ItemShow", &Purchase::ItemShow)
      .operation("Buy_item", &Purchase::Buy_item)
      .operation("No_Buy", &Purchase::No_Buy)
      .operation("WatchVideo", &Purchase::WatchVideo)
      .operation("No_Watch", &Purchase::No_Watch)
      .operation("ifVideoWatched", &Purchase::ifVideoWatched)
      .operation("ifVideoNotWatched", &Purchase::ifVideoNotWatched)
      .operation("PlayLevel", &Purchase::PlayLevel)
      .operation("HomeButton", &Purchase::HomeButton)
      .operation("Exit", &Purchase::Exit)
      .operation("RateNow", &Purchase::RateNow)
      .operation("RateLater", &Purchase::RateLater)
      .operation("ExitNow", &Purchase::ExitNow)
      .operation("ExitLater", &Purchase::ExitLater)
      .operation("Rate", &Purchase::Rate)
      .operation("More", &Purchase::More)
      .operation("Volume_Button", &Purchase::Volume_Button)
      .operation("PlaySound", &Purchase::PlaySound);
}

namespace {

constexpr const char* kOwnedLabel = "Owned";  // given
using game::stored_settings::TotalScore;

}  // namespace

// ---- helpers ----------------------------------------------------------------

int Purchase::currentPrice() const {
  // Prices pair with items by index. With 4 items and 3 prices, item 3 costs 2147483647 instead of
  // being free.
  if (PlayerIndex >= 0 && PlayerIndex < int(PlayerPrice.size())) return PlayerPrice[size_t(PlayerIndex)];
  return std::numeric_limits<int>::max();
}

// The object's name is the key its ownership is stored under, so renaming an item in the scene
// loses earlier purchases of it. An empty key, given for item 0, an index out of range or an empty
// slot, tells callers there is nothing to read or write.
std::string Purchase::currentKey() const {
  if (PlayerIndex < 1 || PlayerIndex >= itemCount() || !PlayerShow[size_t(PlayerIndex)]) return {};
  return PlayerShow[size_t(PlayerIndex)]->name();
}

void Purchase::showItem(bool visible) {
  if (PlayerIndex >= 0 && PlayerIndex < itemCount()) setActive(PlayerShow[size_t(PlayerIndex)], visible);
}

void Purchase::setPriceText(const std::string& text) {
  if (Text_Price) Text_Price->setText(text);
}

void Purchase::refreshItemState() {
  ScoreLevels = game::stored_settings::read(world().prefs(), TotalScore);
  // Returns before the buttons are touched, so Next and Prev set them for item 0 themselves.
  if (PlayerIndex < 1) {
    PlayerPurchased = 1;  // item 0 is always owned; its key is never read
    return;
  }
  std::string key = currentKey();
  // An item without a key counts as not owned and is shown with its price.
  PlayerPurchased = key.empty() ? 0 : game::stored_settings::read(world().prefs(), key);
  // Ownership is 0 or 1; any other stored value matches neither test and leaves the buttons as the
  // previous item had them.
  if (PlayerPurchased == 0) {
    setActive(BuyButton, true);
    setActive(PlayButton, false);
    setActive(priceTag, true);
    setPriceText(std::to_string(currentPrice()));
  }
  if (PlayerPurchased == 1) {
    // The price label keeps whatever it showed last.
    setActive(BuyButton, false);
    setActive(PlayButton, true);
    setActive(priceTag, false);
  }
}

// ---- engine hooks -------------------------------------------------------------

void Purchase::start() {
  world().setTimeScale(1);
  VolumeTrig = true;
  // Overrides any index set in the scene. The buttons are not set here, so the scene must start
  // them in the state that suits item 0.
  PlayerIndex = 0;
  ScoreLevels = game::stored_settings::read(world().prefs(), TotalScore);
  setPriceText(kOwnedLabel);
  if (PlayerPrice.size() < PlayerShow.size())
    engine::log("Purchase: " + std::to_string(PlayerShow.size()) + " items but " + std::to_string(PlayerPrice.size()) +
                " prices; the items without a price cannot be bought");
}

void Purchase::update() {
  // Written in each frame from the cached balance, so updating ScoreLevels is enough to change the
  // display.
  if (Text_Cash) Text_Cash->setText(std::to_string(ScoreLevels));
  if (world().input().keyHeld("Escape")) Exit();
}

// ---- carousel -------------------------------------------------------------------

void Purchase::Next() {
  PlaySound();
  // Without items Prev would otherwise leave the index at -1.
  if (itemCount() == 0) return;
  // The old item must be hidden before the index moves, because showItem acts on the current
  // index.
  showItem(false);
  if (++PlayerIndex > itemCount() - 1) {
    // Back at the first animal; its price tag stays as it was.
    PlayerIndex = 0;
    setActive(BuyButton, false);
    setActive(PlayButton, true);
    setPriceText(kOwnedLabel);
  }
  showItem(true);
  refreshItemState();
}

void Purchase::Prev() {
  PlaySound();
  if (itemCount() == 0) return;
  showItem(false);
  // With 4 items, going back from 0 gives -1 and wraps to 3.
  if (--PlayerIndex < 0) PlayerIndex = itemCount() - 1;
  if (PlayerIndex == 0) {
    setActive(BuyButton, false);
    setActive(PlayButton, true);
    setActive(priceTag, true);
    setPriceText(kOwnedLabel);
  }
  showItem(true);
  refreshItemState();
}

// ---- buying -----------------------------------------------------------------------

void Purchase::ItemShow() {
  PlaySound();
  if (PlayerIndex < 1) return;
  // The balance cached at the last carousel move decides.
  setActive(ScoreLevels >= currentPrice() ? BuyCanvas : NotEnough, true);
  // Hidden while a window is open; No_Buy and No_Watch bring it back, and a completed purchase
  // leaves it hidden.
  setActive(BuyButton, false);
}

// Takes the price off the stored balance and marks the item owned: 1200 coins and a price of 500
// leave 700 and a 1 under the item's key. The price is widened to 64 bits before it is negated, so
// the negation cannot overflow.
void Purchase::Buy_item() {
  PlaySound();
  std::string key = currentKey();
  if (key.empty()) return;
  // No balance test: the confirmation only opens when the coins cover the price.
  // The coins and the animal change hands in one commit.
  game::stored_settings::writeTogether(
      world().prefs(), {{TotalScore.key, saturatingAdd(game::stored_settings::read(world().prefs(), TotalScore),
                                                       -int64_t(currentPrice()))},
                        {key, 1}});
  // Both copies are reloaded after the commit, so the cash text and the next affordability test
  // use the new balance.
  ScoreLevels = game::stored_settings::read(world().prefs(), TotalScore);
  PlayerPurchased = game::stored_settings::read(world().prefs(), key);
  setActive(BuyCanvas, false);
  setActive(PlayButton, true);
  setActive(priceTag, false);
}

void Purchase::No_Buy() {
  PlaySound();
  setActive(BuyButton, true);
  setActive(BuyCanvas, false);
  setPriceText(std::to_string(currentPrice()));
}

// Credits nothing; the coins are added in ifVideoWatched.
void Purchase::WatchVideo() { PlaySound(); }

void Purchase::No_Watch() {
  PlaySound();
  setActive(NotEnough, false);
  setActive(BuyButton, true);
}

void Purchase::ifVideoWatched() {
  // The sum is held at the int32 limit. The refresh at the end also brings back the buy button
  // that ItemShow hid, if the item is still not owned.
  game::stored_settings::write(world().prefs(), TotalScore,
                               saturatingAdd(game::stored_settings::read(world().prefs(), TotalScore), kVideoBonus));
  setActive(NotEnough, false);
  // The animal's buttons follow the new balance at once, not at the next carousel move.
  refreshItemState();
}

void Purchase::ifVideoNotWatched() {
  if (std::string key = currentKey(); !key.empty()) {
    game::stored_settings::write(world().prefs(), key, 0);
    PlayerPurchased = game::stored_settings::read(world().prefs(), key);
  }
  setActive(NotEnough, false);
  setActive(PlayButton, false);
  setActive(BuyButton, true);
  setPriceText(std::to_string(currentPrice()));
}

// ---- leaving ----------------------------------------------------------------------

void Purchase::PlayLevel() {
  // Both settings are written before the scene change, so the next scene finds the choice in
  // place.
  game::stored_settings::write(world().prefs(), game::stored_settings::PlayerIndex, PlayerIndex);
  // The level plays the animal under "currentSelectedPlayer" (the carousel of
  // the scripted menu writes it too), so the animal on display is the one
  // played. The play button shows only for owned animals.
  game::stored_settings::write(world().prefs(), game::stored_settings::currentSelectedPlayer, PlayerIndex);
  world().loadScene("LevelSelection");
}

void Purchase::HomeButton() {
  PlaySound();
  world().loadScene("MainMenu");
}

// Leaving takes two windows: this one asks for a rating, both of its answers lead to the exit
// window, and only ExitNow there quits.
void Purchase::Exit() {
  PlaySound();
  setActive(RateWind, true);
  setActive(ExitWind, false);
}

void Purchase::RateNow() {
  PlaySound();
  setActive(RateWind, false);
  setActive(ExitWind, true);
}

void Purchase::RateLater() { RateNow(); }

void Purchase::ExitNow() {
  PlaySound();
  world().services().app().requestQuit();
}

void Purchase::ExitLater() {
  PlaySound();
  setActive(ExitWind, false);
}

void Purchase::Rate() { PlaySound(); }

void Purchase::More() { PlaySound(); }

// ---- sound --------------------------------------------------------------------------

void Purchase::Volume_Button() {
  PlaySound();
  // Kept from before the flip because the volume and the sprite both depend on it: true gives
  // volume 0 and the VolumeOff sprite. The volume changes even when no button is set.
  bool wasOn = VolumeTrig;
  VolumeTrig = !VolumeTrig;
  world().audio().setListenerVolume(wasOn ? 0.0f : 1.0f);
  if (VolumeButton)
    if (auto* image = VolumeButton->getComponent<engine::Image>()) image->sprite = wasOn ? VolumeOff : VolumeOnB;
}

void Purchase::PlaySound() {
  // The clip is looked up by name at each press; a name without a clip plays nothing and the press
  // still works.
  if (const engine::AudioClip* clip = world().audio().clip(Sound_Touch.name))
    world().audio().recordOneShot(*clip, kClickVolume);
}
