// window.json: what it accepts, what it refuses, and that a refused file is
// reported once and left alone.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/base/log.h"
#include "platform/controls/window_settings.h"
#include "support/status_checks.h"
#include "support/temp_dir.h"

using engine::WindowSettings;

namespace {

// JSON texts go through WindowSettings::parse, which gives back either a whole settings value or
// an error text. Accepted texts make a second trip through toJson and parse, and refused ones are
// matched by a fragment of their message. The last test takes the same rules through a real file
// in a temporary directory with the log captured, so loading, reporting and saving are checked
// together.
TEST(WindowSettings, ReadsWhatIsThereAndKeepsDefaultsForTheRest) {
  struct Case {
    const char* text;
    WindowSettings expected;
  };
  // The expected values are filled by position: width, height, fullscreen, vsync,
  // pauseOnFocusLoss, antialiasing, maxFps. Fields left off the end take the struct's defaults, so
  // reordering its members would change what these rows mean.
  const Case cases[] = {
      {"{}", {}},
      {R"({"version": 1, "width": 1920, "height": 1080, "fullscreen": true, "vsync": false, "pauseOnFocusLoss": false,
           "antialiasing": 4})",
       {1920, 1080, true, false, false, 4}},
      {R"({"width": 320, "height": 180})", {320, 180, false, true, true}},
      {R"({"width": 7680, "height": 4320})", {7680, 4320, false, true, true}},
      {R"({"pauseOnFocusLoss": false})", {1280, 720, false, true, false}},
      {R"({"maxFps": 30})", {1280, 720, false, true, true, 0, 30}},
      {R"({"maxFps": 0})", {}},
  };
  for (const Case& c : cases) {
    engine::Result<WindowSettings> s = WindowSettings::parse(c.text);
    ASSERT_TRUE(s) << c.text << ": " << s.error();
    EXPECT_EQ(*s, c.expected) << c.text;
    // What is written reads back the same.
    engine::Result<WindowSettings> again = WindowSettings::parse(s->toJson());
    ASSERT_TRUE(again) << c.text << ": " << again.error();
    EXPECT_EQ(*again, *s) << c.text;
  }
}

TEST(WindowSettings, RefusesAFileWithAnyBadValueWhole) {
  struct Case {
    const char* text;
    const char* error;
  };
  // Some settings have two refusals. An antialiasing of 3 lies within 0 to 8 but is not a listed
  // value, so it gets the list, while 16 gets the range. In the same way a maxFps of 5 falls in
  // the gap between 0 and 10, and 5000 is past the top.
  const Case cases[] = {
      {"{\"width\": 800", "not valid JSON"},
      {"[1280, 720]", "object at the top"},
      {R"({"version": 2})", "version must be 1"},
      {R"({"width": 800, "colour": "red"})", "unknown setting \"colour\""},
      {R"({"width": 319})", "width must be 320 to 7680, not 319"},
      {R"({"height": 100000})", "height must be 180 to 4320"},
      {R"({"width": 800.5})", "width must be a whole number"},
      {R"({"width": "800"})", "width must be a whole number"},
      {R"({"width": 1e30})", "width must be a whole number"},
      {R"({"fullscreen": 1})", "fullscreen must be true or false"},
      {R"({"vsync": "yes"})", "vsync must be true or false"},
      {R"({"antialiasing": 3})", "antialiasing must be 0, 2, 4 or 8, not 3"},
      {R"({"antialiasing": 16})", "antialiasing must be 0 to 8"},
      {R"({"maxFps": 5})", "maxFps must be 0 or 10 to 1000, not 5"},
      {R"({"maxFps": 5000})", "maxFps must be 0 to 1000"},
      {R"({"maxFps": true})", "maxFps must be a whole number"},
  };
  for (const Case& c : cases) {
    auto outcome = WindowSettings::parse(c.text);
    EXPECT_FALSE(outcome) << c.text;
    const std::string& error = outcome.error();
    EXPECT_NE(error.find(c.error), std::string::npos) << c.text << ": " << error;
  }
}

TEST(WindowSettings, ARejectedFileIsReportedOnceAndLeftAsItIs) {
  TempDir dir;
  const std::string file = dir.file("window.json");
  engine::LogCapture log;
  EXPECT_EQ(engine::loadWindowSettings(file), WindowSettings{}) << "no file: the defaults, quietly";
  EXPECT_TRUE(log.lines.empty());

  // The height of 600 is valid by itself, yet the load must give the default 720: one bad value
  // drops the good ones too.
  const std::string damaged = R"({"width": 90, "height": 600})";
  std::ofstream(file) << damaged;
  EXPECT_EQ(engine::loadWindowSettings(file), WindowSettings{});
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_NE(log.lines[0].find("rejected: width must be 320 to 7680, not 90; using the defaults"), std::string::npos)
      << log.lines[0];
  std::ifstream in(file);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), damaged);

  WindowSettings chosen{1600, 900, true, true, false};
  ASSERT_TRUE(succeeded(engine::saveWindowSettings(file, chosen)));
  EXPECT_EQ(engine::loadWindowSettings(file), chosen);
}

}  // namespace
