#pragma once
// Automation scripts for headless runs: one command per line, parsed into a
// Script before anything runs (script_runner.h carries it out). The language
// is documented in docs/automation.md.
//
//   Tokens    words separated by spaces or tabs; "double quotes" keep spaces
//             (\" and \\ inside); a word starting with # begins a comment
//   Commands  prefs set/get, load, load!, frames, seconds, timescale, click,
//             click-at, key, button, axis, dump, assert, expect-log, call,
//             screenshot, echo, quit
//
// The parser takes any bytes and never throws: a bad line gives a ScriptError
// with its line number.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace cli {

/// The screen `click-at` pixels refer to: the picture --screenshot takes.
inline constexpr int kScreenWidth = 1280, kScreenHeight = 720;

enum class CompareOp { Equal, NotEqual, Less, LessEqual, Greater, GreaterEqual };

/// "==", "!=", "<", "<=", ">" or ">=".
std::string_view opText(CompareOp op);

/// A reflected value of an object: PATH.Component.field, with optional
/// [index] steps into list and vector fields. The pseudo component
/// "GameObject" holds name, tag, activeSelf, activeInHierarchy and position.
struct FieldPath {
  std::string object;
  std::string component;
  std::string field;
  std::vector<int> indices;
  bool operator==(const FieldPath&) const = default;
};

/// How a key or button changes: held down, released, or down for one frame.
enum class Press { Down, Up, Tap };

namespace cmd {
struct PrefsSet {
  std::string key;
  int value;
  bool operator==(const PrefsSet&) const = default;
};
struct PrefsGet {
  std::string key;
  bool operator==(const PrefsGet&) const = default;
};
/// `load` asks for the scene at the end of the next frame; `load!` loads it now.
struct Load {
  std::string scene;
  bool now;
  bool operator==(const Load&) const = default;
};
struct Frames {
  int count;
  bool operator==(const Frames&) const = default;
};
struct Seconds {
  double seconds;
  bool operator==(const Seconds&) const = default;
};
struct TimeScale {
  float scale;
  bool operator==(const TimeScale&) const = default;
};
struct Click {
  std::string path;
  bool operator==(const Click&) const = default;
};
/// A mouse click at a pixel of the 1280 x 720 screen (origin top-left).
struct ClickAt {
  float x, y;
  bool operator==(const ClickAt&) const = default;
};
/// Saves the picture on screen as a PNG (windowed runs; headless runs skip it).
struct Screenshot {
  std::string file;
  bool operator==(const Screenshot&) const = default;
};
struct Key {
  Press press;
  std::string key;
  bool operator==(const Key&) const = default;
};
struct Button {
  Press press;
  std::string name;
  bool operator==(const Button&) const = default;
};
struct Axis {
  std::string name;
  float value;
  bool operator==(const Axis&) const = default;
};
struct Dump {
  std::string path;
  bool operator==(const Dump&) const = default;
};
/// assert PATH.Component.field OP VALUE; VALUE is JSON when it reads as JSON, else text.
struct AssertField {
  FieldPath field;
  CompareOp op;
  nlohmann::json expected;
  std::string expectedText;  // as written, for text fields ("3" == 3)
  bool operator==(const AssertField&) const = default;
};
struct AssertPrefs {
  std::string key;
  CompareOp op;
  int value;
  bool operator==(const AssertPrefs&) const = default;
};
struct AssertScene {
  bool equal;
  std::string scene;
  bool operator==(const AssertScene&) const = default;
};
/// assert timescale OP VALUE: the world's time scale (a paused level's is tiny).
struct AssertTimeScale {
  CompareOp op;
  double value;
  bool operator==(const AssertTimeScale&) const = default;
};
enum class ObjectState { Active, Inactive, Exists, Missing };
struct AssertObject {
  ObjectState state;
  std::string path;
  bool operator==(const AssertObject&) const = default;
};
/// assert log contains|lacks TEXT: over the log lines seen so far.
struct AssertLog {
  bool present;
  std::string text;
  bool operator==(const AssertLog&) const = default;
};
/// A log line containing `text` must come before the script ends.
struct ExpectLog {
  std::string text;
  bool operator==(const ExpectLog&) const = default;
};
struct Call {
  std::string path, component, operation;
  std::optional<std::string> arg;
  bool operator==(const Call&) const = default;
};
struct Echo {
  std::string text;
  bool operator==(const Echo&) const = default;
};
struct Quit {
  bool operator==(const Quit&) const = default;
};
}  // namespace cmd

using Command = std::variant<cmd::PrefsSet, cmd::PrefsGet, cmd::Load, cmd::Frames, cmd::Seconds, cmd::TimeScale,
                             cmd::Click, cmd::ClickAt, cmd::Screenshot, cmd::Key, cmd::Button, cmd::Axis, cmd::Dump,
                             cmd::AssertField, cmd::AssertPrefs, cmd::AssertScene, cmd::AssertTimeScale,
                             cmd::AssertObject, cmd::AssertLog, cmd::ExpectLog, cmd::Call, cmd::Echo, cmd::Quit>;

/// One command and where it came from.
struct ScriptLine {
  int number;        // 1-based line in the file
  std::string text;  // the line as written, trimmed
  Command command;
};

struct Script {
  std::vector<ScriptLine> lines;
};

struct ScriptError {
  int line;
  std::string message;
};

struct ParseResult {
  Script script;
  std::optional<ScriptError> error;  // set when the text is not a valid script
  bool ok() const { return !error; }
};

/// Parses a whole script; stops at the first bad line.
ParseResult parseScript(std::string_view text);

/// Canonical key name for `name` ("escape" -> "Escape", "k" -> "K"), or ""
/// when it is not a key the game knows.
std::string canonicalKey(std::string_view name);

}  // namespace cli
