// The settings screen as a player meets it: reached from both main menus and
// both pause panels, every change heard or shown at once and kept in
// settings.json (and bindings.json) for the next launch; the keys page
// played by keys as well as by taps.
#include <gtest/gtest.h>

#include <fstream>

#include "level/game_playz.h"
#include "platform/audio.h"
#include "platform/components/render_scale.h"
#include "platform/controls/player_settings_service.h"
#include "platform/controls/settings_screen.h"
#include "platform/input.h"
#include "scripted/gameplay_script_handler.h"
#include "support/shipped_game.h"
#include "support/status_checks.h"

namespace {

const std::string S = "SettingsScreen/Main/";
const std::string K = "SettingsScreen/Keys/";

class SettingsScreenTest : public ShippedGameTest {
 protected:
  void open(const std::string& scene, double seconds = 2.5) {
    w.setTimeScale(1);
    ASSERT_TRUE(succeeded(w.loadSceneNow(scene)));
    w.runFor(seconds);
  }
  std::string shown(const std::string& path) {
    engine::GameObject* o = w.findByPath(path);
    auto* t = o ? o->getComponent<engine::Text>() : nullptr;
    return t ? t->text : "<none>";
  }
  engine::PlayerSettingsService& service() { return w.services().get<engine::PlayerSettingsService>(); }
  engine::SettingsScreen& screen() { return *w.findObjectOfType<engine::SettingsScreen>(); }
  /// A push of the stick (or of a movement key, which feeds it), let go again.
  void push(const char* axis, float value) {
    w.input().setAxis(axis, value);
    w.runFrames(1);
    w.input().setAxis(axis, 0);
    w.runFrames(1);
  }
  void pressJump() {
    w.input().pressButton("Jump");
    w.runFrames(1);
    w.input().releaseButton("Jump");
    w.runFrames(1);
  }
};

}  // namespace

TEST_F(SettingsScreenTest, EveryMainMenuAndPausePanelOpensIt) {
  struct Way {
    const char* scene;
    std::function<void()> before;
    std::vector<std::string> taps;
  };
  const Way ways[] = {
      {"MainMenu", nullptr, {"MainMenuCanvas/MainPanel/Settings"}},
      {"MainMenu", nullptr, {"SelectionMenu/Home/Hunts", "SelectionMenu/SelectionPanel/Settings"}},
      {"ScriptedMenu",
       [this] { EXPECT_TRUE(succeeded(w.prefs().setInt("Consent", 1))); },
       {"MenuCanvas/MainMenu/Settings"}},
      {"GamePlay",
       [this] { EXPECT_TRUE(succeeded(w.prefs().setInt("CurrentLevel", 1))); },
       {"Canvas/MobileInput/Pause", "Canvas/WinPause/Settings"}},
      {"Level1",
       [this] { EXPECT_TRUE(succeeded(w.prefs().setInt("SelectedLevel", 0))); },
       {"HUD/Objective/Ok", "HUD/PauseGroup/Pause", "HUD/Pause/Settings"}},
  };
  for (const Way& way : ways) {
    if (way.before) way.before();
    open(way.scene);
    for (const std::string& path : way.taps) {
      tap(path);
      w.runFrames(2);
    }
    EXPECT_TRUE(onScreen("SettingsScreen/Main")) << way.scene << " > " << way.taps.back();
    tap(S + "Done");
    w.runFrames(1);
    EXPECT_FALSE(onScreen("SettingsScreen/Main")) << way.scene;
  }
}

TEST_F(SettingsScreenTest, EscapeLeavesTheScreenAndNothingUnderIt) {
  // Under the screen, Escape would open the main menu's exit window or
  // resume a paused level: the screen answers it alone.
  struct Way {
    const char* scene;
    std::vector<std::string> taps;
    std::string stays;  // shown before Escape and after
  };
  const Way ways[] = {
      {"MainMenu", {"MainMenuCanvas/MainPanel/Settings"}, "MainMenuCanvas/MainPanel"},
      {"GamePlay", {"Canvas/MobileInput/Pause", "Canvas/WinPause/Settings"}, "Canvas/WinPause"},
  };
  for (const Way& way : ways) {
    EXPECT_TRUE(succeeded(w.prefs().setInt("CurrentLevel", 1)));
    open(way.scene);
    for (const std::string& path : way.taps) tap(path);
    w.runFrames(2);
    ASSERT_TRUE(onScreen("SettingsScreen/Main")) << way.scene;
    w.input().pressKey("Escape");
    w.runFrames(1);
    w.input().releaseKey("Escape");
    w.runFrames(2);
    EXPECT_FALSE(onScreen("SettingsScreen/Main")) << way.scene;
    EXPECT_TRUE(onScreen(way.stays)) << way.scene;
    EXPECT_FALSE(onScreen("MainMenuDialogs/Exit")) << way.scene;
  }
}

TEST_F(SettingsScreenTest, ChangesTakeEffectAtOnceAndAreKeptForTheNextLaunch) {
  open("ScriptedMenu");  // its menu music plays on a looping source
  tap("MenuCanvas/Consent/Accept");
  tap("MenuCanvas/MainMenu/Settings");
  w.runFrames(1);
  EXPECT_EQ(shown(S + "MusicValue"), "100%");
  EXPECT_EQ(shown(S + "Touch/Label"), "Automatic");
  EXPECT_EQ(shown(S + "Quality/Label"), "Automatic");

  for (int i = 0; i < 3; ++i) tap(S + "MusicLess");
  for (int i = 0; i < 12; ++i) tap(S + "EffectsLess");  // past the bottom: it stays at 0
  tap(S + "Touch");
  tap(S + "SizeMore");
  tap(S + "Quality");
  w.runFrames(1);
  EXPECT_EQ(shown(S + "MusicValue"), "70%");
  EXPECT_EQ(shown(S + "EffectsValue"), "0%");
  EXPECT_EQ(shown(S + "Touch/Label"), "On");
  EXPECT_EQ(shown(S + "SizeValue"), "125%");
  EXPECT_EQ(shown(S + "Quality/Label"), "Full");
  EXPECT_FALSE(w.services().get<engine::RenderScale>().automatic()) << "the scene is drawn at full size from now on";
  EXPECT_EQ(w.services().get<engine::RenderScale>().scale(), 1.0f);
  for (int i = 0; i < 3; ++i) tap(S + "Quality");  // balanced, fast, back to automatic
  EXPECT_TRUE(w.services().get<engine::RenderScale>().automatic());
  tap(S + "Quality");

  // Heard at once: the music plays at 70%, every effect is silent.
  engine::AudioSource* music = w.findByPath("SoundManager/Music")->getComponent<engine::AudioSource>();
  ASSERT_TRUE(music->isPlaying());
  EXPECT_NEAR(w.audio().heardVolume(*music), 0.7f * music->volume, 1e-4f);
  w.audio().clearOneShots();
  tap(S + "Done");  // a button click is an effect
  for (const engine::OneShotRecord& shot : w.audio().oneShots()) EXPECT_EQ(shot.volume, 0) << shot.clip;

  // The next launch: a fresh record of services on the same data directory.
  engine::World next;
  next.services().app().setDataDir(dir.path());
  const engine::PlayerSettings& kept = next.services().get<engine::PlayerSettingsService>().settings();
  EXPECT_NEAR(kept.musicVolume, 0.7f, 1e-4f);
  EXPECT_EQ(kept.effectsVolume, 0);
  EXPECT_EQ(kept.touchControls, engine::TouchControlsMode::On);
  EXPECT_EQ(kept.touchSize, 1.25f);
  EXPECT_EQ(kept.pictureQuality, engine::PictureQuality::Full);
  EXPECT_FALSE(next.services().get<engine::RenderScale>().automatic()) << "the next launch draws at the kept quality";
}

TEST_F(SettingsScreenTest, TheMainPageIsPlayedByKeysOrAGamepadToo) {
  open("MainMenu");
  tap("MainMenuCanvas/MainPanel/Settings");
  w.runFrames(1);
  EXPECT_EQ(screen().row(), 0);
  EXPECT_TRUE(onScreen(S + "Row0Mark")) << "the row in focus is marked";
  push("Vertical", -1);  // down: effects
  EXPECT_EQ(screen().row(), 1);
  EXPECT_TRUE(onScreen(S + "Row1Mark"));
  EXPECT_FALSE(onScreen(S + "Row0Mark"));
  push("Horizontal", -1);
  EXPECT_EQ(shown(S + "EffectsValue"), "90%");
  EXPECT_NEAR(w.audio().effectsVolume(), 0.9f, 1e-4f);
  push("Vertical", -1);  // touch controls: Jump steps the choice
  pressJump();
  EXPECT_EQ(shown(S + "Touch/Label"), "On");
  for (int i = 0; i < 3; ++i) push("Vertical", -1);  // size, quality, key bindings
  pressJump();
  EXPECT_TRUE(onScreen("SettingsScreen/Keys"));
}

TEST_F(SettingsScreenTest, TheKeysPageRebindsByTapOrByKeysAndKeepsTheKeys) {
  open("MainMenu");
  tap("MainMenuCanvas/MainPanel/Settings");
  tap(S + "Keys");
  w.runFrames(1);
  EXPECT_EQ(shown(K + "Action4"), "Attack");
  EXPECT_EQ(shown(K + "Slot4_0/Label"), "K");

  // A tap on a slot waits for a key; the key pressed takes it.
  tap(K + "Slot4_0");
  w.runFrames(1);
  EXPECT_EQ(shown(K + "Slot4_0/Label"), "...");
  EXPECT_TRUE(service().offerKey("J"));
  w.runFrames(1);
  EXPECT_EQ(shown(K + "Slot4_0/Label"), "J");

  // A key another action holds swaps with it, and the page says so.
  tap(K + "Slot4_0");
  EXPECT_TRUE(service().offerKey("W"));
  w.runFrames(1);
  EXPECT_EQ(shown(K + "Slot4_0/Label"), "W");
  EXPECT_EQ(shown(K + "Slot0_0/Label"), "J") << "Move forward took the old key";
  EXPECT_NE(shown(K + "Message").find("Move forward took the old key"), std::string::npos) << shown(K + "Message");

  // By keys: the movement keys move the focus, Jump presses, Escape keeps the key.
  int start = screen().focus();
  w.input().setAxis("Vertical", -1);  // down a row
  w.runFrames(1);
  w.input().setAxis("Vertical", 0);
  w.runFrames(1);
  EXPECT_EQ(screen().focus(), start + 2);
  w.input().pressButton("Jump");
  w.runFrames(1);
  w.input().releaseButton("Jump");
  ASSERT_TRUE(service().listening());
  w.input().pressKey("Escape");
  w.runFrames(1);
  w.input().releaseKey("Escape");
  EXPECT_FALSE(service().listening());
  EXPECT_TRUE(onScreen("SettingsScreen/Keys")) << "Escape while waiting only stops the wait";

  engine::World next;
  next.services().app().setDataDir(dir.path());
  const engine::KeyBindings& kept = next.services().get<engine::PlayerSettingsService>().bindings();
  EXPECT_EQ(kept.keys(engine::Action::Attack)[0], "W");
  EXPECT_EQ(kept.keys(engine::Action::MoveUp)[0], "J");

  tap(K + "Reset");
  EXPECT_EQ(service().bindings(), engine::KeyBindings::defaults());
}
