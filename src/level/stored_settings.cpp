#include "level/stored_settings.h"

#include "platform/storage/preferences.h"

namespace game::stored_settings {

// The result points into the constant table, so it stays valid for the whole run and must not be
// freed.
const Setting* settingNamed(std::string_view key) {
  for (const Setting& s : kStoredSettings)
    if (s.key == key) return &s;
  return nullptr;
}

int read(const engine::PreferenceStore& prefs, const Setting& setting) {
  return prefs.getInt(setting.key, setting.defaultValue);
}

// The game goes on when a save fails: the store has logged it and said it on
// screen (preferences.h), and the value holds for the session. So the writes
// below drop the store's error on purpose.
void write(engine::PreferenceStore& prefs, const Setting& setting, int value) {
  (void)prefs.setInt(setting.key, value);
}

void writeTogether(engine::PreferenceStore& prefs,
                   std::initializer_list<std::pair<std::string_view, int>> keysAndValues) {
  (void)prefs.setInts(keysAndValues);
}

bool has(const engine::PreferenceStore& prefs, const Setting& setting) { return prefs.hasKey(setting.key); }

void chooseListLevel(engine::PreferenceStore& prefs, int level) {
  writeTogether(prefs, {{CurrentLevel.key, level}, {Complete.key, level}});
}

// Bypasses the table: an absent "Policy" read this way gives 0, not its default of 1.
int read(const engine::PreferenceStore& prefs, std::string_view formedKey) { return prefs.getInt(formedKey, 0); }

void write(engine::PreferenceStore& prefs, std::string_view formedKey, int value) {
  (void)prefs.setInt(formedKey, value);  // see above: a failed save is logged and shown by the store
}

// Index 0 gives "UnlockedPlayer0", the same key as the fixed setting of that name, so both reach
// one stored value.
std::string unlockedPlayerKey(int index) { return std::string(kUnlockedPlayerPrefix) + std::to_string(index); }

bool privacyPanelShows(const engine::PreferenceStore& prefs) { return read(prefs, Policy) == 1; }

}  // namespace game::stored_settings
