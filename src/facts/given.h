#pragma once
// Log lines the game's design fixes word for word (ARCHITECTURE.md, "Given,
// not chosen"): each is written through game::given::log, so it reads as fixed
// where it stands and one search finds them all. Tests compare them byte for
// byte; keep them as they are, odd spelling included. Every other log line
// is ours to word.
#include <string>
#include <string_view>

#include "platform/base/log.h"

namespace game::given {

/// Writes a fixed line to the debug log, exactly as it stands.
inline void log(std::string_view line) { engine::log(line); }
/// Writes a number to the debug log as a bare line ("3").
inline void log(int number) { engine::log(std::to_string(number)); }

}  // namespace game::given
