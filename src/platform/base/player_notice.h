#pragma once
// Player notices: the few problems the player must hear of on screen, not
// only in the log (a settings store another program holds locked). Code that
// meets one posts a short line once to the world's notices
// (Services::notices); the window client takes the lines and shows each for
// a while (gfx/notice_overlay.h). Headless runs have only the log line that
// accompanies every notice.
#include <set>
#include <string>
#include <vector>

namespace engine {

class PlayerNotices {
 public:
  /// Queues `text` for the player's screen.
  void post(std::string text) { queue_.push_back(std::move(text)); }
  /// Queues `text` unless the same text was posted this way before (a
  /// problem met again on every load of a scene is said once a session).
  /// True when it was queued, so the caller logs it once too.
  bool postOnce(std::string text) {
    if (!said_.insert(text).second) return false;
    post(std::move(text));
    return true;
  }
  /// The notices posted since the last call, oldest first; the queue is emptied.
  std::vector<std::string> take() {
    std::vector<std::string> taken;
    taken.swap(queue_);
    return taken;
  }

 private:
  std::vector<std::string> queue_;
  std::set<std::string> said_;
};

}  // namespace engine
