#pragma once
// Whole-file reads and writes for small data files. A write never leaves a
// truncated or empty file behind: the bytes go to a temporary file in the same
// directory, which is flushed and then renamed over the target. Temporaries
// left by a writer that was killed mid-save are removed by the next save.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/base/status.h"

namespace engine {

/// Replaces the file at `path` with `bytes` atomically: afterwards it holds
/// either the old contents or the new ones, never a mix. On failure the old
/// file is untouched, no temporary file is left, and the error says why.
Status writeFileAtomically(const std::string& path, std::span<const uint8_t> bytes);

/// As writeFileAtomically, but writes nothing when the file still holds the
/// bytes this process last saved there with this call (they are on disk
/// already): a save of unchanged contents costs a read, not synced writes.
Status writeFileIfChanged(const std::string& path, std::span<const uint8_t> bytes);

/// Why a whole-file read failed: the bytes could not be had at all (no
/// access, not a regular file, an I/O error), or the file was there and
/// refused (larger than allowed). Callers may move a refused file aside but
/// must leave one they could not read where it is.
enum class ReadFault { None, CannotRead, Refused };

/// Reads a whole regular file of at most `maxBytes` bytes; a larger file, a
/// directory or an unreadable path fails with a message saying so, and
/// `fault`, when given, says which kind of failure it was.
Result<std::vector<uint8_t>> readFileBytes(const std::string& path, size_t maxBytes, ReadFault* fault = nullptr);

}  // namespace engine
