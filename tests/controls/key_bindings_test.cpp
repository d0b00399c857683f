// Key bindings: defaults, the bindings.json rules, rebinding and conflicts.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/base/log.h"
#include "platform/controls/key_bindings.h"
#include "support/status_checks.h"
#include "support/temp_dir.h"

namespace engine {
namespace {

using Keys = std::array<std::string, kSlotsPerAction>;

// Checks the key table in three forms: in memory, as JSON text and as a file on disk. parse()
// answers a broken rule with an error, while loadBindings() turns the same refusal into the
// defaults and one log line. defaults() is the yardstick throughout, and whole tables are compared
// to show that a refused change left nothing behind.
TEST(KeyBindings, DefaultsAreTheGamesKeysWithoutConflicts) {
  KeyBindings b = KeyBindings::defaults();
  EXPECT_EQ(b.keys(Action::MoveUp), (Keys{"W", "Up"}));
  EXPECT_EQ(b.keys(Action::MoveLeft), (Keys{"A", "Left"}));
  EXPECT_EQ(b.keys(Action::Attack), (Keys{"K", ""}));
  EXPECT_EQ(b.keys(Action::Run), (Keys{"R", ""}));
  EXPECT_EQ(b.keys(Action::Jump), (Keys{"Space", ""}));
  EXPECT_EQ(b.keys(Action::Back), (Keys{"Escape", ""}));
  EXPECT_TRUE(b.conflicts().empty());
  EXPECT_EQ(b.actionOf("Down"), Action::MoveDown);
  EXPECT_EQ(b.actionOf("P"), std::nullopt);
}

TEST(KeyBindings, FilesThatBreakTheRulesAreRejectedWithTheReason) {
  struct Case {
    const char* text;
    const char* reason;  // part of the message
  };
  const Case cases[] = {
      {"{ \"bindings\": ", "not valid JSON"},
      {"[1, 2]", "object"},
      {"{ \"version\": 2 }", "version"},
      {"{ \"extra\": 1 }", "extra"},
      {"{ \"bindings\": [] }", "bindings"},
      {"{ \"bindings\": { \"fly\": [\"F\"] } }", "fly"},
      {"{ \"bindings\": { \"attack\": \"K\" } }", "bindings.attack"},
      {"{ \"bindings\": { \"attack\": [\"Kay\"] } }", "bindings.attack[0]"},
      {"{ \"bindings\": { \"attack\": [7] } }", "bindings.attack[0]"},
      {"{ \"bindings\": { \"attack\": [\"J\", \"L\", \"M\"] } }", "more than 2"},
      {"{ \"bindings\": { \"attack\": [\"J\", \"J\"] } }", "twice"},
      {"{ \"bindings\": { \"attack\": [\"W\"] } }", "bound to both"},     // W is still moveUp's
      {"{ \"bindings\": { \"jump\": [\"F11\"] } }", "bindings.jump[0]"},  // the fullscreen key
  };
  for (const Case& c : cases) {
    auto outcome = KeyBindings::parse(c.text);
    EXPECT_FALSE(outcome) << c.text;
    const std::string& error = outcome.error();
    // Only a part of the message is looked for, so the wording around it may change as long as it
    // still names the reason.
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.text << " gave: " << error;
  }
}

TEST(KeyBindings, AFileChangesOnlyTheActionsItNames) {
  // An action given an empty list loses its keys; only an action left out of the file keeps its
  // defaults.
  auto b = KeyBindings::parse(R"({ "version": 1, "bindings": { "attack": ["J", "LeftCtrl"], "jump": [] } })");
  ASSERT_TRUE(succeeded(b));
  EXPECT_EQ(b->keys(Action::Attack), (Keys{"J", "LeftCtrl"}));
  EXPECT_EQ(b->keys(Action::Jump), (Keys{"", ""}));
  EXPECT_EQ(b->keys(Action::MoveUp), KeyBindings::defaults().keys(Action::MoveUp));
}

TEST(KeyBindings, RebindRefusesATakenKeyUnlessAskedToSwap) {
  KeyBindings b = KeyBindings::defaults();
  RebindResult r = b.rebind(Action::Attack, 0, "W");
  EXPECT_EQ(r.outcome, RebindOutcome::Conflict);
  EXPECT_EQ(r.other, Action::MoveUp);
  // A refused rebind must leave the whole table as it was, not just the attack slot.
  EXPECT_EQ(b, KeyBindings::defaults());

  r = b.rebind(Action::Attack, 0, "W", /*swap=*/true);
  EXPECT_EQ(r.outcome, RebindOutcome::Bound);
  EXPECT_EQ(b.keys(Action::Attack)[0], "W");
  // The swap hands attack's old K to the very slot W came from, so moveUp goes from W, Up to K, Up
  // and no key is bound twice.
  EXPECT_EQ(b.keys(Action::MoveUp), (Keys{"K", "Up"}));
  EXPECT_TRUE(b.conflicts().empty());

  EXPECT_EQ(b.rebind(Action::Run, 1, "Shift").outcome, RebindOutcome::InvalidKey);
  // Slots count from 0 and each action has two, so 2 is out of range; that too is reported as
  // InvalidKey, although T is a good key, as the next line shows.
  EXPECT_EQ(b.rebind(Action::Run, 2, "T").outcome, RebindOutcome::InvalidKey);
  EXPECT_EQ(b.rebind(Action::Run, 1, "T").outcome, RebindOutcome::Bound);
  b.resetToDefaults();
  EXPECT_EQ(b, KeyBindings::defaults());
}

TEST(KeyBindings, SaveAndLoadRoundTrip) {
  TempDir dir;
  KeyBindings b = KeyBindings::defaults();
  b.rebind(Action::Attack, 0, "J");
  // An emptied slot has to survive the round trip; loading must not fill it with the default
  // again.
  b.clear(Action::MoveUp, 1);
  ASSERT_TRUE(succeeded(saveBindings(dir.path() / kBindingsFileName, b)));
  // Capturing starts after the save, so only what loading logs is counted.
  LogCapture log;
  EXPECT_EQ(loadBindings(dir.path() / kBindingsFileName), b);
  EXPECT_TRUE(log.lines.empty());
}

TEST(KeyBindings, AMissingFileGivesTheDefaultsQuietlyABadOneWithOneLine) {
  TempDir dir;
  LogCapture log;
  EXPECT_EQ(loadBindings(dir.path() / "absent.json"), KeyBindings::defaults());
  EXPECT_TRUE(log.lines.empty());

  std::filesystem::path bad = dir.path() / kBindingsFileName;
  // The temporary stream closes at the end of this statement, so the text is on disk before it is
  // loaded. It is valid JSON, refused only because W already belongs to moveUp.
  std::ofstream(bad) << "{ \"bindings\": { \"attack\": [\"W\"] } }";
  EXPECT_EQ(loadBindings(bad), KeyBindings::defaults());
  ASSERT_EQ(log.lines.size(), 1u);
  // The one line has to name the file as well as say what was done instead.
  EXPECT_NE(log.lines[0].find(bad.string()), std::string::npos);
  EXPECT_NE(log.lines[0].find("using the defaults"), std::string::npos);
}

}  // namespace
}  // namespace engine
