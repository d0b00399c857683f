/*
 * Keeps one program-wide list of notices: posting appends a line, and taking swaps the list out,
 * leaving it empty.
 */
#include "platform/player_notice.h"

namespace engine {
namespace {

std::vector<std::string>& queue() {
  static std::vector<std::string> notices;
  return notices;
}

}  // namespace

void postPlayerNotice(std::string text) { queue().push_back(std::move(text)); }

std::vector<std::string> takePlayerNotices() {
  std::vector<std::string> taken;
  taken.swap(queue());
  return taken;
}

}  // namespace engine
