#pragma once
// NoticeOverlay: shows the world's player notices (platform/base/player_notice.h) one
// under the other at the top of the window, each for kNoticeSeconds of real
// time, over everything else.
#include <deque>
#include <string>

struct ImDrawList;

namespace engine {
class PlayerNotices;
}

namespace engine::gfx {

/// Real seconds a notice stays on screen.
inline constexpr double kNoticeSeconds = 10;

class NoticeOverlay {
 public:
  /// Takes the notices posted since the last frame and drops those shown long
  /// enough; `now` is real seconds.
  void update(PlayerNotices& notices, double now);
  /// Draws the notices on screen across a window `width` pixels wide.
  void draw(ImDrawList* list, float width) const;

 private:
  struct Shown {
    std::string text;
    double until;
  };
  std::deque<Shown> shown_;
};

}  // namespace engine::gfx
