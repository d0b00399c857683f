#pragma once
// Keeping a damaged file instead of overwriting it: the file is renamed to
// "<file>.corrupt-<n>" beside it, so a fresh one can take its place and the
// old bytes stay for the player (or a bug report). The rename itself refuses
// to replace an existing name, so a copy another process makes at the same
// moment is never lost; only the newest few copies are kept.
#include <filesystem>
#include <initializer_list>
#include <string>

#include "platform/base/status.h"

namespace engine {

/// Copies of one file kept; making another removes the oldest.
inline constexpr int kKeptCorruptCopies = 3;

/// Renames `file` to "<file>.corrupt-<n>", n one above the highest copy
/// beside it, and returns that path; then removes the copies older than the
/// newest kKeptCorruptCopies. Files named `file` + one of
/// `companionSuffixes` that exist move along, to the new name + the same
/// suffix (and go with their copy). On failure the error is the system's
/// message (std::error_code::message()), and `file` stays where it was.
Result<std::filesystem::path> moveAside(const std::filesystem::path& file,
                                        std::initializer_list<const char*> companionSuffixes);

/// The words a log line adds after saying where a file was moved.
std::string keptCopiesNote();

}  // namespace engine
