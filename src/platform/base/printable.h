#pragma once
// Makes untrusted text (keys, links) safe to put inside one log line.
#include <string>
#include <string_view>

namespace engine {

/// `text` in double quotes, with every byte outside printable ASCII written as \xNN.
std::string printable(std::string_view text);

}  // namespace engine
