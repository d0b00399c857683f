#pragma once
// The game as the engine sees it: everything the game adds to the engine is
// listed in game_module.cpp, and nowhere else. To add a component type, a
// boot hook or anything else the engine calls, add it there.
#include "platform/module.h"

namespace game {

/// The game's description: its component types, boot hooks, autoplay, ...
const engine::GameModule& gameModule();

/// Installs the game (and the engine's own types) for this process; for
/// programs that build worlds without a GameRuntime. Again changes nothing.
void installGameModule();

}  // namespace game
