#pragma once
// Pausing a level when the window loses focus, through the level's own pause
// operation so that its panel and music behave as when the player presses
// pause, but without asking for an advert: the player has turned away. The
// game names its levels' pause operations (GameModule::pauseOperations); the
// first of these present on an active, enabled component is called, and only
// while the game runs at normal speed (time scale 1): a level already paused
// or frozen behind an outcome panel is left alone.
#include <string>

namespace engine {

class World;

/// A component type's operation by name, as scene files name them.
struct PauseOperation {
  std::string component;
  std::string operation;
};

/// Adds an operation to try, after those added before; the same one again
/// changes nothing.
void addPauseOperation(const PauseOperation& op);

/// Pauses the running level, if any; true when a pause operation was called.
bool pauseLevelOnFocusLoss(World& world);

}  // namespace engine
