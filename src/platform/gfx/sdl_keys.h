#pragma once
// SDL key codes and controller buttons as the game's names.
#include <optional>
#include <string>

#include "platform/controls/input_mapper.h"

namespace engine::gfx {

/// The game's name of an SDL key code ("K", "Space", "Up"...), or "" for keys it has no name for.
std::string keyName(int sdlKeycode);
/// The pad button of an SDL controller button, if the game uses it.
std::optional<PadButton> padButton(int sdlControllerButton);

}  // namespace engine::gfx
