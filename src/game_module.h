#pragma once
// The game as the engine sees it: everything the game adds to the engine is
// listed in game_module.cpp, and nowhere else: its component types, the boot
// hook, the autoplay, the NPC package's enemy tags and hooks, the focus-loss
// pause operations and the game's models. A new one is added there.
#include "platform/runtime/module.h"

namespace game {

/// The game's description: its component types, boot hooks, autoplay, ...
const engine::GameModule& gameModule();

/// Installs the game (and the engine's own types) for this process; for
/// programs that build worlds without a GameRuntime. Again changes nothing.
void installGameModule();

}  // namespace game
