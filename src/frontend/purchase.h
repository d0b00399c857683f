#pragma once
// The character store: a carousel of animals, bought with the coins in
// "TotalScore" and owned under their item objects' names, a rewarded-video
// bonus when short of coins, and play with the animal on display.
// Item 0 is always owned; its key is never read or written.
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/components/ui.h"
#include "platform/reflection_types.h"

class Purchase : public engine::Component {
 public:
  static void reflect(engine::TypeBuilder<Purchase>& t);

  /// Coins credited per watched video.
  static constexpr int kVideoBonus = 500;  // given
  /// Volume of the click, handed to the one-shot player as it is.
  static constexpr float kClickVolume = 3.0f;  // given

  /// The store items in carousel order; item i's object name is its ownership key.
  std::vector<engine::ObjectRef> PlayerShow;
  /// Price of item i in coins; one entry per item.
  std::vector<int> PlayerPrice;
  /// Carousel position, from 0.
  int PlayerIndex = 0;
  engine::ObjectRef BuyButton;
  engine::ObjectRef PlayButton;
  /// The purchase-confirmation dialog.
  engine::ObjectRef BuyCanvas;
  /// The not-enough-coins dialog, which offers a rewarded video.
  engine::ObjectRef NotEnough;
  /// Cached coin balance.
  int ScoreLevels = 0;
  /// Ownership of the item on display as last read (1 owned, 0 not).
  int PlayerPurchased = 0;
  engine::AudioClipRef Sound_Touch;  // given
  engine::Ref<engine::Text> Text_Price;
  engine::Ref<engine::Text> Text_Cash;
  engine::ObjectRef priceTag;
  engine::ObjectRef RateWind;
  engine::ObjectRef ExitWind;
  /// The sound switch; the Image on its object shows the state.
  engine::ObjectRef VolumeButton;
  engine::SpriteRef VolumeOff;
  engine::SpriteRef VolumeOnB;  // given
  /// Sound is on as far as the store knows; true at every store start.
  bool VolumeTrig = true;

  void start() override;
  void update() override;

  /// Shows the next animal, wrapping from the last to the first.
  void Next();
  /// Shows the previous animal, wrapping from the first to the last.
  void Prev();
  /// The buy button: the confirmation dialog when the coins cover the price, else the not-enough dialog.
  void ItemShow();
  /// Confirms the purchase of the animal on display.
  void Buy_item();
  void No_Buy();
  /// The not-enough dialog's watch button; the scene starts the video.
  void WatchVideo();
  void No_Watch();
  /// A rewarded video was watched to the end: credits the bonus.
  void ifVideoWatched();
  /// A rewarded video was not watched to the end.
  void ifVideoNotWatched();
  /// Leaves for the level list with the animal on display, which the level then plays.
  void PlayLevel();
  void HomeButton();
  /// Opens the rate window on the way out (also the back key).
  void Exit();
  void RateNow();
  void RateLater();
  void ExitNow();
  void ExitLater();
  void Rate();
  void More();
  /// Switches all game audio off and on, starting with off at every store visit.
  void Volume_Button();
  /// The click sound.
  void PlaySound();

 private:
  int itemCount() const { return int(PlayerShow.size()); }
  /// Price of the item on display; items without a price cannot be bought.
  int currentPrice() const;
  /// Ownership key of the item on display ("" for item 0 or a missing item).
  std::string currentKey() const;
  void showItem(bool visible);
  void refreshItemState();
  void setPriceText(const std::string& text);
};
