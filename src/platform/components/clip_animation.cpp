/*
 * Plays one clip at a time by noting its name and start time; nothing ticks, since isPlaying
 * compares the clock with clipSeconds.
 */
#include "platform/components/clip_animation.h"

#include "platform/reflection.h"
#include "platform/world.h"

namespace engine {

void Animation::reflect(TypeBuilder<Animation>& t) {
  t.field("clip", &Animation::clip)
      .field("playAutomatically", &Animation::playAutomatically)
      .field("clipSeconds", &Animation::clipSeconds)
      .field("lastPlayed", &Animation::lastPlayed_);
  // The cast picks the overload without arguments.
  t.operation("Play", static_cast<void (Animation::*)()>(&Animation::play));
}

void Animation::play() {
  if (!clip.empty()) play(clip);
}

void Animation::play(std::string_view name) {
  playing_ = name;
  lastPlayed_ = name;
  startedAt_ = world().time().time;
}

// Started at 5 with clipSeconds 1, it is true before 6 and false from 6 on.
bool Animation::isPlaying() const { return !playing_.empty() && world().time().time - startedAt_ < clipSeconds; }

void Animation::awake() {
  if (playAutomatically) play();
}

}  // namespace engine
