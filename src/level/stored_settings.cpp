#include "level/stored_settings.h"

#include "platform/preferences.h"

namespace stored_settings {

const Setting* settingNamed(std::string_view key) {
  for (const Setting& s : kStoredSettings)
    if (s.key == key) return &s;
  return nullptr;
}

int read(const Setting& setting) { return engine::prefs().getInt(setting.key, setting.defaultValue); }

void write(const Setting& setting, int value) { engine::prefs().setInt(setting.key, value); }

void writeTogether(std::initializer_list<std::pair<std::string_view, int>> keysAndValues) {
  engine::prefs().setInts(keysAndValues);
}

bool has(const Setting& setting) { return engine::prefs().hasKey(setting.key); }

int read(std::string_view formedKey) { return engine::prefs().getInt(formedKey, 0); }

void write(std::string_view formedKey, int value) { engine::prefs().setInt(formedKey, value); }

std::string unlockedPlayerKey(int index) { return std::string(kUnlockedPlayerPrefix) + std::to_string(index); }

bool privacyPanelShows() { return read(Policy) == 1; }

}  // namespace stored_settings
