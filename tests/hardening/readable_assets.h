#pragma once
// The game data, copied where any user may read it, for tests that play as
// the unprivileged "nobody": that user cannot read the source tree when it
// lies in a home closed to others (as root's is). The copy lies in the test
// program's temporary folder, as do the data directories beside it.
#include <sys/stat.h>

#include <filesystem>

#include "support/temp_dir.h"

struct ReadableAssets {
  TempDir dir;
  std::filesystem::path path = dir.path() / "assets";

  ReadableAssets() {
    namespace fs = std::filesystem;
    fs::copy(PREDATOR_ASSET_DIR, path, fs::copy_options::recursive);
    chmod(dir.path().c_str(), 0755);
    for (const auto& entry : fs::recursive_directory_iterator(dir.path()))
      chmod(entry.path().c_str(), entry.is_directory() ? 0755 : 0644);
  }
};

/// One copy for the test program, made on the first call: call it before a
/// child drops its privileges (the child could not make it).
inline const std::filesystem::path& readableAssets() {
  static const ReadableAssets copy;
  return copy.path;
}
