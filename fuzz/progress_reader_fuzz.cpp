// Feeds arbitrary bytes to the progress file reader. It must never crash,
// hang or run out of memory, must say why when it refuses, and whatever it
// accepts must come back unchanged through a write and a second read.
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "level/level_data_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto record = deserializeLevelData(std::span(data, size));
  if (!record) {
    if (record.error().empty()) std::abort();
    return 0;
  }
  const std::vector<uint8_t> bytes = serializeLevelData(*record);
  if (bytes.size() != 206 + 4 * record->getStars().size() + record->getLevels().size()) std::abort();
  const auto again = deserializeLevelData(bytes);
  if (!again || !(*again == *record)) std::abort();
  return 0;
}
