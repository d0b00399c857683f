#pragma once
// Pausing a level when the window loses focus, through the level's own pause
// operation so that its panel, music and adverts behave as when the player
// presses pause. The first of these present on an active, enabled component
// is called, and only while the game runs at normal speed (time scale 1): a
// level already paused or frozen behind an outcome panel is left alone.
//
//   component                 operation
//   GamePlayz                 OnPause       (first flow)
//   GamePlay_Script_Handler   pauseButton   (second flow)
namespace engine {

class World;

/// Pauses the running level, if any; true when a pause operation was called.
bool pauseLevelOnFocusLoss(World& world);

}  // namespace engine
