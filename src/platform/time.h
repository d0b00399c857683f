#pragma once
// Frame time and time scale. Game time ("scaled") is real time multiplied by
// the time scale; timed sequences, delayed destruction and physics all run on
// it. The game never sets the scale to 0 (pauses use tiny values).
#include <cstdint>

namespace engine {

struct Time {
  /// Scaled seconds of the current frame.
  float deltaTime = 0;
  /// Real seconds of the current frame.
  float unscaledDeltaTime = 0;
  /// Multiplier from real to game time; clamped to be >= 0.
  float timeScale = 1;
  /// Game seconds since the world started.
  double time = 0;
  /// Real seconds since the world started.
  double unscaledTime = 0;
  /// Game seconds of one physics step.
  float fixedDeltaTime = 0.02f;
  /// Most physics steps run in one frame; time beyond them is dropped.
  int maxStepsPerFrame = 8;
  /// Frames begun so far.
  uint64_t frameCount = 0;
  /// Unspent game time waiting for the next physics step.
  double physicsAccumulator = 0;
};

}  // namespace engine
