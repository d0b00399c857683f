// Feeds arbitrary bytes to the settings-file reader as each of the data
// directory's settings files: the first byte picks ads.json, window.json,
// bindings.json or settings.json, the rest is the file. Loading must never crash, hang or run
// out of memory; a rejected file keeps the defaults and says so in one short
// line.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>

#include "platform/ad_services/ads.h"
#include "platform/controls/key_bindings.h"
#include "platform/controls/player_settings.h"
#include "platform/controls/window_settings.h"
#include "fuzz_scratch.h"
#include "platform/base/log.h"

namespace {

namespace fs = std::filesystem;

const fs::path& scratch() { return fuzz::scratchFolder("settings-fuzz"); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool muted = (engine::setLogToStderr(false), true);
  (void)muted;
  if (size == 0) return 0;
  const char* names[] = {"ads.json", "window.json", "bindings.json", "settings.json"};
  const int which = data[0] % 4;
  const fs::path file = scratch() / names[which];
  std::ofstream(file, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data + 1), long(size - 1));

  engine::LogCapture log;
  bool keptDefaults = false;
  switch (which) {
    case 0: {
      engine::AdServices ads;
      keptDefaults = !ads.configureFromDataDir(scratch());
      break;
    }
    case 1:
      keptDefaults = engine::loadWindowSettings(file) == engine::WindowSettings{};
      break;
    case 2:
      keptDefaults = engine::loadBindings(file) == engine::KeyBindings::defaults();
      break;
    default:
      keptDefaults = engine::loadPlayerSettings(file) == engine::PlayerSettings{};
      break;
  }
  // A rejection is one line that quotes short excerpts only.
  if (log.lines.size() > 1) __builtin_trap();
  if (!log.lines.empty() && (!keptDefaults || log.lines[0].size() > file.string().size() * 2 + 400)) __builtin_trap();
  fs::remove(file);
  return 0;
}
