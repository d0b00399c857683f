// GameClient's input side: window, keyboard, mouse, touch and gamepad events.
#include <SDL2/SDL.h>

#include <cmath>

#include "platform/controls/player_settings_service.h"
#include "platform/controls/settings_screen.h"
#include "platform/controls/touch_size.h"
#include "platform/gfx/ad_screen.h"
#include "platform/gfx/controls_panel.h"
#include "platform/gfx/game_client.h"
#include "platform/gfx/imgui_layer.h"
#include "platform/gfx/offscreen_target.h"
#include "platform/gfx/sdl_keys.h"
#include "platform/gfx/window.h"
#include "platform/host/browser_page.h"
#include "platform/input.h"
#include "platform/services/services.h"
#include "platform/interface/ui_layout.h"
#include "platform/services/services.h"
#include "platform/world.h"

namespace engine::gfx {

namespace {

// The mouse runs through the same pointer functions as the fingers, under this id.
constexpr long kMouse = -1;
constexpr float kStickDeadZone = 0.2f;

// Beyond the dead zone the value is stretched to start from 0 again, so the stick does not jump:
// 0.6 becomes (0.6 - 0.2) / 0.8 = 0.5. The clamp catches raw -32768, which lands just past -1.
float stickValue(Sint16 raw) {
  float v = float(raw) / 32767.0f;
  if (std::fabs(v) < kStickDeadZone) return 0;
  return std::clamp((v - std::copysign(kStickDeadZone, v)) / (1 - kStickDeadZone), -1.0f, 1.0f);
}

}  // namespace

// A quit does not cut the loop short: the rest of the queue is still handled, and the caller
// learns of it from the false returned. ImGui sees each event before the game does.
bool GameClient::pollEvents() {
  SDL_Event e;
  bool open = true;
  while (SDL_PollEvent(&e)) {
    if (e.type == SDL_QUIT) open = false;
    imgui_->processEvent(e);
    handle(e);
  }
  return open;
}

void GameClient::handle(const SDL_Event& e) {
  // Pointer positions are in the pixels of what is drawn: the window, or the
  // offscreen picture when there is one.
  float targetW = offscreen_ ? float(offscreen_->width()) : float(window_->width());
  float targetH = offscreen_ ? float(offscreen_->height()) : float(window_->height());
  int windowW = 1, windowH = 1;
  SDL_GetWindowSize(window_->sdl(), &windowW, &windowH);
  // SDL gives mouse positions in window units, which can differ from drawn pixels: in a window 800
  // wide with a target of 1600, x = 200 becomes 400.
  auto fromWindow = [&](float x, float y) { return Vec2{x * targetW / float(windowW), y * targetH / float(windowH)}; };

  switch (e.type) {
    case SDL_WINDOWEVENT:
      // A hidden window (a browser tab in the background) counts as lost focus.
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_HIDDEN) {
        // The releases of whatever is held now may go to another window, so all of it is let go
        // here. Otherwise a key would stay down and a half-made click could finish later.
        mapper_.releaseAll(world_.input());
        touch_.releaseAll();
        pressed_.clear();
        mouseDown_ = false;
        if (onFocusLost) onFocusLost();
      } else if (e.window.event == SDL_WINDOWEVENT_LEAVE) {
        pointerPresent_ = false;
      } else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED && !window_->fullscreen() && !options_.offscreen) {
        // The windowed size is what the next run opens with.
        settings_.width = std::clamp(windowW, kMinWindowWidth, kMaxWindowWidth);
        settings_.height = std::clamp(windowH, kMinWindowHeight, kMaxWindowHeight);
      }
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      handleKey(e, e.type == SDL_KEYDOWN);
      break;
    case SDL_MOUSEMOTION:
      pointer_ = fromWindow(float(e.motion.x), float(e.motion.y));
      pointerPresent_ = true;
      if (mouseDown_) pointerMoved(kMouse, pointer_);
      // Only a drag turns the view: a pointer that merely passes over the
      // screen (on its way to a button) leaves the camera alone.
      if (mouseDown_ && !touch_.holds(kMouse) && !inputBlocked())
        mapper_.addPointerMotion(float(e.motion.xrel), float(e.motion.yrel));
      break;
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.button == SDL_BUTTON_LEFT && !imgui_->wantsPointer()) {
        mouseDown_ = true;
        pointerDown(kMouse, fromWindow(float(e.button.x), float(e.button.y)));
      }
      break;
    case SDL_MOUSEBUTTONUP:
      // Unlike the press, the release is handled even when ImGui wants the pointer, so a press
      // that began on the game always ends.
      if (e.button.button == SDL_BUTTON_LEFT) {
        mouseDown_ = false;
        if (Button* b = pointerUp(kMouse, fromWindow(float(e.button.x), float(e.button.y)))) b->click();
      }
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // Told once, at the first finger event.
      if (!touchSeen_) world_.services().app().setPlaysByTouch(true);
      touchSeen_ = true;
      // SDL gives finger positions and movements as fractions of the window, so they are scaled by
      // the target directly and not through fromWindow().
      Vec2 px{e.tfinger.x * targetW, e.tfinger.y * targetH};
      long id = long(e.tfinger.fingerId);
      if (e.type == SDL_FINGERDOWN) {
        pointerDown(id, px);
      } else if (e.type == SDL_FINGERMOTION) {
        pointerMoved(id, px);
        // A drag away from the controls turns the view, as a mouse drag would.
        if (!touch_.holds(id) && !inputBlocked())
          mapper_.addPointerMotion(e.tfinger.dx * targetW, e.tfinger.dy * targetH);
      } else if (Button* b = pointerUp(id, px)) {
        b->click();
      }
      break;
    }
    case SDL_CONTROLLERDEVICEADDED:
      if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which))
        pads_[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad))] = pad;
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      if (auto it = pads_.find(e.cdevice.which); it != pads_.end()) {
        SDL_GameControllerClose(it->second);
        pads_.erase(it);
      }
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      if (auto b = padButton(e.cbutton.button)) {
        bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
        // Only the press is kept for the ad. The release still reaches the mapper, so a button
        // held since before the ad does not stay down.
        if (down && ads_->covering() && (*b == PadButton::South || *b == PadButton::Start || *b == PadButton::Back))
          ads_->back();
        else
          mapper_.setPadButton(*b, down);
      }
      break;
    default:
      break;
  }
}

void GameClient::handleKey(const SDL_Event& e, bool down) {
  SDL_Keycode code = e.key.keysym.sym;
  // Repeats are left out, or holding the key would flip the window back and forth. The setting is
  // read back from the window afterwards, so it stores the state the window is really in.
  if (down && !e.key.repeat) {
    bool altEnter = (code == SDLK_RETURN || code == SDLK_KP_ENTER) && (e.key.keysym.mod & KMOD_ALT);
    if (code == SDLK_F11 || altEnter) {
      window_->toggleFullscreen();
      settings_.fullscreen = window_->fullscreen();
      storeSettings();
      return;
    }
  }
  namedKey(keyName(code), down, e.key.repeat);
}

// Offers a press to F1's own handling, the settings service and the panel in turn, and the first
// taker ends it. Releases pass all of them by and reach keyEvent(), so a key that went down before
// the panel opened is still let go.
void GameClient::namedKey(const std::string& name, bool down, bool repeat) {
  if (down && !repeat && name == "F1") {
    if (world_.findObjectOfType<SettingsScreen>())
      world_.services().get<PlayerSettingsService>().askForKeysPage();
    else
      panel_->toggle();
    return;
  }
  if (down && !repeat && world_.services().get<PlayerSettingsService>().offerKey(name)) return;
  if (down && panel_->takeKey(name)) return;
  if (down && repeat) return;
  keyEvent(name, down);
}

// Blocked input stops presses only. Releases always reach the mapper, or a key held while the
// block began would stick.
void GameClient::keyEvent(const std::string& name, bool down) {
  if (down && name == "Escape" && ads_->back()) return;
  if (name.empty()) return;
  if (down && !inputBlocked())
    mapper_.keyDown(name);
  else if (!down)
    mapper_.keyUp(name);
}

UiScaler GameClient::targetScaler() const {
  float w = offscreen_ ? float(offscreen_->width()) : float(window_->width());
  float h = offscreen_ ? float(offscreen_->height()) : float(window_->height());
  return UiScaler::forWindow(w, h);
}

// Without a fixed choice by the player, the controls appear from the first finger event on.
bool GameClient::touchShown() const {
  switch (player_.touchControls) {
    case TouchControlsMode::On:
      return true;
    case TouchControlsMode::Off:
      return false;
    default:
      return touchSeen_;
  }
}

TouchLayout GameClient::controlsLayout(const UiScaler& scaler) const {
  // The scene's layout is scaled to the player's chosen size, with the touch fit's smallest
  // control passed along. Drawing aside, this is also what decides which presses the controls
  // catch.
  TouchLayout t = scaledTouchLayout(touchLayout(world_, scaler.canvasSize), player_.touchSize, scaler.canvasSize,
                                    touchFit(scaler, pageScreen().devicePixelRatio).minControl);
  if (!touchShown()) {
    // Before the first touch only what the scene draws itself answers (to the mouse).
    t.stickShown = t.stickShown && t.stickFromScene;
    t.attackShown = t.attackShown && t.attackFromScene;
    t.jumpShown = false;
  }
  return t;
}

// Offers the press from the topmost layer down: ad, panel, touch controls, then the scene's
// buttons. The name of the layer that took it is returned, and an empty string for a button or for
// nothing. A button is only remembered here; pointerUp() decides whether it was clicked.
std::string GameClient::pointerDown(long id, Vec2 pixels) {
  UiScaler scaler = targetScaler();
  Vec2 ref = scaler.toReference(pixels);
  if (ads_->press(ref, scaler, interfaceFit(world_, scaler))) return "advert";
  if (panel_->isOpen()) return "controls panel";
  if (touch_.fingerDown(id, ref, controlsLayout(scaler))) return "touch controls";
  if (Button* b = buttonAt(collectWindowUi(world_, scaler), ref)) pressed_[id] = Ref<Button>(b);
  return "";
}

void GameClient::pointerMoved(long id, Vec2 pixels) {
  UiScaler scaler = targetScaler();
  touch_.fingerMoved(id, scaler.toReference(pixels), controlsLayout(scaler));
}

// Returns the button to click and leaves the click to the caller, which lets clickAt() note its
// path first. The remembered press is erased before any check, so a refused release leaves nothing
// behind for the next one.
Button* GameClient::pointerUp(long id, Vec2 pixels) {
  touch_.fingerUp(id);
  auto it = pressed_.find(id);
  if (it == pressed_.end()) return nullptr;
  // Null when the button has gone since the press.
  Button* down = it->second.get();
  pressed_.erase(it);
  // Nothing under an advert clicks, also when the press ends just as it goes.
  if (!down || inputBlocked() || ads_->covering()) return nullptr;
  UiScaler scaler = targetScaler();
  // A click counts when it is let go over the button it went down on.
  return buttonAt(collectWindowUi(world_, scaler), scaler.toReference(pixels)) == down ? down : nullptr;
}

// Plays a whole mouse click at one spot, press and release. A press taken by another layer is
// still released, so the touch controls do not go on holding the mouse, and the result names the
// taker.
ClickResult GameClient::clickAt(Vec2 pixels) {
  pointer_ = pixels;
  pointerPresent_ = true;
  if (std::string taken = pointerDown(kMouse, pixels); !taken.empty()) {
    pointerUp(kMouse, pixels);
    return {.takenBy = taken};
  }
  Button* button = pointerUp(kMouse, pixels);
  if (!button) return {};
  ClickResult result{.button = button->gameObject().path()};  // before the click: it may remove the button
  button->click();
  return result;
}

// Adds up the sticks of all open pads, so any of them can steer. SDL's y axis grows downwards,
// hence the subtraction. With no pad left zeros are sent, which stops a stick that was unplugged
// while pushed.
void GameClient::updatePadSticks() {
  Vec2 left{}, right{};
  for (auto& [id, pad] : pads_) {
    left.x += stickValue(SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTX));
    left.y -= stickValue(SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTY));
    right.x += stickValue(SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_RIGHTX));
    right.y -= stickValue(SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_RIGHTY));
  }
  mapper_.setPadSticks(left, right);
}

}  // namespace engine::gfx
