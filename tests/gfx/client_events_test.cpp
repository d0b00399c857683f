// The window client's own event handling, fed real SDL events: keys through
// the bindings, mouse clicks on the interface, focus loss, and adverts that
// cover the game. SDL's offscreen video driver gives a GL context without
// any display.
#ifdef PREDATOR_HAS_WINDOW

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "platform/ad_services/ads.h"
#include "platform/base/log.h"
#include "platform/controls/settings_screen.h"
#include "platform/gfx/ad_screen.h"
#include "platform/gfx/game_client.h"
#include "platform/input.h"
#include "platform/services/app_services.h"
#include "platform/services/services.h"
#include "platform/world.h"
#include "support/env_override.h"
#include "support/status_checks.h"
#include "support/temp_dir.h"

namespace {

const std::string kBuildList = std::string(PREDATOR_TEST_FIXTURES "/app/assets/scenes/build.json");

class ClientEvents : public ::testing::Test {
 protected:
  void SetUp() override {
    env.set("SDL_VIDEODRIVER", "offscreen");
    env.set("SDL_AUDIODRIVER", "dummy");
    ASSERT_TRUE(world.loadBuildList(kBuildList));
    ASSERT_TRUE(succeeded(world.loadSceneNow("Pointer")));
  }

  /// Starts the client; false (the test skips) where SDL cannot make a GL context.
  bool start() {
    engine::gfx::ClientOptions options;
    options.dataDir = data.path();
    options.offscreen = true;
    options.sound = false;
    client = std::make_unique<engine::gfx::GameClient>(world, options);
    const engine::Status started = client->start();
    startError = started.error();
    return started.ok();
  }

  /// Hands `e` to the client as the next window event, then one frame's input.
  void send(SDL_Event e) {
    SDL_PushEvent(&e);
    client->pollEvents();
    client->feedInput();
  }
  static SDL_Event key(bool down, SDL_Keycode code) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = code;
    e.key.keysym.scancode = SDL_GetScancodeFromKey(code);
    return e;
  }
  static SDL_Event mouse(bool down, int x, int y) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = x;
    e.button.y = y;
    return e;
  }
  static SDL_Event windowEvent(SDL_WindowEventID event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    return e;
  }
  bool panelOpen() { return world.findByPath("Canvas/Panel")->activeSelf(); }
  /// Real seconds of frames as the window plays them (input, then the
  /// world), the last one drawn (which moves an advert on).
  void play(double seconds) {
    for (int i = int(seconds * 60 + 0.5); i > 0; --i) {
      client->feedInput();
      world.runFrame();
    }
    client->renderOffscreen();
  }
  /// A press and release at one spot.
  void clickAt(int x, int y) {
    send(mouse(true, x, y));
    send(mouse(false, x, y));
  }

  EnvOverride env;
  engine::LogCapture log;
  TempDir data;
  engine::World world;
  std::unique_ptr<engine::gfx::GameClient> client;
  std::string startError;
};

#define START_OR_SKIP() \
  if (!start()) GTEST_SKIP() << "no GL context without a display here: " << startError

TEST_F(ClientEvents, KeysReachTheGameUnderTheirBoundActions) {
  // The player moved attack to J.
  std::ofstream(data.file("bindings.json")) << R"({"version": 1, "bindings": {"attack": ["J"]}})";
  START_OR_SKIP();
  engine::TouchInput& input = world.input();
  send(key(true, SDLK_w));
  EXPECT_EQ(input.axis("Vertical"), 1);
  send(key(true, SDLK_LEFT));
  EXPECT_EQ(input.axis("Horizontal"), -1);
  send(key(true, SDLK_j));
  EXPECT_TRUE(input.keyHeld("K")) << "a rebound key reads as the game's key";
  send(key(false, SDLK_j));
  EXPECT_FALSE(input.keyHeld("K"));
  send(key(true, SDLK_k));
  EXPECT_FALSE(input.keyHeld("K")) << "the old attack key no longer attacks";
  send(key(false, SDLK_w));
  EXPECT_EQ(input.axis("Vertical"), 0);
}

TEST_F(ClientEvents, GamepadButtonsReachTheGame) {
  START_OR_SKIP();
  auto pad = [](bool down, SDL_GameControllerButton button) {
    SDL_Event e{};
    e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    e.cbutton.button = Uint8(button);
    e.cbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
    return e;
  };
  engine::TouchInput& input = world.input();
  send(pad(true, SDL_CONTROLLER_BUTTON_X));
  EXPECT_TRUE(input.keyHeld("K"));
  send(pad(false, SDL_CONTROLLER_BUTTON_X));
  EXPECT_FALSE(input.keyHeld("K"));
  send(pad(true, SDL_CONTROLLER_BUTTON_A));
  EXPECT_TRUE(input.button("Jump"));
  send(pad(true, SDL_CONTROLLER_BUTTON_START));
  EXPECT_TRUE(input.keyHeld("Escape"));
}

TEST_F(ClientEvents, EachGamepadButtonReachesItsActionAndOnlyThat) {
  START_OR_SKIP();
  struct Case {
    SDL_GameControllerButton button;
    const char* key;  // the game key it holds, "" for the jump button
  };
  const Case cases[] = {
      {SDL_CONTROLLER_BUTTON_X, "K"},         {SDL_CONTROLLER_BUTTON_B, "K"},
      {SDL_CONTROLLER_BUTTON_Y, "R"},         {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, "R"},
      {SDL_CONTROLLER_BUTTON_A, ""},          {SDL_CONTROLLER_BUTTON_START, "Escape"},
      {SDL_CONTROLLER_BUTTON_BACK, "Escape"},
  };
  engine::TouchInput& input = world.input();
  for (const Case& c : cases) {
    SCOPED_TRACE(SDL_GameControllerGetStringForButton(c.button));
    SDL_Event e{};
    e.type = SDL_CONTROLLERBUTTONDOWN;
    e.cbutton.button = Uint8(c.button);
    e.cbutton.state = SDL_PRESSED;
    send(e);
    for (const char* k : {"K", "R", "Escape"}) EXPECT_EQ(input.keyHeld(k), std::string(k) == c.key) << k;
    EXPECT_EQ(input.button("Jump"), std::string(c.key).empty());
    e.type = SDL_CONTROLLERBUTTONUP;
    e.cbutton.state = SDL_RELEASED;
    send(e);
    EXPECT_FALSE(input.keyHeld("K") || input.keyHeld("R") || input.keyHeld("Escape") || input.button("Jump"));
  }
}

// A game controller plugged in while the game runs (SDL's virtual one): its
// left stick moves, its right stick looks.
TEST_F(ClientEvents, APluggedInGamepadsSticksMoveAndLook) {
  // The hidden test window never has the focus; the sticks count anyway.
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  START_OR_SKIP();
  const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                              SDL_CONTROLLER_BUTTON_MAX, 0);
  if (index < 0) GTEST_SKIP() << "no virtual joystick: " << SDL_GetError();
  client->pollEvents();  // the controller arrives
  SDL_Joystick* stick = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(index));
  ASSERT_NE(stick, nullptr) << "the game opened the controller it was told of";
  engine::TouchInput& input = world.input();
  SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTY, -32767);  // pushed up
  SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_RIGHTX, 32767);
  SDL_JoystickUpdate();
  client->pollEvents();
  client->feedInput();
  EXPECT_FLOAT_EQ(input.axis("Vertical"), 1);
  EXPECT_EQ(input.axis("Horizontal"), 0);
  EXPECT_GT(input.axis("Mouse X"), 0);
  SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTY, 3000);  // resting, inside the dead zone
  SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_RIGHTX, 0);
  SDL_JoystickUpdate();
  client->pollEvents();
  client->feedInput();
  EXPECT_EQ(input.axis("Vertical"), 0);
  EXPECT_EQ(input.axis("Mouse X"), 0);
  SDL_JoystickDetachVirtual(index);
  client->pollEvents();
  SDL_ResetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS);
}

TEST_F(ClientEvents, FElevenAndAltEnterToggleFullscreenAndFOneTheControlsPanel) {
  START_OR_SKIP();
  auto press = [&](SDL_Keycode code, Uint16 mod = KMOD_NONE) {
    SDL_Event down = key(true, code), up = key(false, code);
    down.key.keysym.mod = up.key.keysym.mod = mod;
    send(down);
    send(up);
  };
  ASSERT_FALSE(client->windowSettings().fullscreen);
  press(SDLK_F11);
  EXPECT_TRUE(client->windowSettings().fullscreen);
  press(SDLK_RETURN, KMOD_LALT);
  EXPECT_FALSE(client->windowSettings().fullscreen);
  press(SDLK_RETURN);
  EXPECT_FALSE(client->windowSettings().fullscreen) << "Enter alone is no window key";

  // F1: the panel is up and takes the mouse; Escape closes it again.
  press(SDLK_F1);
  EXPECT_EQ(client->clickAt({200, 570}).takenBy, "controls panel");
  EXPECT_FALSE(panelOpen());
  press(SDLK_ESCAPE);
  EXPECT_FALSE(world.input().keyHeld("Escape")) << "the panel's Escape is not the game's";
  EXPECT_EQ(client->clickAt({200, 570}).button, "Canvas/Left");
  EXPECT_TRUE(panelOpen());
}

TEST_F(ClientEvents, FOneOpensTheSettingsScreensKeysPageAndTheKeyItWaitsForGoesToIt) {
  // A scene with the settings screen: F1 opens its keys page, not the panel.
  engine::GameObject& holder = world.createObject("Settings");
  holder.setActive(false);
  engine::GameObject& page = world.createObject("Keys", &holder);
  auto* screen = holder.addComponent<engine::SettingsScreen>();
  screen->keys = page.ref();
  holder.setActive(true);
  START_OR_SKIP();
  send(key(true, SDLK_F1));
  send(key(false, SDLK_F1));
  world.runFrame();
  EXPECT_TRUE(page.activeSelf());
  EXPECT_FALSE(panelOpen());

  screen->listenSlot(2 * int(engine::Action::Attack));
  send(key(true, SDLK_j));
  world.runFrame();
  EXPECT_FALSE(world.input().keyHeld("J")) << "the key the page waited for is not the game's";
  send(key(false, SDLK_j));
  EXPECT_EQ(client->bindings().keys(engine::Action::Attack)[0], "J") << "the window plays with it at once";
  std::ifstream saved(data.file("bindings.json"));
  EXPECT_NE(std::string(std::istreambuf_iterator<char>(saved), {}).find("\"J\""), std::string::npos);
}

TEST_F(ClientEvents, TheSizeAndFullscreenThePlayerChoseOpenTheNextRun) {
  // A real window (not the pictures' hidden one), on SDL's offscreen driver.
  auto run = [&] {
    engine::gfx::ClientOptions options;
    options.dataDir = data.path();
    options.sound = false;
    client = std::make_unique<engine::gfx::GameClient>(world, options);
    const engine::Status started = client->start();
    startError = started.error();
    return started.ok();
  };
  if (!run()) GTEST_SKIP() << "no GL context without a display here: " << startError;
  ASSERT_EQ(client->windowSettings().width, 1280);
  SDL_Window* window = SDL_GL_GetCurrentWindow();
  ASSERT_NE(window, nullptr);
  SDL_SetWindowSize(window, 1000, 600);
  SDL_Event resized = windowEvent(SDL_WINDOWEVENT_SIZE_CHANGED);
  resized.window.data1 = 1000;
  resized.window.data2 = 600;
  send(resized);
  send(key(true, SDLK_F11));
  send(key(false, SDLK_F11));
  client.reset();  // the player closes the game

  ASSERT_TRUE(run()) << startError;
  EXPECT_EQ(client->windowSettings().width, 1000);
  EXPECT_EQ(client->windowSettings().height, 600);
  EXPECT_TRUE(client->windowSettings().fullscreen);
  ASSERT_FALSE(log.lines.empty());
  EXPECT_TRUE(log.lines.back().ends_with(", fullscreen")) << "the window opened so: " << log.lines.back();
}

TEST_F(ClientEvents, TheMouseAndAFingerDraggedOverTheSceneLook) {
  START_OR_SKIP();
  engine::TouchInput& input = world.input();
  SDL_Event motion{};
  motion.type = SDL_MOUSEMOTION;
  motion.motion.x = 660;
  motion.motion.y = 360;
  motion.motion.xrel = 20;
  send(motion);
  EXPECT_EQ(input.axis("Mouse X"), 0) << "a pointer only passing over the scene does not look";
  send(mouse(true, 660, 360));
  send(motion);
  EXPECT_GT(input.axis("Mouse X"), 0) << "a mouse drag looks";
  client->feedInput();
  EXPECT_EQ(input.axis("Mouse X"), 0) << "motion lasts its frame";
  send(mouse(false, 660, 360));

  SDL_Event finger{};
  finger.type = SDL_FINGERDOWN;
  finger.tfinger.fingerId = 7;
  finger.tfinger.x = 0.5f;
  finger.tfinger.y = 0.3f;
  send(finger);
  finger.type = SDL_FINGERMOTION;
  finger.tfinger.x = 0.45f;
  finger.tfinger.dx = -0.05f;
  send(finger);
  EXPECT_LT(input.axis("Mouse X"), 0) << "a drag to the left looks left";
  finger.type = SDL_FINGERUP;
  send(finger);
}

TEST_F(ClientEvents, ATapPressesTheButtonUnderTheFinger) {
  START_OR_SKIP();
  SDL_Event finger{};
  finger.tfinger.fingerId = 3;
  finger.tfinger.x = 200.0f / 1280;  // the button at the lower left
  finger.tfinger.y = 570.0f / 720;
  finger.type = SDL_FINGERDOWN;
  send(finger);
  EXPECT_FALSE(panelOpen()) << "a tap clicks when the finger lifts";
  finger.type = SDL_FINGERUP;
  send(finger);
  EXPECT_TRUE(panelOpen());
}

TEST_F(ClientEvents, AClickPressesTheButtonItWasLetGoOver) {
  START_OR_SKIP();
  // Pressed on the button and dragged off before letting go: no click.
  send(mouse(true, 200, 570));
  send(mouse(false, 640, 100));
  EXPECT_FALSE(panelOpen());
  // Pressed beside it and let go on it: no click either.
  send(mouse(true, 640, 100));
  send(mouse(false, 200, 570));
  EXPECT_FALSE(panelOpen());
  // Down and up on it: the click.
  send(mouse(true, 200, 570));
  send(mouse(false, 210, 575));
  EXPECT_TRUE(panelOpen());
}

TEST_F(ClientEvents, OnlyADragTurnsTheView) {
  START_OR_SKIP();
  engine::TouchInput& input = world.input();
  auto motion = [](int x, int y, int dx) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    e.motion.xrel = dx;
    return e;
  };
  send(motion(700, 300, 40));
  EXPECT_EQ(input.axis("Mouse X"), 0) << "a pointer passing over the screen turns nothing";
  send(mouse(true, 700, 300));
  send(motion(740, 300, 40));
  EXPECT_GT(input.axis("Mouse X"), 0) << "a drag turns the view";
  send(mouse(false, 740, 300));
  send(motion(780, 300, 40));
  EXPECT_EQ(input.axis("Mouse X"), 0);
}

TEST_F(ClientEvents, LosingFocusLetsGoOfEverythingAndTellsTheGame) {
  START_OR_SKIP();
  int told = 0;
  client->onFocusLost = [&] { ++told; };
  send(key(true, SDLK_d));
  send(key(true, SDLK_k));
  ASSERT_EQ(world.input().axis("Horizontal"), 1);
  send(windowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
  EXPECT_EQ(told, 1);
  EXPECT_EQ(world.input().axis("Horizontal"), 0);
  EXPECT_FALSE(world.input().keyHeld("K"));
  // A key let go while the window had no focus does not stick on return.
  send(key(false, SDLK_d));
  EXPECT_EQ(world.input().axis("Horizontal"), 0);
}

TEST_F(ClientEvents, AHiddenWindowCountsAsLostFocus) {
  // A browser tab sent to the background hides the canvas without always
  // taking the focus first.
  START_OR_SKIP();
  int told = 0;
  client->onFocusLost = [&] { ++told; };
  send(key(true, SDLK_d));
  ASSERT_EQ(world.input().axis("Horizontal"), 1);
  send(windowEvent(SDL_WINDOWEVENT_HIDDEN));
  EXPECT_EQ(told, 1);
  EXPECT_EQ(world.input().axis("Horizontal"), 0);
}

// The advert's controls in window pixels (ad_screen.cpp): the video's skip
// button at the bottom right, the interstitial's X at the top right.
constexpr int kSkipX = 1120, kSkipY = 642, kCloseX = 1216, kCloseY = 64;

TEST_F(ClientEvents, APressOnAnAdvertNeverReachesTheGameUnderIt) {
  START_OR_SKIP();
  ASSERT_TRUE(succeeded(world.loadSceneNow("UnderAd")));  // one button under the whole screen
  engine::AdSettings settings = world.services().get<engine::AdServices>().settings();
  settings.interstitial.loadDelaySeconds = settings.video.loadDelaySeconds = 0.1f;
  settings.video.showSeconds = 3;
  ASSERT_TRUE(world.services().get<engine::AdServices>().configure(settings));
  world.services().get<engine::AdServices>().interstitials().initialize("app");
  world.services().get<engine::AdServices>().videos().initialize("game", false);
  auto interstitial = world.services().get<engine::AdServices>().interstitials().create("unit");
  interstitial->load(engine::AdRequest::defaults());
  play(0.2);

  // The X: the press closes the interstitial, its release lands nowhere.
  interstitial->show();
  play(0.1);
  EXPECT_TRUE(world.timeHeld()) << "the game stands still under it";
  EXPECT_EQ(client->clickAt({kCloseX, kCloseY}).takenBy, "advert");
  send(mouse(true, kCloseX, kCloseY));
  send(mouse(false, kCloseX, kCloseY));
  play(0.1);
  EXPECT_FALSE(world.services().get<engine::AdServices>().showing());
  EXPECT_FALSE(world.timeHeld());
  EXPECT_FALSE(panelOpen());

  // The video runs out just as the player goes for its skip button.
  world.services().get<engine::AdServices>().videos().show(std::nullopt, {});
  play(3.0);  // its last frame is drawn: the video has just ended
  world.runFrame();
  ASSERT_FALSE(world.services().get<engine::AdServices>().showing());
  clickAt(kSkipX, kSkipY);
  send(key(true, SDLK_ESCAPE));
  EXPECT_FALSE(world.input().keyHeld("Escape")) << "the back key was for the advert too";
  send(key(false, SDLK_ESCAPE));
  play(0.1);
  EXPECT_FALSE(panelOpen());

  // A press that began before the advert came clicks nothing when let go.
  play(1);
  send(mouse(true, 640, 360));
  world.services().get<engine::AdServices>().videos().show(std::nullopt, {});
  play(0.1);
  ASSERT_TRUE(world.services().get<engine::AdServices>().showing());
  play(3.5);
  world.runFrame();
  ASSERT_FALSE(world.services().get<engine::AdServices>().showing());
  send(mouse(false, 640, 360));
  EXPECT_FALSE(panelOpen());

  // A finger on the game when an interstitial comes, a second finger on its
  // X, and the first lifted in the same moment: nothing under it clicks.
  play(engine::gfx::AdScreen::kAfterAdSeconds + 0.1);
  auto interstitialAgain = world.services().get<engine::AdServices>().interstitials().create("unit");
  interstitialAgain->load(engine::AdRequest::defaults());
  play(0.2);
  auto finger = [](Uint32 type, SDL_FingerID id, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = float(x) / 1280;
    e.tfinger.y = float(y) / 720;
    return e;
  };
  send(finger(SDL_FINGERDOWN, 1, 640, 360));
  interstitialAgain->show();
  client->renderOffscreen();
  send(finger(SDL_FINGERDOWN, 2, kCloseX, kCloseY));
  send(finger(SDL_FINGERUP, 1, 640, 360));
  send(finger(SDL_FINGERUP, 2, kCloseX, kCloseY));
  play(0.1);
  EXPECT_FALSE(world.services().get<engine::AdServices>().showing()) << "the X closed it";
  EXPECT_FALSE(panelOpen()) << "the finger lifted as the advert went reached nothing";

  // Once the advert is well gone, the game has its presses back.
  play(engine::gfx::AdScreen::kAfterAdSeconds + 0.1);
  clickAt(640, 360);
  EXPECT_TRUE(panelOpen());
}

TEST_F(ClientEvents, F1OpensTheControlsPanelInTheGamesLookAndEscapeClosesIt) {
  START_OR_SKIP();
  play(0.1);
  ASSERT_TRUE(succeeded(client->writeScreenshot(data.file("before.png"))));
  send(key(true, SDLK_F1));
  send(key(false, SDLK_F1));
  play(0.1);  // drawn open: the panel's styling must leave ImGui balanced
  play(0.1);
  ASSERT_TRUE(succeeded(client->writeScreenshot(data.file("open.png"))));
  send(key(true, SDLK_w));
  EXPECT_EQ(world.input().axis("Vertical"), 0) << "the panel holds the keys while open";
  send(key(false, SDLK_w));
  send(key(true, SDLK_ESCAPE));
  send(key(false, SDLK_ESCAPE));
  play(0.1);
  send(key(true, SDLK_w));
  EXPECT_EQ(world.input().axis("Vertical"), 1) << "closed, the keys reach the game again";
}

}  // namespace

#endif  // PREDATOR_HAS_WINDOW
