#pragma once
// GameClient: a World played in a window.
//
//   Frame      pollEvents() -> feedInput() -> World::runFrame -> present()
//              (or renderOffscreen() and writeScreenshot() for pictures)
//   Picture    the world (world_renderer.h; skipped under an opaque
//              full-screen panel, screen_cover.h) at the render scale of
//              the world's services (render_scale.h: below full size drawn
//              into a scene_target.h and stretched), then every canvas (ui_painter.h)
//              with its minimaps, the touch controls over level scenes, the
//              advert overlay, the controls panel and the FPS readout
//   Pointer    a click (press and release on the same button) or a tap
//              calls Button::click() on the topmost interactable button
//              under it (ui_layout.h); an advert on screen (and for a moment
//              after it ends) takes every press, and presses begun before
//              it came click nothing
//   Keys       F11 or Alt+Enter toggles fullscreen, F1 opens the settings
//              screen's keys page (the controls panel in a scene without
//              one); a key the keys page waits for goes to it; everything
//              else goes through the key bindings (bindings.json in the data
//              directory, player_settings_service.h) to TouchInput
//   Touch      the on-screen stick and buttons show after the first touch
//              (or from the start when asked) in scenes with a "Player";
//              settings.json may show them always or never, and scales them
//   Gamepad    any SDL game controller, plugged in at any time
//   Sound      SDL2_mixer (mixer_audio.h); silent without a device
//   Focus      losing focus lets go of every key and calls onFocusLost
//   Notices    problems the player must see (a locked settings file) show
//              at the top for a few seconds (notice_overlay.h)
//   Settings   window.json (window_settings.h): the size, fullscreen and
//              vsync the window opens with; the size and fullscreen the
//              player chooses are kept for the next run
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/base/status.h"
#include "platform/components/ui.h"
#include "platform/controls/input_mapper.h"
#include "platform/controls/player_settings.h"
#include "platform/controls/touch_controls.h"
#include "platform/controls/window_settings.h"
#include "platform/gfx/world_renderer.h"
#include "platform/handle.h"
#include "platform/interface/ui_layout.h"

union SDL_Event;
struct _SDL_GameController;

namespace engine {
class World;
}

namespace engine::gfx {

class Window;
class ImGuiLayer;
class TextureCache;
class UiPainter;
class AdScreen;
class MixerAudio;
class ControlsPanel;
class NoticeOverlay;
class OffscreenTarget;
class SceneTarget;
struct PointerState;

struct ClientOptions {
  std::filesystem::path dataDir;   // bindings.json and window.json live here
  std::filesystem::path assetDir;  // sprite pictures
  bool showFps = false;
  bool touchControls = false;      // show the touch controls from the start
  bool offscreen = false;          // hidden window, frames drawn offscreen (screenshots)
  int width = 1280, height = 720;  // offscreen only; a window opens as window.json says
  bool sound = true;
};

class GameClient {
 public:
  GameClient(World& world, ClientOptions options);
  ~GameClient();
  GameClient(const GameClient&) = delete;
  GameClient& operator=(const GameClient&) = delete;

  /// Opens the window and starts drawing, sound and input; an error of one line otherwise.
  Status start();
  /// Handles the window's waiting events; false once the player closed it.
  bool pollEvents();
  /// Feeds this frame's input to the world (call before World::runFrame).
  void feedInput();
  /// Draws the frame into the window and shows it.
  void present();
  /// Draws the frame into the offscreen target.
  void renderOffscreen();
  /// Waits until the GPU (or the software rasterizer) has drawn everything asked so far.
  void finishDrawing();
  /// Writes the last offscreen frame as a PNG.
  Status writeScreenshot(const std::string& file);
  /// A press and release at a window pixel, as the mouse would make them;
  /// the button clicked, or what took the press (advert, controls panel,
  /// touch controls).
  ClickResult clickAt(Vec2 pixels);
  /// A key by its game name going down or up, as the keyboard gives it (a
  /// script's keys): an advert on screen takes Escape, and while an advert
  /// or the controls panel covers the game no key reaches it.
  void keyEvent(const std::string& name, bool down);
  /// A key by its game name as a real key press takes it (a script's keys
  /// too): F1 opens the controls panel, or the key bindings page where the
  /// scene has the settings screen; a key the settings screen waits for is
  /// bound; the controls panel takes keys while open; the rest go on as
  /// keyEvent. `repeat` marks the keyboard's auto-repeat.
  void namedKey(const std::string& name, bool down, bool repeat = false);

  /// Called when the window loses focus, after every input was let go.
  std::function<void()> onFocusLost;

  /// The key bindings the window plays with (bindings.json, changed in the controls panel).
  const KeyBindings& bindings() const { return mapper_.bindings(); }

  /// The window's settings as they are now (window.json, changed by the player).
  const WindowSettings& windowSettings() const { return settings_; }

  /// Most frames a second the loop should show: window.json's maxFps, else
  /// the display's refresh rate (60 when the display does not say).
  int frameRateCap() const;

  const RenderStats& stats() const;
  std::string rendererName() const;

 private:
  void handle(const SDL_Event& e);
  void handleKey(const SDL_Event& e, bool down);
  // A press: "" when it went to the interface (or nothing), else what took it.
  std::string pointerDown(long id, Vec2 pixels);
  void pointerMoved(long id, Vec2 pixels);
  // A release: the button the click lands on (pressed and released over it), or null.
  Button* pointerUp(long id, Vec2 pixels);
  UiScaler targetScaler() const;
  TouchLayout controlsLayout(const UiScaler& scaler) const;
  // The touch controls are drawn (and answer): settings.json's choice, or after the first touch.
  bool touchShown() const;
  void updatePadSticks();
  // Draws a frame into `framebuffer` (0: the window's) of width x height.
  void draw(GLuint framebuffer, int width, int height, bool showFps);
  void drawScene(GLuint framebuffer, int width, int height);
  // Device pixels per point of the window (render_scale.h's density cap); 1 offscreen.
  float pixelDensity() const;
  void measureFrame();
  bool inputBlocked() const;
  // Writes window.json when the settings differ from what it holds.
  void storeSettings();
  // Takes up what the settings screen changed (keys, touch controls).
  void syncPlayerSettings();

  World& world_;
  ClientOptions options_;
  std::unique_ptr<Window> window_;
  std::unique_ptr<ImGuiLayer> imgui_;
  std::unique_ptr<WorldRenderer> renderer_;
  std::unique_ptr<TextureCache> textures_;
  std::unique_ptr<UiPainter> painter_;
  std::unique_ptr<AdScreen> ads_;
  std::unique_ptr<MixerAudio> audio_;
  std::unique_ptr<ControlsPanel> panel_;
  std::unique_ptr<NoticeOverlay> notices_;
  std::unique_ptr<OffscreenTarget> offscreen_;
  std::unique_ptr<SceneTarget> scene_;
  WindowSettings settings_, stored_;
  InputMapper mapper_;
  TouchControls touch_;
  bool touchSeen_ = false;
  PlayerSettings player_;
  unsigned playerRevision_ = ~0u;
  bool inputReleased_ = false;
  std::map<int, _SDL_GameController*> pads_;
  std::map<long, Ref<Button>> pressed_;  // pointer id (mouse = -1) -> button it went down on
  Vec2 pointer_{};                       // window pixels
  bool pointerPresent_ = false, mouseDown_ = false;
  double lastFrameSeconds_ = 0, lastFrameInterval_ = 0, fps_ = 0;
  bool sceneTargetFailed_ = false;
  bool firstShown_ = false;
};

}  // namespace engine::gfx
