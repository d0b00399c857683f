/*
 * Loads, checks and saves the text of small settings files. Reads are capped in size, and a read
 * failure ends in readSettingsText as one log line and no text. Parse failures go back to the
 * caller as an Error instead. Saving replaces the file through an atomic write.
 */
#include "platform/storage/settings_file.h"

#include <algorithm>
#include <span>

#include "platform/storage/atomic_file.h"
#include "platform/storage/json_text.h"

namespace engine {

Result<std::string> readSettingsFileText(const std::filesystem::path& file, size_t maxBytes) {
  Result<std::vector<uint8_t>> bytes = readFileBytes(file.string(), maxBytes);
  if (!bytes) return Error{bytes.error()};
  return std::string(bytes->begin(), bytes->end());
}

std::optional<std::string> readSettingsText(const std::filesystem::path& file, std::string_view what, size_t maxBytes) {
  // With an error_code, exists() reports trouble as false instead of throwing, so a path that
  // cannot be checked counts as missing and logs nothing.
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return std::nullopt;
  Result<std::string> text = readSettingsFileText(file, maxBytes);
  if (!text) {
    log(std::string(what) + " " + file.string() + " unreadable (" + text.error() + "); using the defaults");
    return std::nullopt;
  }
  return std::move(*text);
}

Result<nlohmann::json> parseSettingsObject(std::string_view text, std::initializer_list<std::string_view> keys) {
  Result<nlohmann::json> parsed = parseJsonText(text);
  if (!parsed) return Error{parsed.error()};
  const nlohmann::json& doc = *parsed;
  if (!doc.is_object()) return Error{"expected an object at the top"};
  for (auto& [key, value] : doc.items())
    if (std::find(keys.begin(), keys.end(), key) == keys.end()) return Error{"unknown setting " + quotedExcerpt(key)};
  // A file without a version passes; a present one must equal the number 1, so the string "1" is
  // refused.
  if (doc.contains("version") && doc["version"] != 1) return Error{"version must be 1"};
  return parsed;
}

Status saveSettingsText(const std::filesystem::path& file, std::string_view text) {
  return writeFileAtomically(file.string(), std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

}  // namespace engine
