/*
 * Renames a file to the first unused numbered name, then takes its companions along under the same
 * number.
 */
#include "platform/move_aside.h"

#include <string>

namespace engine {

namespace fs = std::filesystem;

fs::path moveAside(const fs::path& file, std::initializer_list<const char*> companionSuffixes, std::error_code& error) {
  for (int n = 1; n <= kMaxCorruptCopies; ++n) {
    fs::path target = file;
    target += ".corrupt-" + std::to_string(n);
    // Looks at the link itself, so even a dangling symlink counts as a taken name.
    if (fs::exists(fs::symlink_status(target))) continue;
    fs::rename(file, target, error);
    if (error) return {};
    for (const char* suffix : companionSuffixes) {
      fs::path companion = file, companionTarget = target;
      companion += suffix;
      companionTarget += suffix;
      // The main file has already moved, so a companion that fails to follow doesn't turn the
      // result into a failure.
      std::error_code ignored;
      if (fs::exists(fs::symlink_status(companion))) fs::rename(companion, companionTarget, ignored);
    }
    return target;
  }
  error = std::make_error_code(std::errc::file_exists);
  return {};
}

}  // namespace engine
