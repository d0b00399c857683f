#pragma once
// Clip player: a component that plays one named clip at a time, apart from
// the Animator's state machine (fly-out panels, simple props). The renderer
// reads the clip and its start time back.
#include <string>
#include <string_view>

#include "platform/component.h"
#include "platform/reflection_types.h"

namespace engine {

class Animation : public Component {
 public:
  static void reflect(TypeBuilder<Animation>& t);

  /// The default clip, played by play() and, if asked, on wake.
  std::string clip;
  /// Plays the default clip when the component wakes.
  bool playAutomatically = false;
  /// Length of a clip in game seconds; playing stops after it.
  float clipSeconds = 1;

  /// Plays the default clip from its start; nothing when there is none.
  void play();
  /// Plays `name` from its start.
  void play(std::string_view name);
  void stop() { playing_.clear(); }
  /// True while a clip plays (until clipSeconds have passed).
  bool isPlaying() const;
  /// The clip playing or last played ("" = none yet).
  const std::string& lastPlayed() const { return lastPlayed_; }
  /// Game time at which the last clip began.
  double startedAt() const { return startedAt_; }

  void awake() override;

 private:
  std::string playing_;
  std::string lastPlayed_;
  double startedAt_ = 0;
};

}  // namespace engine
