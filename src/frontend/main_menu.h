#pragma once
// The first flow's main menu: exit and rate windows, outbound links, the
// audio switch and the main menu's rewarded-video bonus. It loads no scene
// and asks for no advert; the scene wires its play control and its video.
#include <string>

#include "platform/component.h"
#include "platform/components/ui.h"
#include "platform/reflection_types.h"

class MainMenu : public engine::Component {
 public:
  static void reflect(engine::TypeBuilder<MainMenu>& t);

  /// Bonus credited to "PlayerScore" per watched video.
  static constexpr int kVideoBonus = 500;  // given

  /// The first live menu; a menu whose object is gone counts as none.
  static engine::Ref<MainMenu> instance;

  engine::ObjectRef MainPanel;
  engine::ObjectRef Rate;
  engine::ObjectRef Exit;
  /// The sound switch; the Image on its object shows the sound state.
  engine::Ref<engine::Button> volumeBtn;
  /// Shows "PlayerScore" after a video bonus.
  engine::Ref<engine::Text> Score;

  void awake() override;
  void update() override;

  void ExitWindow();
  /// Quits the application.
  void Exityes();  // given
  void ExitNo();
  void rate();
  /// Opens this game's store page and goes back to the main panel.
  void RateNow();
  void Ratelater();  // given: beside Purchase::RateLater
  /// Opens the makers' developer page.
  void moregames();
  /// Turns all game audio off when any is heard, else on.
  void triggerAudio();
  /// Credits the video bonus to "PlayerScore" and shows the new balance.
  void ifVideoWatched();
  /// Button targets with no effect of their own.
  void play() {}
  void ShowAd(const std::string& zone) {}

 private:
  /// Puts the "on" or "off" sprite on the switch.
  void showSoundState(bool heard);
};
