/*
 * Parses the command line into Options and writes the help text, both from the kOptions table.
 * parseOptions splits each argument into name and value, finds the row and calls its apply
 * function, which checks the value and stores it. Conflicts between options are checked only after
 * the loop, so their order on the command line does not matter. The first problem ends parsing
 * with an error, and the partly filled Options is dropped.
 */
#include "options.h"

#include <algorithm>
#include "platform/compat/charconv.h"
#include <climits>
#include <cmath>
#include <string_view>

namespace cli {
namespace {

using Apply = engine::Status (*)(Options&, const std::string&);

// One row per option. An empty `argument` is what tells parseOptions to take no value; the text is
// otherwise shown in the help and in the error for a missing value. `apply` is a plain function
// pointer, so the lambdas in the table cannot capture anything.
struct OptionInfo {
  std::string_view name;
  std::string_view argument;  // empty for a flag
  std::string_view help;
  Apply apply;
};

engine::Status readFrames(Options& o, const std::string& v) {
  int n = 0;
  auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
  // from_chars stops at the first character it cannot use, so the end test is what refuses "10x".
  // An empty value and a number too large for int come back as errors in `ec`, and a leading space
  // or '+' is refused as well.
  if (ec != std::errc() || end != v.data() + v.size() || n < 0)
    return engine::Error{"--frames: expected a whole number of frames >= 0, got \"" + v + "\""};
  o.frames = n;
  return {};
}

engine::Status readSeconds(Options& o, const std::string& v) {
  double s = 0;
  auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), s);
  // from_chars also reads "inf" and "nan", which would give a run no usable length, hence the
  // isfinite test. Zero is accepted here.
  if (ec != std::errc() || end != v.data() + v.size() || !std::isfinite(s) || s < 0)
    return engine::Error{"--seconds: expected game seconds >= 0, got \"" + v + "\""};
  o.seconds = s;
  return {};
}

// Unlike --seconds, zero is refused. A soak depends on the autoplay to play its levels, so this
// option switches it on as well; runHeadless then fails if the build has none.
engine::Status readSoakSeconds(Options& o, const std::string& v) {
  double s = 0;
  auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), s);
  if (ec != std::errc() || end != v.data() + v.size() || !std::isfinite(s) || s <= 0)
    return engine::Error{"--soak: expected game seconds > 0, got \"" + v + "\""};
  o.soakSeconds = s;
  o.autoplay = true;
  return {};
}

engine::Status readRenderScale(Options& o, const std::string& v) {
  if (v == "auto") {
    // Zero means automatic and still counts as set; an optional without a value means that the
    // option was not given.
    o.renderScale = 0.0f;
    return {};
  }
  float s = 0;
  auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), s);
  // The range is written as a negated "inside" test so that NaN, for which both comparisons are
  // false, is refused too.
  if (ec != std::errc() || end != v.data() + v.size() || !(s >= 0.5f && s <= 1.0f))
    return engine::Error{"--render-scale: expected auto or a share of the window from 0.5 to 1, got \"" + v + "\""};
  o.renderScale = s;
  return {};
}

// Splits at the first 'x' and reads both sides in full. For "1920x1080" the 'x' is at 4, the width
// must end exactly there and the height must reach the end of the text. "1920x1080x2" fails
// because the height stops at the second 'x'. Both sizes are stored only after both have passed.
engine::Status readShotSize(Options& o, const std::string& v) {
  int w = 0, h = 0;
  const size_t x = v.find('x');
  const char* end = v.data() + v.size();
  // Without an 'x' the whole text serves as the range, which keeps the pointer inside the string
  // until the next line reports the error.
  auto [wEnd, wErr] = std::from_chars(v.data(), v.data() + (x == std::string::npos ? v.size() : x), w);
  if (x == std::string::npos || wErr != std::errc() || wEnd != v.data() + x)
    return engine::Error{"--screenshot-size: expected WIDTHxHEIGHT, got \"" + v + "\""};
  auto [hEnd, hErr] = std::from_chars(v.data() + x + 1, end, h);
  if (hErr != std::errc() || hEnd != end || w < 320 || h < 180 || w > 7680 || h > 4320)
    return engine::Error{"--screenshot-size: expected WIDTHxHEIGHT from 320x180 to 7680x4320, got \"" + v + "\""};
  o.shotWidth = w;
  o.shotHeight = h;
  return {};
}

// The table's lambdas store the value before they call this. That is harmless, because an error
// makes parseOptions return without its Options.
engine::Status notEmpty(std::string_view option, const std::string& v) {
  if (v.empty()) return engine::Error{std::string(option) + ": expected a value"};
  return {};
}

// Rows appear in --help in this order. A new option needs only a row here and a field in Options,
// plus a check at the end of parseOptions if it conflicts with others.
const OptionInfo kOptions[] = {
    {"--help", "", "print this help and exit",
     [](Options& o, const std::string&) {
       o.help = true;
       return engine::Status();
     }},
    {"--version", "", "print the version and exit",
     [](Options& o, const std::string&) {
       o.version = true;
       return engine::Status();
     }},
    {"--data-dir", "DIR",
     "where preferences (prefs.sqlite), progress (LevelData.dat) and the log (predator.log) live; "
     "default $PREDATOR_DATA_DIR, else $XDG_DATA_HOME/predator, else ~/.local/share/predator",
     [](Options& o, const std::string& v) {
       o.dataDir = v;
       return notEmpty("--data-dir", v);
     }},
    {"--assets", "DIR", "game data (scenes/, resources.json); default $PREDATOR_ASSETS, else the built-in directory",
     [](Options& o, const std::string& v) {
       o.assetDir = v;
       return notEmpty("--assets", v);
     }},
    {"--scene", "NAME", "first scene to load (default MainMenu)",
     [](Options& o, const std::string& v) {
       o.scene = v;
       return notEmpty("--scene", v);
     }},
    {"--headless", "", "run without a window (also the default when no display is available)",
     [](Options& o, const std::string&) {
       o.headless = true;
       return engine::Status();
     }},
    {"--frames", "N", "run N frames and exit (headless 1/60 s each; after the script, if there is one)", readFrames},
    {"--seconds", "S", "run S seconds of game time (after the script, if there is one)", readSeconds},
    {"--script", "FILE", "run an automation script headless (see docs/automation.md); with --screenshot, in the window",
     [](Options& o, const std::string& v) {
       o.scriptFile = v;
       return notEmpty("--script", v);
     }},
    {"--demo", "", "headless demo: play a while and print what happens (autoplay when built in)",
     [](Options& o, const std::string&) {
       o.demo = true;
       return engine::Status();
     }},
    {"--autoplay", "", "let the game play itself, in a window or headless (when the game provides an autoplay)",
     [](Options& o, const std::string&) {
       o.autoplay = true;
       return engine::Status();
     }},
    {"--soak", "S",
     "headless soak: the autoplay plays levels back to back for S game seconds while memory, objects and handles "
     "are sampled at each level start; prints their growth",
     readSoakSeconds},
    {"--fps", "", "windowed: show frames per second",
     [](Options& o, const std::string&) {
       o.showFps = true;
       return engine::Status();
     }},
    {"--render-scale", "S",
     "windowed: draw the 3D scene at S (0.5 to 1) of the window's size, or auto (from the measured frame time), "
     "instead of the player's picture quality; the interface stays at full size",
     readRenderScale},
    {"--touch", "", "windowed: show the touch jump and run buttons from the start (else after the first touch)",
     [](Options& o, const std::string&) {
       o.touchControls = true;
       return engine::Status();
     }},
    {"--screenshot", "FILE",
     "windowed: play --frames N frames (after --script, if any), save the last as a PNG and exit",
     [](Options& o, const std::string& v) {
       o.screenshotFile = v;
       return notEmpty("--screenshot", v);
     }},
    {"--screenshot-size", "WxH",
     "windowed: the --screenshot picture's size in pixels, as a window of that size (default 1280x720); "
     "a script's click-at positions are its pixels",
     readShotSize},
};

// Names must match in full, dashes included; abbreviations are not recognised. The pointer refers
// to the static table and is null for an unknown name.
const OptionInfo* findOption(std::string_view name) {
  for (const OptionInfo& option : kOptions)
    if (option.name == name) return &option;
  return nullptr;
}

/// `head`, then `help` in a column of its own, wrapped to 80 characters.
std::string wrapped(const std::string& head, std::string_view help) {
  constexpr size_t kColumn = 22, kWidth = 80;
  std::string out = head;
  size_t used = head.size();
  // At least two spaces must separate head and help. "  --frames N" has 12 characters and is
  // padded with 10; "  --screenshot-size WxH" has 23, so its help starts on the next line.
  if (used + 2 > kColumn) {
    out += '\n';
    used = 0;
  }
  out += std::string(kColumn - used, ' ');
  used = kColumn;
  bool lineStart = true;
  for (size_t pos = 0; pos < help.size();) {
    // find returns npos for the last word; min turns that into the end of the text, and pos then
    // lands past it and ends the loop.
    size_t end = std::min(help.find(' ', pos), help.size());
    std::string_view word = help.substr(pos, end - pos);
    pos = end + 1;
    // The extra 1 is the space before the word: with 70 characters used, a word of 9 still fits
    // and one of 10 wraps. A word at the start of a line is never wrapped, so one that is too long
    // overflows instead of leaving an empty line.
    if (!lineStart && used + 1 + word.size() > kWidth) {
      out += '\n';
      out.append(kColumn, ' ');
      used = kColumn;
      lineStart = true;
    }
    if (!lineStart) {
      out += ' ';
      ++used;
    }
    out += word;
    used += word.size();
    lineStart = false;
  }
  return out + '\n';
}

}  // namespace

engine::Result<Options> parseOptions(const std::vector<std::string>& args) {
  Options o;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (!arg.starts_with("--")) {
      // Subcommand: everything after it belongs to it.
      if (arg != "progress") return engine::Error{"unknown command \"" + arg + "\""};
      if (i + 1 >= args.size() || args[i + 1] != "show") return engine::Error{"progress: expected \"progress show\""};
      // The command's own name is kept as the first entry. Options before it, such as --data-dir,
      // have already been applied; those after it are left for the command to read.
      o.command.assign(args.begin() + long(i), args.end());
      break;
    }
    std::string name = arg, value;
    bool inlineValue = false;
    // Only the first '=' splits, so --data-dir=a=b gives the value "a=b".
    if (size_t eq = arg.find('='); eq != std::string::npos) {
      name = arg.substr(0, eq);
      value = arg.substr(eq + 1);
      inlineValue = true;
    }
    const OptionInfo* option = findOption(name);
    if (!option) return engine::Error{"unknown option \"" + name + "\""};
    if (option->argument.empty()) {
      if (inlineValue) return engine::Error{name + " takes no value"};
    } else if (!inlineValue) {
      if (i + 1 >= args.size()) return engine::Error{name + ": expected " + std::string(option->argument)};
      // The next argument is taken whatever it looks like, even if it starts with "--". Advancing
      // i keeps the loop from reading it again as an option.
      value = args[++i];
    }
    // Each apply overwrites its field, so the last value wins when an option is repeated.
    if (engine::Status applied = option->apply(o, value); !applied) return engine::Error{applied.error()};
  }
  if (o.frames && o.seconds) return engine::Error{"use either --frames or --seconds, not both"};
  // --autoplay is not listed as a conflict, because readSoakSeconds sets it itself.
  if (o.soakSeconds && (o.frames || o.seconds || !o.scriptFile.empty() || o.demo))
    return engine::Error{"--soak runs on its own: no --frames, --seconds, --script or --demo with it"};
  // The demo and the soak play headless only; asking for them in a window is a mistake, not a wish to ignore.
  if ((o.demo || o.soakSeconds) && (!o.screenshotFile.empty() || o.showFps || o.touchControls || o.renderScale))
    return engine::Error{std::string(o.demo ? "--demo" : "--soak") +
                         " runs headless only: no --screenshot, --fps, --touch or --render-scale with it"};
  return o;
}

std::string usageText() {
  std::string text =
      "usage: predator [OPTIONS]\n"
      "       predator [--data-dir DIR] progress show [--file PATH]\n"
      "\n"
      "Plays Predator in a window when a display is available, otherwise headless.\n"
      "\n"
      "options:\n";
  for (const OptionInfo& option : kOptions) {
    std::string head = "  " + std::string(option.name);
    if (!option.argument.empty()) head += " " + std::string(option.argument);
    text += wrapped(head, option.help);
  }
  text +=
      "\n"
      "commands:\n" +
      wrapped("  progress show [--file PATH]",
              "print the level progress file as JSON (default <data dir>/LevelData.dat)") +
      "\n"
      "exit status: 0 done; 1 failed (start-up error, script assert); 2 bad usage or script error\n";
  return text;
}

// The two strings are joined as adjacent literals, so PREDATOR_VERSION must be defined as a string
// literal.
std::string versionText() { return "predator " PREDATOR_VERSION; }

}  // namespace cli
