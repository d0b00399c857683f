// The data directory's settings files (ads.json, window.json, bindings.json)
// and its log file against what a careless or hostile hand puts in their
// place: a settings file gives the defaults with one short log line naming
// it, and nothing waits on a FIFO.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>

#include "platform/ad_services/ad_settings.h"
#include "platform/ad_services/ads.h"
#include "platform/base/log.h"
#include "platform/controls/key_bindings.h"
#include "platform/controls/window_settings.h"
#include "platform/storage/json_text.h"
#include "support/quiet_log.h"
#include "support/temp_dir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

std::string nested(int depth) { return std::string(size_t(depth), '[') + std::string(size_t(depth), ']'); }

// A JSON string of 10,000 `c`, closed or not.
std::string longString(char c, bool closed) {
  std::string text(1, '"');
  text.append(10000, c);
  if (closed) text.push_back('"');
  return text;
}

struct SettingsFile {
  const char* name;
  // Wraps a JSON value where the file expects a setting's value.
  std::function<std::string(const std::string&)> withValue;
  // Loads the file from `dir`; true when the defaults were kept.
  std::function<bool(const fs::path& dir)> loadKeepsDefaults;
};

const SettingsFile kFiles[] = {
    {"ads.json", [](const std::string& v) { return R"({"video": {"fillRate": )" + v + "}}"; },
     [](const fs::path& dir) {
       AdServices ads;
       const bool loaded = ads.configureFromDataDir(dir);
       return !loaded && ads.settings().video.fillRate == AdBehaviour{}.fillRate;
     }},
    {"window.json", [](const std::string& v) { return R"({"width": )" + v + "}"; },
     [](const fs::path& dir) { return loadWindowSettings(dir / "window.json") == WindowSettings{}; }},
    {"bindings.json", [](const std::string& v) { return R"({"bindings": {"jump": )" + v + "}}"; },
     [](const fs::path& dir) { return loadBindings(dir / "bindings.json") == KeyBindings::defaults(); }},
};

struct Hostile {
  const char* name;
  std::function<void(const fs::path& file, const SettingsFile& settings)> make;
  const char* reason;  // part of the log line
};

void writeText(const fs::path& file, const std::string& text) {
  writeTestFile(file.string(), std::vector<uint8_t>(text.begin(), text.end()));
}

const Hostile kHostile[] = {
    {"a FIFO", [](const fs::path& f, const SettingsFile&) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); },
     "not a regular file"},
    {"a link to /dev/zero", [](const fs::path& f, const SettingsFile&) { fs::create_symlink("/dev/zero", f); },
     "not a regular file"},
    {"a directory", [](const fs::path& f, const SettingsFile&) { fs::create_directory(f); }, "directory"},
    {"a 200 KB value nested 100,000 deep",
     [](const fs::path& f, const SettingsFile& s) { writeText(f, s.withValue(nested(100000))); }, "larger than"},
    {"a value nested 5,000 deep",
     [](const fs::path& f, const SettingsFile& s) { writeText(f, s.withValue(nested(5000))); }, "nested deeper than"},
    {"a 10 KB string value",
     [](const fs::path& f, const SettingsFile& s) { writeText(f, s.withValue(longString('x', true))); }, ""},
    {"a 10 KB key", [](const fs::path& f, const SettingsFile&) { writeText(f, "{" + longString('k', true) + ": 1}"); },
     ""},
    {"an unterminated 10 KB string",
     [](const fs::path& f, const SettingsFile& s) { writeText(f, s.withValue(longString('y', false))); },
     "not valid JSON"},
};

TEST(HostileSettingsFiles, GiveTheDefaultsWithOneShortLineAtOnce) {
  for (const SettingsFile& settings : kFiles) {
    for (const Hostile& hostile : kHostile) {
      SCOPED_TRACE(std::string(settings.name) + ": " + hostile.name);
      TempDir dir;
      const fs::path file = dir.path() / settings.name;
      hostile.make(file, settings);
      QuietLog log;
      EXPECT_TRUE(settings.loadKeepsDefaults(dir.path()));
      ASSERT_EQ(log.capture.lines.size(), 1u);
      const std::string& line = log.capture.lines[0];
      EXPECT_THAT(line, HasSubstr(file.string()));
      EXPECT_THAT(line, HasSubstr(hostile.reason));
      EXPECT_LT(line.size(), file.string().size() + 300) << line.substr(0, 400);
    }
  }
}

TEST(HostileSettingsFiles, ALogFileThatIsNotARegularFileIsRefusedAtOnce) {
  TempDir dir;
  const fs::path fifo = dir.path() / "predator.log";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_FALSE(openLogFile(fifo.string()));
  fs::create_symlink("/dev/null", dir.path() / "null.log");
  EXPECT_FALSE(openLogFile((dir.path() / "null.log").string()));
  EXPECT_TRUE(openLogFile((dir.path() / "plain.log").string()));
  log("into the file");
  EXPECT_TRUE(openLogFile(""));
  EXPECT_THAT(readTestFile((dir.path() / "plain.log").string()), ::testing::Not(::testing::IsEmpty()));
}

TEST(HostileSettingsFiles, ParsersRefuseDeepNestingWithoutPrintingItBack) {
  // No size cap in front of the parsers here: the nesting limit alone must hold.
  const std::string deep = nested(100000);
  auto outcome = parseAdSettings(R"({"video": {"fillRate": )" + deep + "}}", AdSettings{});
  EXPECT_FALSE(outcome);
  const std::string& error = outcome.error();
  EXPECT_THAT(error, HasSubstr("/video/fillRate/0/0/0/0/.../0/0/0/0/0/0: nested deeper than 256 levels"));
  EXPECT_LT(error.size(), 200u);
  // An error's message is never empty here, so a success fails these too.
  EXPECT_THAT(WindowSettings::parse(deep).error(), HasSubstr("nested deeper than"));
  EXPECT_THAT(KeyBindings::parse(deep).error(), HasSubstr("nested deeper than"));
}

TEST(JsonText, ExcerptsStayShortWhateverTheValue) {
  nlohmann::json deep = nlohmann::json::array();
  for (int i = 0; i < 100000; ++i) {
    nlohmann::json outer = nlohmann::json::array();
    outer.push_back(std::move(deep));
    deep = std::move(outer);
  }
  const struct {
    const char* name;
    nlohmann::json value;
    std::string expected;
  } cases[] = {
      {"a number", 2.5, "2.5"},
      {"a short array", nlohmann::json::array({1, "a", nullptr}), R"([1,"a",null])"},
      {"an object", nlohmann::json{{"k", {1, 2}}}, R"({"k":[1,2]})"},
      {"a long string", std::string(200000, 'x'), '"' + std::string(36, 'x') + "..."},
      {"invalid UTF-8", std::string("\xff\xfe"), "\"\xEF\xBF\xBD\xEF\xBF\xBD\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(jsonExcerpt(c.value), c.expected);
  }
  // (Not in the table: copying a value this deep would itself recurse.)
  EXPECT_EQ(jsonExcerpt(deep), std::string(37, '[') + "...");
  EXPECT_EQ(quotedExcerpt(std::string(1000, 'q')), '"' + std::string(36, 'q') + "...");
}

}  // namespace
}  // namespace engine
