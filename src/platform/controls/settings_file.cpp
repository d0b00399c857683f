/*
 * Reads a settings file's text for loadSettingsFile; a missing file and a failed read both come
 * back as nullopt, and only the failed read is logged.
 */
#include "platform/controls/settings_file.h"

#include "platform/atomic_file.h"

namespace engine {

std::optional<std::string> readSettingsText(const std::filesystem::path& file, std::string_view what, size_t maxBytes) {
  std::error_code ec;
  // The error_code overload keeps a failing check from throwing.
  if (!std::filesystem::exists(file, ec)) return std::nullopt;
  std::string error;
  auto bytes = readFileBytes(file.string(), maxBytes, &error);
  if (!bytes) {
    log(std::string(what) + " " + file.string() + " unreadable (" + error + "); using the defaults");
    return std::nullopt;
  }
  return std::string(bytes->begin(), bytes->end());
}

}  // namespace engine
