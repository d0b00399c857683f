#include "platform/storage/move_aside.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <string_view>
#include <system_error>
#include <vector>

namespace engine {

namespace fs = std::filesystem;

namespace {

std::error_code lastError() { return std::error_code(errno, std::generic_category()); }

// Renames `from` to `to` unless `to` exists (then file_exists), in one step
// where the system can.
bool renameNoReplace(const fs::path& from, const fs::path& to, std::error_code& error) {
#if defined(__linux__) && !defined(__EMSCRIPTEN__) && defined(RENAME_NOREPLACE)
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  // EINVAL: a file system without the flag; try the next way.
  if (errno != EINVAL && errno != ENOSYS) {
    error = lastError();
    return false;
  }
#endif
  // A new link never replaces a name either.
  if (::link(from.c_str(), to.c_str()) == 0) {
    if (::unlink(from.c_str()) == 0) return true;
    error = lastError();
    ::unlink(to.c_str());
    return false;
  }
  if (errno == EEXIST) {
    error = lastError();
    return false;
  }
  // No hard links here (a directory, the browser's file system): look, then rename.
  if (fs::exists(fs::symlink_status(to))) {
    error = std::make_error_code(std::errc::file_exists);
    return false;
  }
  fs::rename(from, to, error);
  return !error;
}

// The numbers n of the "<name>.corrupt-<n>" entries in `dir`.
std::vector<long> copyNumbers(const fs::path& dir, const std::string& name) {
  std::vector<long> numbers;
  const std::string prefix = name + ".corrupt-";
  std::error_code ec;
  for (fs::directory_iterator it(dir.empty() ? fs::path(".") : dir, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string entry = it->path().filename().string();
    if (!entry.starts_with(prefix)) continue;
    std::string_view digits = std::string_view(entry).substr(prefix.size());
    long n = 0;
    auto [last, fault] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
    if (fault == std::errc() && last == digits.data() + digits.size() && n > 0 && !digits.empty()) numbers.push_back(n);
  }
  return numbers;
}

fs::path copyName(const fs::path& file, long n) {
  fs::path copy = file;
  copy += ".corrupt-" + std::to_string(n);
  return copy;
}

}  // namespace

Result<fs::path> moveAside(const fs::path& file, std::initializer_list<const char*> companionSuffixes) {
  const fs::path dir = file.parent_path();
  const std::string name = file.filename().string();
  std::vector<long> numbers = copyNumbers(dir, name);
  long n = numbers.empty() ? 1 : *std::max_element(numbers.begin(), numbers.end()) + 1;
  fs::path target;
  // Another process may take a number between the look and the rename: the next one then.
  for (int attempt = 0;; ++attempt, ++n) {
    target = copyName(file, n);
    std::error_code error;
    if (renameNoReplace(file, target, error)) break;
    if (error != std::errc::file_exists || attempt >= 100) return Error{error.message()};
  }
  for (const char* suffix : companionSuffixes) {
    fs::path companion = file, companionTarget = target;
    companion += suffix;
    companionTarget += suffix;
    std::error_code ignored;
    if (fs::exists(fs::symlink_status(companion))) renameNoReplace(companion, companionTarget, ignored);
  }

  numbers.push_back(n);
  std::sort(numbers.begin(), numbers.end(), std::greater<>());
  for (size_t i = size_t(kKeptCorruptCopies); i < numbers.size(); ++i) {
    const fs::path old = copyName(file, numbers[i]);
    std::error_code ignored;
    fs::remove(old, ignored);
    for (const char* suffix : companionSuffixes) {
      fs::path companion = old;
      companion += suffix;
      fs::remove(companion, ignored);
    }
  }
  return target;
}

std::string keptCopiesNote() { return " (only the newest " + std::to_string(kKeptCorruptCopies) + " copies are kept)"; }

}  // namespace engine
