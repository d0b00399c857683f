/*
 * Reads settings files as text through a size-limited byte read; one function returns failures as
 * errors, the other logs them and returns nothing.
 */
#include "platform/settings_file.h"

#include "platform/atomic_file.h"

namespace engine {

Result<std::string> readSettingsFileText(const std::filesystem::path& file, size_t maxBytes) {
  Result<std::vector<uint8_t>> bytes = readFileBytes(file.string(), maxBytes);
  if (!bytes) return Error{bytes.error()};
  return std::string(bytes->begin(), bytes->end());
}

std::optional<std::string> readSettingsText(const std::filesystem::path& file, std::string_view what, size_t maxBytes) {
  std::error_code ec;
  // This overload reports through `ec` instead of throwing; a failed check gives false and so
  // passes for a missing file.
  if (!std::filesystem::exists(file, ec)) return std::nullopt;
  Result<std::string> text = readSettingsFileText(file, maxBytes);
  if (!text) {
    log(std::string(what) + " " + file.string() + " unreadable (" + text.error() + "); using the defaults");
    return std::nullopt;
  }
  return std::move(*text);
}

}  // namespace engine
