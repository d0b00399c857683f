/*
 * Turns the text of an automation script into a list of typed commands, or into the first error
 * with its line number; nothing is executed here. parseScript cuts the text into lines, reads the
 * first word of each through a Cursor and looks it up in kCommands, whose parser takes the
 * remaining words from the same Cursor and fills in the Command. Parsers check counts, ranges and
 * the form of paths, but not whether an object, component or scene exists. Text arguments must be
 * read last, since they take the whole rest of the line.
 */
#include "script.h"

#include "platform/compat/charconv.h"
#include <climits>
#include <cmath>

#include "platform/base/status.h"
#include "platform/storage/json_text.h"

namespace cli {
namespace {

using Json = nlohmann::json;

// ---- words -----------------------------------------------------------------

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// `quoted` keeps apart words whose text is the same: "log" in quotes can be an object name where a
// bare log is a keyword. A pair of empty quotes is a word too, with empty text.
struct Word {
  std::string text;
  bool quoted = false;
};

/// Reads the words of one line from left to right; text arguments take the
/// raw rest of the line instead.
class Cursor {
 public:
  // Only a view is held, so the line must outlive the cursor. Words are copied out and do not
  // depend on it.
  explicit Cursor(std::string_view line) : line_(line) {}

  /// The next word; none at the end of the line; an error on a malformed quote.
  engine::Result<std::optional<Word>> next() {
    skipBlanks();
    if (pos_ >= line_.size()) return std::optional<Word>();
    Word w;
    // Quotes have a meaning only at the start of a word; in the middle, as in ab"c, they are
    // ordinary characters.
    if (line_[pos_] != '"') {
      while (pos_ < line_.size() && !isBlank(line_[pos_])) w.text += line_[pos_++];
      return std::optional<Word>(std::move(w));
    }
    w.quoted = true;
    for (++pos_; pos_ < line_.size(); ++pos_) {
      char c = line_[pos_];
      if (c == '"') {
        ++pos_;
        // Without this test "a"b would silently be read as two words.
        if (pos_ < line_.size() && !isBlank(line_[pos_]))
          return engine::Error{"expected a space after the closing quote"};
        return std::optional<Word>(std::move(w));
      }
      if (c == '\\') {
        // A backslash as the last character leaves the loop and is reported as a missing closing
        // quote.
        if (++pos_ >= line_.size()) break;
        char e = line_[pos_];
        if (e != '"' && e != '\\')
          return engine::Error{std::string("unknown escape \\") + e + " in quotes (only \\\" and \\\\)"};
        c = e;
      }
      w.text += c;
    }
    return engine::Error{"missing closing quote"};
  }

  /// Every remaining word; an error on a malformed quote.
  engine::Result<std::vector<Word>> rest() {
    std::vector<Word> out;
    for (;;) {
      engine::Result<std::optional<Word>> w = next();
      if (!w) return engine::Error{w.error()};
      if (!*w) return out;
      out.push_back(std::move(**w));
    }
  }

  /// True when exactly one word is left, and it is quoted.
  bool onlyAQuotedWordLeft() const {
    // Works on a copy, which holds just a view and a position, so looking ahead leaves this cursor
    // where it was.
    Cursor probe = *this;
    engine::Result<std::optional<Word>> first = probe.next();
    if (!first || !*first || !(*first)->quoted) return false;
    engine::Result<std::optional<Word>> extra = probe.next();
    return extra && !*extra;
  }

  /// The rest of the line as text: a single quoted word gives its content,
  /// anything else is taken as written (trimmed).
  std::string text() {
    // Moves only past leading blanks, not past the text it returns, so nothing should be read from
    // the cursor after it. The content of "a b" comes back without quotes, while "a" b comes back
    // exactly as written, quotes included.
    skipBlanks();
    std::string_view raw = line_.substr(pos_);
    while (!raw.empty() && isBlank(raw.back())) raw.remove_suffix(1);
    if (raw.starts_with('"')) {
      // A fresh cursor on the trimmed text is asked first and read afterwards; the question does
      // not move it, so next() still returns the first word.
      Cursor inner(raw);
      if (inner.onlyAQuotedWordLeft()) return (*inner.next().value()).text;
    }
    return std::string(raw);
  }

 private:
  void skipBlanks() {
    while (pos_ < line_.size() && isBlank(line_[pos_])) ++pos_;
  }
  std::string_view line_;
  size_t pos_ = 0;
};

// ---- values ------------------------------------------------------------------

std::optional<int> readInt(std::string_view s) {
  int v = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  // The whole text must be used up: "12a", "+5" and an empty word give nothing, and so does
  // 3000000000, which does not fit in an int.
  if (s.empty() || ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return v;
}

std::optional<double> readNumber(std::string_view s) {
  double v = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  // Same full-match rule as readInt; "inf" and "nan" are refused too, so callers can rely on a
  // finite number in their range checks.
  if (s.empty() || ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

std::optional<CompareOp> readOp(std::string_view s) {
  static constexpr std::pair<std::string_view, CompareOp> kOps[] = {
      {"==", CompareOp::Equal},     {"!=", CompareOp::NotEqual}, {"<", CompareOp::Less},
      {"<=", CompareOp::LessEqual}, {">", CompareOp::Greater},   {">=", CompareOp::GreaterEqual}};
  for (auto& [text, op] : kOps)
    if (s == text) return op;
  return std::nullopt;
}

// The script word is "press" but the value is Tap. Matching is case-sensitive, unlike key names.
std::optional<Press> readPress(std::string_view s) {
  if (s == "down") return Press::Down;
  if (s == "up") return Press::Up;
  if (s == "press") return Press::Tap;
  return std::nullopt;
}

/// Ok when `path` names an object the way World::findByPath reads it.
engine::Status checkPath(const std::string& path) {
  if (path.empty()) return engine::Error{"empty object path"};
  // A leading, trailing or doubled '/' would mean an empty name in the path.
  if (path.front() == '/' || path.back() == '/' || path.find("//") != std::string::npos)
    return engine::Error{"bad object path \"" + path + "\" (names separated by single '/', from the root)"};
  return {};
}

// Splits from the right, so object names may contain dots: "Canvas/v1.2.Image.size[0]" gives the
// object "Canvas/v1.2", the component "Image", the field "size" and the index 0. On an error `out`
// may be partly filled, so callers must not use it then.
engine::Status readFieldPath(const std::string& s, FieldPath& out) {
  size_t lastDot = s.rfind('.');
  // A first dot at position 0 has nothing before it to search, and lastDot - 1 would wrap around
  // to the largest size_t.
  size_t compDot = lastDot == std::string::npos || lastDot == 0 ? std::string::npos : s.rfind('.', lastDot - 1);
  if (compDot == std::string::npos) return engine::Error{"expected PATH.Component.field, got \"" + s + "\""};
  out.object = s.substr(0, compDot);
  out.component = s.substr(compDot + 1, lastDot - compDot - 1);
  std::string field = s.substr(lastDot + 1);
  if (engine::Status e = checkPath(out.object); !e) return e;
  if (out.component.empty()) return engine::Error{"missing component name in \"" + s + "\""};
  size_t bracket = field.find('[');
  // Without a bracket the position is npos, and substr then takes the whole field.
  out.field = field.substr(0, bracket);
  if (out.field.empty()) return engine::Error{"missing field name in \"" + s + "\""};
  out.indices.clear();
  // For "size[2][0]" the bracket is at 4 and closes at 6, giving 2; the next starts at 7 and
  // closes at 9, giving 0; position 10 is the end of the text and stops the loop.
  while (bracket != std::string::npos && bracket < field.size()) {
    size_t close = field.find(']', bracket);
    std::optional<int> index = close == std::string::npos
                                   ? std::nullopt
                                   : readInt(std::string_view(field).substr(bracket + 1, close - bracket - 1));
    // Also covers a missing ']', which left `index` empty. Returning here keeps npos from reaching
    // the close + 1 below.
    if (!index || *index < 0) return engine::Error{"bad index in \"" + s + "\" (expected [0], [1], ...)"};
    out.indices.push_back(*index);
    bracket = close + 1;
    if (bracket < field.size() && field[bracket] != '[')
      return engine::Error{"unexpected text after ']' in \"" + s + "\""};
  }
  return {};
}

/// VALUE of an assert: a quoted word is text; otherwise JSON when it reads as
/// JSON (numbers, true, null, [1, 2, 3]...), else the text as written. A
/// value nested deeper than any field can be is refused.
engine::Status readExpected(Cursor& cursor, Json& value, std::string& text) {
  // Noted separately because text() strips the quotes, after which "5" and 5 would look the same;
  // the first has to stay a string and the second becomes a number.
  const bool singleQuoted = cursor.onlyAQuotedWordLeft();
  text = cursor.text();
  if (singleQuoted) {
    value = Json(text);
    return {};
  }
  // The depth is checked before parsing, so deeply nested text never reaches the JSON parser.
  if (engine::jsonNestingBeyond(text)) {
    return engine::Error{"assert: the value nests deeper than " + std::to_string(engine::kMaxJsonNesting) + " levels"};
  }
  Json j = Json::parse(text, nullptr, /*allow_exceptions=*/false);
  // With exceptions off, text that is not JSON gives a discarded value. So true becomes a boolean,
  // while a bare Play is kept as the string "Play".
  value = j.is_discarded() ? Json(text) : std::move(j);
  return {};
}

// ---- commands ----------------------------------------------------------------

using Parser = engine::Status (*)(Cursor&, Command&);

// `parse` receives the cursor just behind the command's name and must assign the command whenever
// it reports success.
struct CommandInfo {
  std::string_view name;
  std::string_view usage;
  Parser parse;
};

/// The next word into `w`; `missing` when the line has none left.
engine::Status nextWord(Cursor& c, Word& w, std::string_view missing) {
  engine::Result<std::optional<Word>> read = c.next();
  if (!read) return read.status();
  if (!*read) return engine::Error{std::string(missing)};
  w = std::move(**read);
  return {};
}

/// Reads exactly the words a command takes.
engine::Status words(Cursor& c, std::vector<Word>& w, size_t min, size_t max, std::string_view usage) {
  engine::Result<std::vector<Word>> read = c.rest();
  if (!read) return read.status();
  w = std::move(*read);
  // After success the parsers index `w` directly, so `min` must cover every word they read without
  // checking the size.
  if (w.size() < min || w.size() > max) return engine::Error{"expected: " + std::string(usage)};
  return {};
}

// Returns from the enclosing parser on an error and evaluates its argument once. It expands to a
// bare `if`, so an `else` must not follow it.
#define TRY(expr) \
  if (engine::Status e_ = (expr); !e_) return e_

engine::Status parsePrefs(Cursor& c, Command& out) {
  constexpr std::string_view usage = "prefs set KEY VALUE | prefs get KEY";
  std::vector<Word> w;
  TRY(words(c, w, 2, 3, usage));
  // Two words are guaranteed at this point, so w[1] exists for both forms.
  if (w[1].text.empty()) return engine::Error{"prefs: empty key"};
  if (w[0].text == "get" && w.size() == 2) {
    out = cmd::PrefsGet{w[1].text};
    return {};
  }
  if (w[0].text == "set" && w.size() == 3) {
    std::optional<int> v = readInt(w[2].text);
    if (!v) return engine::Error{"prefs set: expected a 32-bit integer value, got \"" + w[2].text + "\""};
    out = cmd::PrefsSet{w[1].text, *v};
    return {};
  }
  // Reached by an unknown verb and by a known one with the wrong count, such as "prefs get A B".
  return engine::Error{"expected: " + std::string(usage)};
}

// Both load commands take the same words and differ only in the `now` flag that is stored.
engine::Status parseLoadWith(Cursor& c, Command& out, bool now) {
  std::vector<Word> w;
  TRY(words(c, w, 1, 1, now ? "load! SCENE" : "load SCENE"));
  if (w[0].text.empty()) return engine::Error{"empty scene name"};
  out = cmd::Load{w[0].text, now};
  return {};
}
engine::Status parseLoad(Cursor& c, Command& out) { return parseLoadWith(c, out, false); }
engine::Status parseLoadNow(Cursor& c, Command& out) { return parseLoadWith(c, out, true); }

engine::Status parseFrames(Cursor& c, Command& out) {
  std::vector<Word> w;
  TRY(words(c, w, 1, 1, "frames N"));
  std::optional<int> n = readInt(w[0].text);
  // Zero is allowed, as it is for --frames.
  if (!n || *n < 0) return engine::Error{"frames: expected a whole number >= 0, got \"" + w[0].text + "\""};
  out = cmd::Frames{*n};
  return {};
}

engine::Status parseSeconds(Cursor& c, Command& out) {
  std::vector<Word> w;
  TRY(words(c, w, 1, 1, "seconds S"));
  std::optional<double> s = readNumber(w[0].text);
  if (!s || *s < 0) return engine::Error{"seconds: expected game seconds >= 0, got \"" + w[0].text + "\""};
  out = cmd::Seconds{*s};
  return {};
}

engine::Status parseTimeScale(Cursor& c, Command& out) {
  std::vector<Word> w;
  TRY(words(c, w, 1, 1, "timescale X"));
  std::optional<double> s = readNumber(w[0].text);
  // 0 would stop game time for good; the game pauses with tiny values instead.
  if (!s || *s <= 0 || *s > 1000)
    return engine::Error{"timescale: expected a number above 0 and at most 1000, got \"" + w[0].text + "\""};
  out = cmd::TimeScale{float(*s)};
  return {};
}

engine::Status parseClick(Cursor& c, Command& out) {
  std::vector<Word> w;
  // Exactly one word is taken, so a path with spaces needs quotes: click "Canvas/Play Button".
  TRY(words(c, w, 1, 1, "click OBJECT-PATH"));
  TRY(checkPath(w[0].text));
  out = cmd::Click{w[0].text};
  return {};
}

engine::Status parseClickAt(Cursor& c, Command& out) {
  std::vector<Word> w;
  TRY(words(c, w, 2, 2, "click-at X Y"));
  std::optional<double> x = readNumber(w[0].text), y = readNumber(w[1].text);
  // Fractions are accepted and the upper bounds are excluded: on a screen 1280 wide, 1279.5 passes
  // and 1280 does not.
  if (!x || *x < 0 || *x >= kScreenWidth || !y || *y < 0 || *y >= kScreenHeight)
    return engine::Error{"click-at: expected a pixel of the " + std::to_string(kScreenWidth) + " x " +
                         std::to_string(kScreenHeight) + " screen (X 0 to " + std::to_string(kScreenWidth - 1) +
                         ", Y 0 to " + std::to_string(kScreenHeight - 1) + "), got \"" + w[0].text + " " + w[1].text +
                         "\""};
  out = cmd::ClickAt{float(*x), float(*y)};
  return {};
}

engine::Status parseScreenshot(Cursor& c, Command& out) {
  std::vector<Word> w;
  TRY(words(c, w, 1, 1, "screenshot FILE"));
  if (w[0].text.empty()) return engine::Error{"screenshot: expected a file name"};
  out = cmd::Screenshot{w[0].text};
  return {};
}

engine::Status parseKey(Cursor& c, Command& out) {
  constexpr std::string_view usage = "key down|up|press KEY";
  std::vector<Word> w;
  TRY(words(c, w, 2, 2, usage));
  std::optional<Press> press = readPress(w[0].text);
  if (!press) return engine::Error{"expected: " + std::string(usage)};
  // The command stores the canonical spelling, so "key press escape" and "key press ESCAPE" both
  // become a Tap of "Escape".
  std::string key = canonicalKey(w[1].text);
  if (key.empty())
    return engine::Error{"unknown key \"" + w[1].text +
                         "\" (letters, digits, Escape, Space, Return, Up, Down, Left, Right...)"};
  out = cmd::Key{*press, key};
  return {};
}

engine::Status parseButton(Cursor& c, Command& out) {
  constexpr std::string_view usage = "button down|up|press NAME";
  std::vector<Word> w;
  TRY(words(c, w, 2, 2, usage));
  std::optional<Press> press = readPress(w[0].text);
  // Unlike keys, button names are not compared with a list here; only an empty one is refused.
  if (!press || w[1].text.empty()) return engine::Error{"expected: " + std::string(usage)};
  out = cmd::Button{*press, w[1].text};
  return {};
}

engine::Status parseAxis(Cursor& c, Command& out) {
  std::vector<Word> w;
  TRY(words(c, w, 2, 2, "axis NAME VALUE"));
  std::optional<double> v = readNumber(w[1].text);
  if (w[0].text.empty()) return engine::Error{"axis: empty name"};
  // Negative values are allowed; the limit applies to the magnitude, before the number is narrowed
  // to float.
  if (!v || std::fabs(*v) > 1e6) return engine::Error{"axis: expected a number, got \"" + w[1].text + "\""};
  out = cmd::Axis{w[0].text, float(*v)};
  return {};
}

engine::Status parseDump(Cursor& c, Command& out) {
  std::vector<Word> w;
  TRY(words(c, w, 1, 1, "dump OBJECT-PATH"));
  TRY(checkPath(w[0].text));
  out = cmd::Dump{w[0].text};
  return {};
}

// The first word selects the form: scene, timescale, an object state, log or prefs, and anything
// else is read as a field path. Keywords count only without quotes. "assert
// Canvas/Play.Button.enabled == true" reaches the last form and stores the object Canvas/Play, the
// component Button, the field enabled, the operator Equal and the JSON value true.
engine::Status parseAssert(Cursor& c, Command& out) {
  Word what;
  TRY(nextWord(c, what, "assert: expected what to check"));
  if (!what.quoted && what.text == "scene") {
    std::vector<Word> w;
    TRY(words(c, w, 2, 2, "assert scene ==|!= NAME"));
    std::optional<CompareOp> op = readOp(w[0].text);
    // Names have no order to compare, so only equality and inequality are accepted.
    if (!op || (*op != CompareOp::Equal && *op != CompareOp::NotEqual))
      return engine::Error{"expected: assert scene ==|!= NAME"};
    out = cmd::AssertScene{*op == CompareOp::Equal, w[1].text};
    return {};
  }
  if (!what.quoted && what.text == "timescale") {
    std::vector<Word> w;
    TRY(words(c, w, 2, 2, "assert timescale OP VALUE"));
    std::optional<CompareOp> op = readOp(w[0].text);
    std::optional<double> v = readNumber(w[1].text);
    if (!op) return engine::Error{"assert timescale: expected ==, !=, <, <=, > or >=, got \"" + w[0].text + "\""};
    if (!v) return engine::Error{"assert timescale: expected a number, got \"" + w[1].text + "\""};
    out = cmd::AssertTimeScale{*op, *v};
    return {};
  }
  static constexpr std::pair<std::string_view, cmd::ObjectState> kStates[] = {{"active", cmd::ObjectState::Active},
                                                                              {"inactive", cmd::ObjectState::Inactive},
                                                                              {"exists", cmd::ObjectState::Exists},
                                                                              {"missing", cmd::ObjectState::Missing}};
  // Each state takes a single path and differs only in the value stored, so one loop serves all
  // four. When no name matches, the checks below go on.
  for (auto& [name, state] : kStates) {
    if (what.quoted || what.text != name) continue;
    std::vector<Word> w;
    TRY(words(c, w, 1, 1, "assert " + std::string(name) + " OBJECT-PATH"));
    TRY(checkPath(w[0].text));
    out = cmd::AssertObject{state, w[0].text};
    return {};
  }
  if (!what.quoted && what.text == "log") {
    Word how;
    TRY(nextWord(c, how, "expected: assert log contains|lacks TEXT"));
    if (how.text != "contains" && how.text != "lacks") return engine::Error{"expected: assert log contains|lacks TEXT"};
    // Takes the rest of the line, so the text may contain spaces without quotes; quotes are needed
    // only to keep blanks at its ends.
    std::string text = c.text();
    if (text.empty()) return engine::Error{"assert log: expected the text to look for"};
    out = cmd::AssertLog{how.text == "contains", text};
    return {};
  }
  if (!what.quoted && what.text == "prefs") {
    std::vector<Word> w;
    TRY(words(c, w, 3, 3, "assert prefs KEY OP VALUE"));
    std::optional<CompareOp> op = readOp(w[1].text);
    std::optional<int> v = readInt(w[2].text);
    if (w[0].text.empty()) return engine::Error{"assert prefs: empty key"};
    if (!op) return engine::Error{"assert prefs: expected ==, !=, <, <=, > or >=, got \"" + w[1].text + "\""};
    if (!v) return engine::Error{"assert prefs: expected a 32-bit integer, got \"" + w[2].text + "\""};
    out = cmd::AssertPrefs{w[0].text, *op, *v};
    return {};
  }
  // `what` was read as one word, so a field path whose object name contains spaces must be quoted
  // as a whole.
  cmd::AssertField a;
  TRY(readFieldPath(what.text, a.field));
  Word opWord;
  TRY(nextWord(c, opWord, "expected: assert PATH.Component.field OP VALUE"));
  std::optional<CompareOp> op = readOp(opWord.text);
  if (!op) return engine::Error{"assert: expected ==, !=, <, <=, > or >=, got \"" + opWord.text + "\""};
  a.op = *op;
  // A copy looks for a value without using it up, since readExpected needs the cursor still in
  // front of it. An empty quoted word counts as a value. A malformed quote is not reported as
  // missing; readExpected then takes it as written.
  Cursor probe = c;
  if (engine::Result<std::optional<Word>> any = probe.next(); any && !*any)
    return engine::Error{"assert: expected a value after " + opWord.text};
  TRY(readExpected(c, a.expected, a.expectedText));
  out = std::move(a);
  return {};
}

engine::Status parseExpectLog(Cursor& c, Command& out) {
  std::string text = c.text();
  // An empty text is contained in any line, so waiting for it would check nothing.
  if (text.empty()) return engine::Error{"expect-log: expected the text to wait for"};
  out = cmd::ExpectLog{text};
  return {};
}

engine::Status parseCall(Cursor& c, Command& out) {
  std::vector<Word> w;
  TRY(words(c, w, 3, 4, "call OBJECT-PATH Component Operation [ARG]"));
  TRY(checkPath(w[0].text));
  if (w[1].text.empty() || w[2].text.empty()) return engine::Error{"call: empty component or operation name"};
  cmd::Call call{w[0].text, w[1].text, w[2].text, std::nullopt};
  // A missing argument stays distinct from an empty one: without the fourth word `arg` has no
  // value, with "" it holds an empty string.
  if (w.size() == 4) call.arg = w[3].text;
  out = std::move(call);
  return {};
}

engine::Status parseEcho(Cursor& c, Command& out) {
  // Empty text is allowed, so a bare echo is valid.
  out = cmd::Echo{c.text()};
  return {};
}

engine::Status parseQuit(Cursor& c, Command& out) {
  std::vector<Word> w;
  // Extra words are refused instead of being ignored.
  TRY(words(c, w, 0, 0, "quit"));
  out = cmd::Quit{};
  return {};
}

#undef TRY

// Names are compared as whole words, so "load" and "load!" do not clash. They must stay unique,
// because parseScript keeps the last match.
constexpr CommandInfo kCommands[] = {
    {"prefs", "prefs set KEY VALUE | prefs get KEY", parsePrefs},
    {"load", "load SCENE", parseLoad},
    {"load!", "load! SCENE", parseLoadNow},
    {"frames", "frames N", parseFrames},
    {"seconds", "seconds S", parseSeconds},
    {"timescale", "timescale X", parseTimeScale},
    {"click", "click OBJECT-PATH", parseClick},
    {"click-at", "click-at X Y", parseClickAt},
    {"key", "key down|up|press KEY", parseKey},
    {"button", "button down|up|press NAME", parseButton},
    {"axis", "axis NAME VALUE", parseAxis},
    {"dump", "dump OBJECT-PATH", parseDump},
    {"assert", "assert ...", parseAssert},
    {"expect-log", "expect-log TEXT", parseExpectLog},
    {"call", "call OBJECT-PATH Component Operation [ARG]", parseCall},
    {"screenshot", "screenshot FILE", parseScreenshot},
    {"echo", "echo TEXT", parseEcho},
    {"quit", "quit", parseQuit},
};

// isBlank includes the carriage return, so scripts with Windows line endings parse the same way.
std::string_view trim(std::string_view s) {
  while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
  return s;
}

}  // namespace

// The reverse of readOp: both must list the same spelling for each operator.
std::string_view opText(CompareOp op) {
  switch (op) {
    case CompareOp::Equal:
      return "==";
    case CompareOp::NotEqual:
      return "!=";
    case CompareOp::Less:
      return "<";
    case CompareOp::LessEqual:
      return "<=";
    case CompareOp::Greater:
      return ">";
    case CompareOp::GreaterEqual:
      return ">=";
  }
  // Reached only by a value outside the six enumerators.
  return "?";
}

std::string canonicalKey(std::string_view name) {
  // Converts ASCII letters only, so the result does not depend on the locale.
  auto lower = [](std::string_view s) {
    std::string out(s);
    for (char& c : out)
      if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return out;
  };
  // One-character names are settled here: "a" becomes "A", "7" stays as it is, and punctuation
  // gives the empty string that callers treat as unknown.
  if (name.size() == 1) {
    char c = name[0];
    if (c >= 'a' && c <= 'z') return std::string(1, char(c - 'a' + 'A'));
    if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return std::string(1, c);
    return "";
  }
  static constexpr std::string_view kNamed[] = {
      "Escape",    "Space",      "Return",      "Tab",          "Backspace", "Up",       "Down", "Left", "Right",
      "LeftShift", "RightShift", "LeftControl", "RightControl", "LeftAlt",   "RightAlt", "F1",   "F2",   "F3",
      "F4",        "F5",         "F6",          "F7",           "F8",        "F9",       "F10",  "F11",  "F12"};
  std::string wanted = lower(name);
  // Both sides are lowered for the comparison, but the table's spelling is returned: "leftshift"
  // gives "LeftShift".
  for (std::string_view k : kNamed)
    if (lower(k) == wanted) return std::string(k);
  return "";
}

// Stops at the first error. The lines parsed before it remain in the result, so callers must check
// for an error before using the script.
ParseResult parseScript(std::string_view text) {
  ParseResult result;
  int number = 0;
  size_t start = 0;
  // The bound is inclusive so that a last line without a newline, or an empty text, still gets its
  // pass. For "quit\n" the second pass starts at 5, the size, finds an empty line and moves start
  // to 6, which ends the loop.
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = trim(text.substr(start, end - start));
    // Counted before blank lines and comments are skipped, so error numbers match the lines of the
    // file.
    ++number;
    start = end + 1;
    // '#' starts a comment only as the first character of a trimmed line; in "echo a # b" it is
    // part of the text.
    if (line.empty() || line.front() == '#') continue;

    Cursor cursor(line);
    Word name;
    // The line is not blank here, so an error can only come from a malformed quote.
    if (engine::Status read = nextWord(cursor, name, "expected a command"); !read) {
      result.error = ScriptError{number, read.error()};
      return result;
    }
    const CommandInfo* info = nullptr;
    for (const CommandInfo& s : kCommands)
      if (!name.quoted && s.name == name.text) info = &s;
    if (!info) {
      result.error = ScriptError{number, "unknown command \"" + name.text + "\""};
      return result;
    }
    // The initial value is only a placeholder; a parser that succeeds has replaced it.
    Command command = cmd::Quit{};
    if (engine::Status e = info->parse(cursor, command); !e) {
      result.error = ScriptError{number, e.error()};
      return result;
    }
    // The trimmed source line is copied next to its number and command, so the script does not
    // depend on `text` after the return.
    result.script.lines.push_back({number, std::string(line), std::move(command)});
  }
  return result;
}

}  // namespace cli
