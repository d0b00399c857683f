// Feeds arbitrary bytes to the preference store as prefs.sqlite: opening it
// must never crash or hang, and whatever the file held (a database of any
// layout, a damaged one, anything else) the store that comes back keeps
// case-distinct keys apart and reads back what it saved, across a reopen.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>

#include "fuzz_scratch.h"
#include "platform/base/log.h"
#include "platform/storage/preferences.h"

namespace {

namespace fs = std::filesystem;

// Every save is flushed to disk: memory-backed storage keeps that fast.
const fs::path& scratch() { return fuzz::scratchFolder("prefs-fuzz", "/dev/shm"); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool muted = (engine::setLogToStderr(false), true);
  (void)muted;
  for (const auto& entry : fs::directory_iterator(scratch())) fs::remove_all(entry.path());
  const fs::path file = scratch() / engine::kPreferencesFileName;
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data), long(size));

  engine::LogCapture log;
  {
    auto store = engine::PreferenceStore::open(file);
    const bool savedFirst = store->setInt("currentSelectedPlayer", 1).ok();
    const bool saved = store->setInt("CurrentSelectedPlayer", 2).ok() && savedFirst;
    if (store->getInt("currentSelectedPlayer") != 1 || store->getInt("CurrentSelectedPlayer") != 2) __builtin_trap();
    // A file it could not open (said in the log) leaves the store in memory,
    // and a save that failed says so too; only what was saved must come back.
    if (!saved || !store->persistent()) return 0;
  }
  auto again = engine::PreferenceStore::open(file);
  if (again->getInt("currentSelectedPlayer") != 1 || again->getInt("CurrentSelectedPlayer") != 2) __builtin_trap();
  return 0;
}
