#pragma once
// Keeping a damaged file instead of overwriting it: the file is renamed to
// the first free "<file>.corrupt-<n>" beside it, so a fresh one can take its
// place and the old bytes stay for the player (or a bug report).
#include <filesystem>
#include <initializer_list>
#include <system_error>

namespace engine {

/// Upper bound on "<file>.corrupt-<n>" names tried before giving up.
inline constexpr int kMaxCorruptCopies = 1000;

/// Renames `file` to the first free "<file>.corrupt-<n>" and returns that
/// path. Files named `file` + one of `companionSuffixes` that exist move
/// along, to the new name + the same suffix. On failure returns an empty
/// path with `error` set, and `file` stays where it was.
std::filesystem::path moveAside(const std::filesystem::path& file, std::initializer_list<const char*> companionSuffixes,
                                std::error_code& error);

}  // namespace engine
