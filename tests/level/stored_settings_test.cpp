// The preference key table: exact, case-sensitive keys with the defaults the
// readers pass.
#include "level/stored_settings.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>

#include "platform/storage/preferences.h"

using namespace game::stored_settings;

namespace {

// Checks the table of stored settings and its helpers against in-memory preference stores: lookup
// by key, the values read for absent keys, the rule for showing the privacy panel, and the formed
// unlock keys. Each test that reads or writes makes its own store, and the privacy test makes one
// per case, so no value carries over from one check to another.
TEST(StoredSettings, KeysAreUniqueAndFoundOnlyByTheirExactSpelling) {
  std::set<std::string_view> keys;
  for (const Setting& s : kStoredSettings) {
    EXPECT_TRUE(keys.insert(s.key).second) << s.key << " listed twice";
    // The addresses are compared, so the lookup must hand back the table's own entry and not an
    // equal copy.
    EXPECT_EQ(settingNamed(s.key), &s);
    EXPECT_FALSE(s.meaning.empty()) << s.key;
  }
  EXPECT_EQ(settingNamed("currentselectedplayer"), nullptr);
  EXPECT_EQ(settingNamed("Currentlevel"), nullptr);
  EXPECT_EQ(settingNamed("currentSelectedPlayer "), nullptr) << "no trimming either";
}

TEST(StoredSettings, AbsentKeysReadTheDefaultsTheGameExpects) {
  auto prefs = engine::PreferenceStore::inMemory();
  struct Case {
    const Setting& setting;
    int expected;
  };
  for (const Case& c :
       {Case{CurrentLevel, 0}, Case{Complete, 0}, Case{currentSelectedPlayer, 0}, Case{SelectedLevel, 1},
        Case{TotalLevel_Unlocked, 1}, Case{Policy, 1}, Case{TotalCoinsEarned, 0}, Case{TotalLevelsUnlocked, 0}}) {
    EXPECT_EQ(read(*prefs, c.setting), c.expected) << c.setting.key;
    // Reading a default must not store it, so the key is still absent after the read above.
    EXPECT_FALSE(has(*prefs, c.setting)) << c.setting.key;
  }
  EXPECT_EQ(read(*prefs, unlockedPlayerKey(5)), 0);
}

TEST(StoredSettings, KeysDifferingOnlyInCaseStayIndependent) {
  auto prefs = engine::PreferenceStore::inMemory();
  write(*prefs, currentSelectedPlayer, 2);
  EXPECT_EQ(read(*prefs, CurrentSelectedPlayer), 0);
  EXPECT_EQ(prefs->getInt("currentSelectedPlayer"), 2) << "the key is stored as spelled";
}

TEST(StoredSettings, ThePrivacyPanelShowsOnlyForPolicyOneOrAbsent) {
  struct Case {
    std::optional<int> stored;
    bool shows;
  };
  // Only absent and 1 show the panel. 2 and -1 hide it just as 0 does, so the test is equality
  // with 1, not "non-zero".
  for (const Case& c : {Case{std::nullopt, true}, Case{1, true}, Case{0, false}, Case{2, false}, Case{-1, false}}) {
    auto prefs = engine::PreferenceStore::inMemory();
    if (c.stored) write(*prefs, Policy, *c.stored);
    EXPECT_EQ(privacyPanelShows(*prefs), c.shows) << (c.stored ? std::to_string(*c.stored) : "absent");
  }
}

TEST(StoredSettings, FormedUnlockKeysMeetTheFixedFirstOne) {
  auto prefs = engine::PreferenceStore::inMemory();
  EXPECT_EQ(unlockedPlayerKey(0), UnlockedPlayer0.key);
  EXPECT_EQ(unlockedPlayerKey(12), "UnlockedPlayer12");
  write(*prefs, unlockedPlayerKey(0), 1);
  EXPECT_EQ(read(*prefs, UnlockedPlayer0), 1);
}

}  // namespace
