/*
 * Runs a menu's windows, outbound links, sound switch and bonus balance. awake puts the windows,
 * the switch and the balance text in their starting state; after that each press lands in a short
 * handler that shows or hides panels or passes the request to a service. No copy of the sound
 * state or the balance is kept here: the listener volume and the stored settings are read when
 * needed.
 */
#include "frontend/main_menu.h"

#include "facts/given.h"
#include "frontend/coin_math.h"
#include "frontend/outbound_links.h"
#include "level/stored_settings.h"
#include "platform/audio.h"
#include "platform/base/log.h"
#include "platform/input.h"
#include "platform/reflection.h"
#include "platform/resources.h"
#include "platform/services/app_services.h"
#include "platform/services/services.h"
#include "platform/world.h"

void MainMenu::reflect(engine::TypeBuilder<MainMenu>& t) {
  t.field("MainPanel", &MainMenu::MainPanel)
      .field("Rate", &MainMenu::Rate)
      .field("Exit", &MainMenu::Exit)
      .field("volumeBtn", &MainMenu::volumeBtn)
      .field("Score", &MainMenu::Score)
      .operation("ExitWindow", &MainMenu::ExitWindow)
      .operation("Exityes", &MainMenu::Exityes)
      .operation("ExitNo", &MainMenu::ExitNo)
      .operation("rate", &MainMenu::rate)
      .operation("RateNow", &MainMenu::RateNow)
      .operation("Ratelater", &MainMenu::Ratelater)
      .operation("moregames", &MainMenu::moregames)
      .operation("triggerAudio", &MainMenu::triggerAudio)
      .operation("ifVideoWatched", &MainMenu::ifVideoWatched)
      .operation("play", &MainMenu::play)
      .operation("ShowAd", &MainMenu::ShowAd);
}

engine::Ref<MainMenu> MainMenu::instance;

void MainMenu::awake() {
  setActive(Exit, false);
  setActive(Rate, false);
  // The switch shows the sound as it is from the start (it may have been
  // silenced in another menu), not only after its first press.
  showSoundState(world().audio().listenerVolume() > 0);
  // The balance shows from the start, so its caption never stands alone.
  if (Score)
    Score->setText(std::to_string(game::stored_settings::read(world().prefs(), game::stored_settings::PlayerScore)));
  // A later menu while the first still lives neither replaces it nor resets time.
  if (instance) return;
  // The steps above run for each menu, since each has its own windows, switch and text; from here
  // on they belong to the first live one alone.
  instance = this;
  world().services().app().setOrientation(engine::ScreenOrientation::Landscape);
  world().setTimeScale(1);
}

void MainMenu::update() {
  world().services().app().setOrientation(engine::ScreenOrientation::Landscape);
  // Runs in each frame while the key is down, which is harmless because showing a shown window
  // changes nothing.
  if (world().input().keyHeld("Escape")) ExitWindow();
}

void MainMenu::ExitWindow() { setActive(Exit, true); }

void MainMenu::Exityes() { world().services().app().requestQuit(); }

void MainMenu::ExitNo() { setActive(Exit, false); }

void MainMenu::rate() { setActive(Rate, true); }

void MainMenu::RateNow() {
  world().services().app().openLink(outboundLinks(world()).storePage);
  setActive(MainPanel, true);
  setActive(Rate, false);
  setActive(Exit, false);
}

// Declining leads on to the exit window, whereas RateNow closes both windows and returns to the
// main panel.
void MainMenu::Ratelater() {
  setActive(Rate, false);
  setActive(Exit, true);
}

void MainMenu::moregames() { world().services().app().openLink(outboundLinks(world()).developerPage); }

void MainMenu::triggerAudio() {
  engine::AudioSystem& audio = world().audio();
  // The live volume decides, so the switch always silences whatever is heard.
  bool heard = audio.listenerVolume() > 0;
  // `heard` was sampled before any change, so sprite and volume follow the same decision. At
  // volume 0.4 a press shows "off" and sets 0; the next press sets 1, not 0.4.
  showSoundState(!heard);
  if (heard) {
    game::given::log("Off");
    audio.setListenerVolume(0);
  } else {
    audio.setListenerVolume(1);
    game::given::log("On");
  }
}

void MainMenu::showSoundState(bool heard) {
  const char* spriteName = heard ? "on" : "off";
  if (!volumeBtn) return;
  auto* image = volumeBtn->getComponent<engine::Image>();
  if (!image) return;
  if (world().resources().sprite(spriteName)) {
    image->sprite = {spriteName};
  } else {
    // Keeping the old sprite would show the opposite state after a press, so the image is emptied
    // instead.
    image->sprite = {};
    engine::log(std::string("no sprite \"") + spriteName + "\" in the resource store");
  }
}

void MainMenu::ifVideoWatched() {
  using game::stored_settings::PlayerScore;
  // The sum is held at the int32 limit: 2147483600 plus 500 is stored as 2147483647.
  game::stored_settings::write(world().prefs(), PlayerScore,
                               saturatingAdd(game::stored_settings::read(world().prefs(), PlayerScore), kVideoBonus));
  if (Score) Score->setText(std::to_string(game::stored_settings::read(world().prefs(), PlayerScore)));
}
