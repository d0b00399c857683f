#pragma once
// Everything the game remembers between launches, apart from the progress
// file: the one table of preference keys, their defaults and what they mean.
//
//   Table       kStoredSettings (every fixed key), settingNamed
//   Access      read, write, writeTogether, has: on the world's store (World::prefs)
//   Formed keys unlockedPlayerKey, kHuntWonPrefix; store ownership keys are object names
//   Meanings    privacyPanelShows, chooseListLevel
//
// Keys are case-sensitive: "currentSelectedPlayer" and
// "CurrentSelectedPlayer" are two different keys, both in use. Values are
// 32-bit integers; flags are 0 or 1 ("Policy" uses 1 and 2). A read of an
// absent key returns the default listed here.
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

namespace engine {
class PreferenceStore;
}

namespace game::stored_settings {

/// One fixed preference key with the default every reader passes.
struct Setting {
  std::string_view key;
  int defaultValue;
  std::string_view meaning;
};

// clang-format off
// given: the keys and defaults from here to kStoredSettings, letter for letter
// (odd case included); a key of the game's own goes after them, untagged.
inline constexpr Setting CurrentLevel          {"CurrentLevel",          0, "level number chosen in the level list, 1-based"};
inline constexpr Setting Complete              {"Complete",              0, "level number being played, for the progress record"};
inline constexpr Setting currentSelectedPlayer {"currentSelectedPlayer", 0, "index of the animal to play, 0-based"};
inline constexpr Setting CurrentSelectedPlayer {"CurrentSelectedPlayer", 0, "index of the character to spawn in a scripted level (the carousel's select buttons)"};
inline constexpr Setting PlayerIndex           {"PlayerIndex",           0, "animal on display when the store's play button was pressed"};
inline constexpr Setting TotalScore            {"TotalScore",            0, "coin balance of the character store"};
inline constexpr Setting PlayerScore           {"PlayerScore",           0, "bonus score credited by the main menu's rewarded video"};
inline constexpr Setting TotalCoinsEarned      {"TotalCoinsEarned",      0, "balance of the coin bank"};
inline constexpr Setting FirstTimeComing_1     {"FirstTimeComing_1",     0, "the coin bank's one-time grant has been given"};
inline constexpr Setting UnlockedPlayer0       {"UnlockedPlayer0",       0, "the first character of the selection scene is unlocked"};
inline constexpr Setting SelectedLevel         {"SelectedLevel",         1, "level chosen in the scripted flow"};
inline constexpr Setting TotalLevel_Unlocked   {"TotalLevel_Unlocked",   1, "highest level unlocked in the scripted flow, 1-based"};
inline constexpr Setting TotalLevelsUnlocked   {"TotalLevelsUnlocked",   0, "last unlocked level-button index of the selection menu (a scripted win, the video unlock)"};
inline constexpr Setting showAds_backMM        {"showAds_backMM",        0, "marker set each time a scripted level starts (no reader)"};
inline constexpr Setting Consent               {"Consent",               0, "the scripted menu's consent panel has been accepted"};
inline constexpr Setting Policy                {"Policy",                1, "privacy consent: 1 (or absent) not yet agreed, 2 agreed"};
inline constexpr Setting Controller            {"Controller",            0, "chosen control scheme, 0 or 1"};
inline constexpr Setting ComingFromGP          {"ComingFromGP",          0, "marker of a return from a level to the selection menu (only cleared)"};

/// Every fixed key, in the order of the settings table.
inline constexpr Setting kStoredSettings[] = {
    CurrentLevel, Complete, currentSelectedPlayer, CurrentSelectedPlayer, PlayerIndex, TotalScore,
    PlayerScore, TotalCoinsEarned, FirstTimeComing_1, UnlockedPlayer0, SelectedLevel, TotalLevel_Unlocked,
    TotalLevelsUnlocked, showAds_backMM, Consent, Policy, Controller, ComingFromGP,
};
// clang-format on

/// Key prefix of the selection scene's per-character unlock flags.
inline constexpr std::string_view kUnlockedPlayerPrefix = "UnlockedPlayer";  // given
/// Key prefix of the scripted hunts' win records (+ level object index, 0
/// Training): 1 once won, so both hunt lists show that hunt's stars.
inline constexpr std::string_view kHuntWonPrefix = "HuntWon";

/// The fixed setting whose key is exactly `key`, or null.
const Setting* settingNamed(std::string_view key);

/// The stored value, or the setting's default when absent.
int read(const engine::PreferenceStore& prefs, const Setting& setting);
/// Stores `value` under the setting's key.
void write(engine::PreferenceStore& prefs, const Setting& setting, int value);
/// Stores values that belong together in one commit (all or none on disk).
void writeTogether(engine::PreferenceStore& prefs,
                   std::initializer_list<std::pair<std::string_view, int>> keysAndValues);
/// True when a value is stored under the setting's key.
bool has(const engine::PreferenceStore& prefs, const Setting& setting);

/// What the level list stores when a level is started from it: the level to
/// set up ("CurrentLevel") and the one to record when it is won
/// ("Complete"), together. Every way into a level of the list writes both.
void chooseListLevel(engine::PreferenceStore& prefs, int level);

/// A key formed at run time (unlock flags, store ownership); absent reads 0.
int read(const engine::PreferenceStore& prefs, std::string_view formedKey);
/// Stores `value` under a key formed at run time.
void write(engine::PreferenceStore& prefs, std::string_view formedKey, int value);

/// "UnlockedPlayer" followed by the decimal index.
std::string unlockedPlayerKey(int index);

/// True when the main menu's privacy panel must show: "Policy" is exactly 1
/// (absent reads 1).
bool privacyPanelShows(const engine::PreferenceStore& prefs);

}  // namespace game::stored_settings
