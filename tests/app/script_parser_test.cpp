/*
 * Checks parseScript on text alone, without a world or a running game. One table pairs accepted
 * lines with the exact command each becomes, and another pairs refused scripts with the line
 * number and part of the message. Single accepted lines go through parseOne, which unwraps the one
 * parsed command so that it can be compared by value. The remaining tests use scripts of several
 * lines to fix how lines are numbered and which of several mistakes is reported.
 */
#include <gtest/gtest.h>

#include "../../app/script.h"

using namespace cli;
using nlohmann::json;

namespace {

// Uses EXPECT because the ASSERT macros return without a value and so cannot be used in a function
// that returns one.
Command parseOne(const std::string& line) {
  ParseResult r = parseScript(line);
  EXPECT_TRUE(r.ok()) << line << ": " << (r.error ? r.error->message : "");
  EXPECT_EQ(r.script.lines.size(), 1u) << line;
  // Falls back to Quit when nothing was parsed, so the caller's loop goes on to the remaining
  // rows. A refused line is then usually reported twice: here, and as a mismatch with the expected
  // command.
  return r.ok() && !r.script.lines.empty() ? r.script.lines[0].command : Command{cmd::Quit{}};
}

struct GoodLine {
  std::string text;
  Command expected;
};

// Compares whole commands, so a wrong operator, index list or value type fails even when the right
// kind of command was chosen.
TEST(ScriptParser, ReadsEveryCommand) {
  // Several rows fix a rule of the syntax. Key names are normalised: escape becomes Escape and r
  // becomes R. In v1.2/Hud.Text.text the component and field are split off from the right, so the
  // object path keeps its own dot. An unquoted 3 is a number, a quoted "3" is a string, and text
  // that is not JSON, like Main Menu, is taken as a string. Log text keeps its inner double spaces
  // and needs quotes to keep outer ones, while echo keeps the rest of its line as written, quotes
  // included.
  const GoodLine cases[] = {
      {"prefs set Coins 250", cmd::PrefsSet{"Coins", 250}},
      {"prefs set Level -2147483648", cmd::PrefsSet{"Level", INT32_MIN}},
      {"prefs get Coins", cmd::PrefsGet{"Coins"}},
      {"load GamePlay", cmd::Load{"GamePlay", false}},
      {"load! GamePlay", cmd::Load{"GamePlay", true}},
      {"frames 0", cmd::Frames{0}},
      {"frames 120", cmd::Frames{120}},
      {"seconds 2.5", cmd::Seconds{2.5}},
      {"timescale 0.0001", cmd::TimeScale{0.0001f}},
      {"click Canvas/Menu/Play", cmd::Click{"Canvas/Menu/Play"}},
      {"click \"Canvas/Main Menu/Play\"", cmd::Click{"Canvas/Main Menu/Play"}},
      {"click-at 640 360", cmd::ClickAt{640, 360}},
      {"click-at 0 719.5", cmd::ClickAt{0, 719.5f}},
      {"screenshot steps/01-menu.png", cmd::Screenshot{"steps/01-menu.png"}},
      {"screenshot \"my shots/menu.png\"", cmd::Screenshot{"my shots/menu.png"}},
      {"key down K", cmd::Key{Press::Down, "K"}},
      {"key up escape", cmd::Key{Press::Up, "Escape"}},
      {"key press r", cmd::Key{Press::Tap, "R"}},
      {"button press Jump", cmd::Button{Press::Tap, "Jump"}},
      {"button up Attack", cmd::Button{Press::Up, "Attack"}},
      {"axis Horizontal -0.75", cmd::Axis{"Horizontal", -0.75f}},
      {"dump Player", cmd::Dump{"Player"}},
      {"assert Canvas/Play.Button.interactable == false",
       cmd::AssertField{{"Canvas/Play", "Button", "interactable", {}}, CompareOp::Equal, json(false), "false"}},
      {"assert v1.2/Hud.Text.text != Main Menu",
       cmd::AssertField{{"v1.2/Hud", "Text", "text", {}}, CompareOp::NotEqual, json("Main Menu"), "Main Menu"}},
      {"assert Hud.Text.text == \"3\"",
       cmd::AssertField{{"Hud", "Text", "text", {}}, CompareOp::Equal, json("3"), "3"}},
      {"assert Player.GameObject.position[1] >= 0.5",
       cmd::AssertField{{"Player", "GameObject", "position", {1}}, CompareOp::GreaterEqual, json(0.5), "0.5"}},
      {"assert Grid.Probe.cells[2][0] < 3",
       cmd::AssertField{{"Grid", "Probe", "cells", {2, 0}}, CompareOp::Less, json(3), "3"}},
      {"assert Player.GameObject.position == [0, 1.5, 0]",
       cmd::AssertField{
           {"Player", "GameObject", "position", {}}, CompareOp::Equal, json::array({0, 1.5, 0}), "[0, 1.5, 0]"}},
      {"assert Player.Health.target == null",
       cmd::AssertField{{"Player", "Health", "target", {}}, CompareOp::Equal, json(), "null"}},
      {"assert prefs Coins > 10", cmd::AssertPrefs{"Coins", CompareOp::Greater, 10}},
      {"assert scene == MainMenu", cmd::AssertScene{true, "MainMenu"}},
      {"assert scene != Loading", cmd::AssertScene{false, "Loading"}},
      {"assert timescale < 0.01", cmd::AssertTimeScale{CompareOp::Less, 0.01}},
      {"assert active Canvas/Panel", cmd::AssertObject{cmd::ObjectState::Active, "Canvas/Panel"}},
      {"assert inactive Canvas/Panel", cmd::AssertObject{cmd::ObjectState::Inactive, "Canvas/Panel"}},
      {"assert exists Player", cmd::AssertObject{cmd::ObjectState::Exists, "Player"}},
      {"assert missing Enemy", cmd::AssertObject{cmd::ObjectState::Missing, "Enemy"}},
      {"assert log contains level  won #1", cmd::AssertLog{true, "level  won #1"}},
      {"assert log lacks \"  spaced  \"", cmd::AssertLog{false, "  spaced  "}},
      {"expect-log Off", cmd::ExpectLog{"Off"}},
      {"call Canvas/Menu MainMenu Play", cmd::Call{"Canvas/Menu", "MainMenu", "Play", std::nullopt}},
      {"call Player Health TakeDamage 10", cmd::Call{"Player", "Health", "TakeDamage", "10"}},
      {"call Hud Text SetText \"two words\"", cmd::Call{"Hud", "Text", "SetText", "two words"}},
      {"call Hud Text SetText \"say \\\"hi\\\" \\\\o/\"", cmd::Call{"Hud", "Text", "SetText", "say \"hi\" \\o/"}},
      {"echo", cmd::Echo{""}},
      {"echo a \"b\"  c", cmd::Echo{"a \"b\"  c"}},
      {"quit", cmd::Quit{}},
  };
  for (const GoodLine& c : cases) EXPECT_EQ(parseOne(c.text), c.expected) << c.text;
}

TEST(ScriptParser, NumbersLinesPastCommentsBlanksAndCarriageReturns) {
  // The lines are a comment, a blank, frames 1, an indented comment and quit. Only two hold
  // commands, yet they keep their places in the file, 3 and 5, so that messages point where an
  // editor does.
  ParseResult r = parseScript("# setup\r\n\r\n   \tframes 1\r\n  # indented comment\nquit\n");
  ASSERT_TRUE(r.ok()) << r.error->message;
  ASSERT_EQ(r.script.lines.size(), 2u);
  EXPECT_EQ(r.script.lines[0].number, 3);
  // The stored text has lost both the leading blanks and tab and the trailing carriage return,
  // which would otherwise show up in messages that quote the line.
  EXPECT_EQ(r.script.lines[0].text, "frames 1");
  EXPECT_EQ(r.script.lines[1].number, 5);
  // A script with no commands is valid, not an error.
  EXPECT_TRUE(parseScript("").ok());
}

struct BadScript {
  std::string text;
  // Counted from 1, with comments and blank lines included.
  int line;
  std::string message;  // part of the error
};

TEST(ScriptParser, RejectsBadLinesWithTheirNumber) {
  // Many rows sit just past a limit. 2147483648 is one more than the largest 32-bit integer, and
  // 1e999 overflows a double. A click at x 1280 or y 720 is already off the 1280 x 720 screen,
  // since pixels start at 0, although 719.5 is accepted above. Command names must match in case
  // and may not be quoted. A quoted argument must end at its closing quote, so "Canvas"/Play is
  // refused rather than joined.
  std::vector<BadScript> cases = {
      {"frames 1\nfly away", 2, "unknown command \"fly\""},
      {"FRAMES 1", 1, "unknown command"},
      {"\"frames\" 1", 1, "unknown command"},
      {"frames", 1, "expected: frames N"},
      {"frames 1 2", 1, "expected: frames N"},
      {"frames -1", 1, "whole number"},
      {"frames 1.5", 1, "whole number"},
      {"frames 99999999999", 1, "whole number"},
      {"seconds nan", 1, "game seconds"},
      {"seconds -1", 1, "game seconds"},
      {"seconds 1e999", 1, "game seconds"},
      {"timescale 0", 1, "above 0"},
      {"timescale inf", 1, "above 0"},
      {"prefs set Coins", 1, "expected: prefs"},
      {"prefs set Coins 2147483648", 1, "32-bit integer"},
      {"prefs set Coins ten", 1, "32-bit integer"},
      {"prefs delete Coins", 1, "expected: prefs"},
      {"prefs get \"\"", 1, "empty key"},
      {"load", 1, "expected: load SCENE"},
      {"load A B", 1, "expected: load SCENE"},
      {"click", 1, "expected: click"},
      {"click /Canvas/Play", 1, "bad object path"},
      {"click Canvas//Play", 1, "bad object path"},
      {"click Canvas/", 1, "bad object path"},
      {"click \"Canvas/Play", 1, "missing closing quote"},
      {"click \"Canvas\"/Play", 1, "space after the closing quote"},
      {"click \"Canvas\\nPlay\"", 1, "unknown escape"},
      {"click-at 640", 1, "expected: click-at X Y"},
      {"click-at 1280 10", 1, "pixel of the 1280 x 720 screen"},
      {"click-at 10 720", 1, "pixel of the 1280 x 720 screen"},
      {"click-at -1 10", 1, "pixel of the 1280 x 720 screen"},
      {"click-at ten 10", 1, "pixel of the 1280 x 720 screen"},
      {"screenshot", 1, "expected: screenshot FILE"},
      {"screenshot \"\"", 1, "expected a file name"},
      {"key hold K", 1, "expected: key"},
      {"key down Escpae", 1, "unknown key \"Escpae\""},
      {"key down", 1, "expected: key"},
      {"button down", 1, "expected: button"},
      {"axis Horizontal", 1, "expected: axis"},
      {"axis Horizontal left", 1, "expected a number"},
      {"dump", 1, "expected: dump"},
      {"assert", 1, "expected what to check"},
      {"assert Player == 1", 1, "PATH.Component.field"},
      {"assert Player.Health == 1", 1, "PATH.Component.field"},
      {".Health.hp == 1", 1, "unknown command"},
      {"assert .Health.hp == 1", 1, "empty object path"},
      {"assert Player..hp == 1", 1, "missing component"},
      {"assert Player.Health. == 1", 1, "missing field"},
      {"assert Player.Health.hp[x] == 1", 1, "bad index"},
      {"assert Player.Health.hp[-1] == 1", 1, "bad index"},
      {"assert Player.Health.hp[1 == 1", 1, "bad index"},
      {"assert Player.Health.hp[1]x == 1", 1, "after ']'"},
      {"assert Player.Health.hp", 1, "expected: assert PATH"},
      {"assert Player.Health.hp = 1", 1, "expected ==, !="},
      {"assert Player.Health.hp ==", 1, "expected a value"},
      {"assert scene < A", 1, "assert scene ==|!="},
      {"assert scene == ", 1, "assert scene ==|!="},
      {"assert timescale == slow", 1, "assert timescale: expected a number"},
      {"assert timescale 1", 1, "assert timescale OP VALUE"},
      {"assert active", 1, "assert active OBJECT-PATH"},
      {"assert log has x", 1, "contains|lacks"},
      {"assert log contains", 1, "text to look for"},
      {"assert prefs Coins == many", 1, "32-bit integer"},
      {"assert prefs Coins ~ 1", 1, "expected ==, !="},
      {"expect-log", 1, "text to wait for"},
      {"call Player Health", 1, "expected: call"},
      {"call Player Health Heal 1 2", 1, "expected: call"},
      {"quit now", 1, "expected: quit"},
  };
  // The brackets balance, so only the depth is wrong with this value. A parser that recursed once
  // per level could run out of stack at 100000 levels; the limit of 256 has to turn it into an
  // ordinary error instead. Being built at run time, the row is appended to the table, which is
  // why that is a vector.
  const std::string deepValue = "assert Player.Health.hp == " + std::string(100000, '[') + std::string(100000, ']');
  cases.push_back({deepValue, 1, "the value nests deeper than 256 levels"});
  for (const BadScript& c : cases) {
    ParseResult r = parseScript(c.text);
    // Has to stop the test, because the checks below dereference r.error, which holds nothing when
    // a script is accepted. Rows after a wrongly accepted one are therefore not tried.
    ASSERT_FALSE(r.ok()) << c.text;
    EXPECT_EQ(r.error->line, c.line) << c.text;
    // Only part of the message is matched, so its wording can grow without changing the table, as
    // long as the telling phrase stays.
    EXPECT_NE(r.error->message.find(c.message), std::string::npos) << c.text << " -> " << r.error->message;
  }
}

TEST(ScriptParser, StopsAtTheFirstBadLine) {
  ParseResult r = parseScript("frames 1\n\n# fine so far\nframes x\nfly\n");
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.error->line, 4);
}

}  // namespace
