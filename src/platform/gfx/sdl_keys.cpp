/*
 * Translates SDL key codes and controller buttons into the names and values the game's input uses.
 * Letters and digits are computed from their codes, other keys are looked up in a table, and
 * unknown input gives an empty name or no button instead of an error.
 */
#include "platform/gfx/sdl_keys.h"

#include <SDL2/SDL.h>

namespace engine::gfx {

namespace {

struct NamedKey {
  SDL_Keycode code;
  const char* name;
};

// Several codes may share one name, as both Enter keys do, so a name cannot be turned back into a
// single code.
constexpr NamedKey kNamedKeys[] = {
    {SDLK_SPACE, "Space"},
    {SDLK_ESCAPE, "Escape"},
    {SDLK_RETURN, "Return"},
    {SDLK_KP_ENTER, "Return"},
    {SDLK_TAB, "Tab"},
    {SDLK_BACKSPACE, "Backspace"},
    {SDLK_UP, "Up"},
    {SDLK_DOWN, "Down"},
    {SDLK_LEFT, "Left"},
    {SDLK_RIGHT, "Right"},
    {SDLK_LSHIFT, "LeftShift"},
    {SDLK_RSHIFT, "RightShift"},
    {SDLK_LCTRL, "LeftCtrl"},
    {SDLK_RCTRL, "RightCtrl"},
    {SDLK_LALT, "LeftAlt"},
    {SDLK_RALT, "RightAlt"},
    {SDLK_AC_BACK, "Escape"},  // a phone's back button
    {SDLK_F1, "F1"},
    {SDLK_F2, "F2"},
    {SDLK_F3, "F3"},
    {SDLK_F4, "F4"},
    {SDLK_F5, "F5"},
    {SDLK_F6, "F6"},
    {SDLK_F7, "F7"},
    {SDLK_F8, "F8"},
    {SDLK_F9, "F9"},
    {SDLK_F10, "F10"},
};

}  // namespace

std::string keyName(int code) {
  // SDL gives letters their consecutive lowercase ASCII codes, so an offset is enough: SDLK_k lies
  // 10 past SDLK_a and yields "K".
  if (code >= SDLK_a && code <= SDLK_z) return std::string(1, char('A' + (code - SDLK_a)));
  if (code >= SDLK_0 && code <= SDLK_9) return std::string(1, char('0' + (code - SDLK_0)));
  for (const NamedKey& k : kNamedKeys)
    if (k.code == code) return k.name;
  return "";
}

// Face buttons are named by position, not by label: A is the lowest of the four, hence South.
std::optional<PadButton> padButton(int b) {
  switch (b) {
    case SDL_CONTROLLER_BUTTON_A:
      return PadButton::South;
    case SDL_CONTROLLER_BUTTON_B:
      return PadButton::East;
    case SDL_CONTROLLER_BUTTON_X:
      return PadButton::West;
    case SDL_CONTROLLER_BUTTON_Y:
      return PadButton::North;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
      return PadButton::LeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
      return PadButton::RightShoulder;
    case SDL_CONTROLLER_BUTTON_START:
      return PadButton::Start;
    case SDL_CONTROLLER_BUTTON_BACK:
      return PadButton::Back;
    default:
      return std::nullopt;
  }
}

}  // namespace engine::gfx
