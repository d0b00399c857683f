#pragma once
// Pausing a level when the window loses focus, through the level's own pause
// operation so that its panel and music behave as when the player presses
// pause, but without asking for an advert: the player has turned away. The
// first of these present on an active, enabled component is called, and only
// while the game runs at normal speed (time scale 1): a level already paused
// or frozen behind an outcome panel is left alone.
//
//   component                 operation
//   GamePlayz                 PauseLevel    (first flow; its pause button adds a video)
//   GamePlay_Script_Handler   pauseButton   (second flow)
namespace engine {

class World;

/// Pauses the running level, if any; true when a pause operation was called.
bool pauseLevelOnFocusLoss(World& world);

}  // namespace engine
