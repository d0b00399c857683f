#pragma once
// The window client's small JSON settings files (bindings.json,
// window.json): a missing file gives the defaults quietly; an unreadable or
// rejected one gives the defaults with one log line and is left as it is.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/log.h"

namespace engine {

/// The text of `file`, or nothing: quietly when it does not exist, with the
/// line "<what> <file> unreadable (...); using the defaults" when it cannot
/// be read or is larger than `maxBytes`.
std::optional<std::string> readSettingsText(const std::filesystem::path& file, std::string_view what, size_t maxBytes);

/// `Settings::parse(text, error)` of `file`, or `defaults` (see above; a
/// rejected file logs "<what> <file> rejected: <why>; using the defaults").
template <class Settings>
Settings loadSettingsFile(const std::filesystem::path& file, std::string_view what, size_t maxBytes,
                          Settings defaults) {
  std::optional<std::string> text = readSettingsText(file, what, maxBytes);
  if (!text) return defaults;
  std::string error;
  std::optional<Settings> parsed = Settings::parse(*text, error);
  if (!parsed) {
    log(std::string(what) + " " + file.string() + " rejected: " + error + "; using the defaults");
    return defaults;
  }
  return *parsed;
}

}  // namespace engine
