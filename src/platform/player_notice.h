#pragma once
// Player notices: the few problems the player must hear of on screen, not
// only in the log (a settings store another program holds locked). Code that
// meets one posts a short line once; the window client takes the lines and
// shows each for a while (gfx/notice_overlay.h). Headless runs have only the
// log line that accompanies every notice.
#include <string>
#include <vector>

namespace engine {

/// Queues `text` for the player's screen.
void postPlayerNotice(std::string text);

/// The notices posted since the last call, oldest first; the queue is emptied.
std::vector<std::string> takePlayerNotices();

}  // namespace engine
