#include "platform/settings_file.h"

#include "platform/atomic_file.h"

namespace engine {

std::optional<std::string> readSettingsFileText(const std::filesystem::path& file, size_t maxBytes,
                                                std::string& error) {
  auto bytes = readFileBytes(file.string(), maxBytes, &error);
  if (!bytes) return std::nullopt;
  return std::string(bytes->begin(), bytes->end());
}

std::optional<std::string> readSettingsText(const std::filesystem::path& file, std::string_view what, size_t maxBytes) {
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return std::nullopt;
  std::string error;
  std::optional<std::string> text = readSettingsFileText(file, maxBytes, error);
  if (!text) log(std::string(what) + " " + file.string() + " unreadable (" + error + "); using the defaults");
  return text;
}

}  // namespace engine
