#pragma once
// The one way the game reads its small JSON settings files (ads.json,
// bindings.json, window.json in the data directory): a regular file only (a
// FIFO or a device in its place is refused, and the open never blocks), at
// most a few kilobytes, nested at most kMaxJsonNesting levels (json_text.h),
// and messages that quote short excerpts only. A missing file gives the
// defaults quietly; an unreadable or rejected one gives the defaults with one
// log line and is left as it is.
#include <filesystem>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "platform/base/log.h"
#include "platform/base/status.h"

namespace engine {

/// Largest settings file read; real ones are a few hundred bytes.
inline constexpr size_t kMaxSettingsFileBytes = 64 * 1024;

/// The text of `file`, or an error saying why (it cannot be opened, is not a
/// regular file, or is larger than `maxBytes`).
Result<std::string> readSettingsFileText(const std::filesystem::path& file, size_t maxBytes);

/// The text of `file`, or nothing: quietly when it does not exist, with the
/// line "<what> <file> unreadable (...); using the defaults" when it cannot
/// be read or is larger than `maxBytes`.
std::optional<std::string> readSettingsText(const std::filesystem::path& file, std::string_view what, size_t maxBytes);

/// `Settings::parse(text)` of `file`, or `defaults` (see above; a
/// rejected file logs "<what> <file> rejected: <why>; using the defaults").
/// Parsers read the text with parseJsonText, which bounds its nesting.
template <class Settings>
Settings loadSettingsFile(const std::filesystem::path& file, std::string_view what, size_t maxBytes,
                          Settings defaults) {
  std::optional<std::string> text = readSettingsText(file, what, maxBytes);
  if (!text) return defaults;
  Result<Settings> parsed = Settings::parse(*text);
  if (!parsed) {
    log(std::string(what) + " " + file.string() + " rejected: " + parsed.error() + "; using the defaults");
    return defaults;
  }
  return std::move(*parsed);
}

/// The top-level object of a flat settings file: `text` parsed with
/// parseJsonText, an object, no key outside `keys` ("unknown setting ...")
/// and a "version", when present, of 1.
Result<nlohmann::json> parseSettingsObject(std::string_view text, std::initializer_list<std::string_view> keys);

/// Writes a settings file's text in place atomically (writeFileAtomically).
Status saveSettingsText(const std::filesystem::path& file, std::string_view text);

}  // namespace engine
