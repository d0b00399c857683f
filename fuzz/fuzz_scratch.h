#pragma once
// A scratch folder of the fuzzing process's own, made on first use and
// removed when the fuzzer exits, for targets that feed their input as a file.
#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace fuzz {

/// The folder "predator-<name>-<pid>" under `base`, or under the temporary
/// directory when `base` is not a folder.
inline const std::filesystem::path& scratchFolder(const std::string& name, const std::filesystem::path& base = {}) {
  struct Scratch {
    std::filesystem::path dir;
    ~Scratch() {
      std::error_code ignored;
      std::filesystem::remove_all(dir, ignored);
    }
  };
  static const Scratch folder{[&] {
    const std::filesystem::path root =
        !base.empty() && std::filesystem::is_directory(base) ? base : std::filesystem::temp_directory_path();
    std::filesystem::path d = root / ("predator-" + name + "-" + std::to_string(::getpid()));
    std::filesystem::create_directories(d);
    return d;
  }()};
  return folder.dir;
}

}  // namespace fuzz
