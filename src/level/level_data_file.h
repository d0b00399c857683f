#pragma once
// The progress file: one LevelData record as an MS-NRBF stream, laid out byte
// for byte as the original game wrote it (206 + 5 * N bytes for N levels).
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "level/level_data.h"
#include "platform/base/status.h"
#include "platform/storage/atomic_file.h"

/// Name of the progress file inside the persistent data directory.
inline constexpr const char* kLevelDataFileName = "LevelData.dat";  // given

/// Largest progress file we read; real ones are a few hundred bytes.
inline constexpr size_t kMaxLevelDataFileBytes = 1 << 20;

/// The file's bytes for `data`. Each list is written with its own length.
std::vector<uint8_t> serializeLevelData(const LevelData& data);

/// Reads any well-formed MS-NRBF stream whose root is a class record named
/// "LevelData" with the four members (by name, in any order, with Int32 and
/// Boolean arrays for the lists). Anything else gives an error saying what is
/// wrong. Bytes after the stream's message end are not read; `trailingBytes`,
/// when given, receives how many there are.
engine::Result<LevelData> deserializeLevelData(std::span<const uint8_t> bytes, size_t* trailingBytes = nullptr);

/// Writes `data` to `path` atomically; on failure the old file is untouched.
engine::Status saveLevelDataFile(const std::string& path, const LevelData& data);

/// Reads the progress file at `path`; an error with the reason when it is
/// missing, unreadable or not a progress file. `trailingBytes` as above;
/// `fault`, when given, tells a file that could not be read (CannotRead)
/// from one that was read and refused (Refused: damaged, too large).
engine::Result<LevelData> loadLevelDataFile(const std::string& path, size_t* trailingBytes = nullptr,
                                            engine::ReadFault* fault = nullptr);
