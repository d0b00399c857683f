// settings.json: what it accepts, what it refuses (whole, with one line),
// and that a refused or unreadable file gives the defaults and stays as it is.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>

#include "platform/base/log.h"
#include "platform/controls/player_settings.h"
#include "support/status_checks.h"
#include "support/temp_dir.h"

using engine::PictureQuality;
using engine::PlayerSettings;
using engine::TouchControlsMode;

namespace {

// Feeds JSON text to PlayerSettings::parse() and files to loadPlayerSettings(), covering good
// values, refused ones and a save that is read back. parse() reports a refusal through its Result;
// loadPlayerSettings() gives the defaults instead and logs one line. The expected values are
// filled in by position: music volume, effects volume, touch mode, touch size, picture quality,
// with those left out at their defaults.
TEST(PlayerSettings, ReadsWhatIsThereAndKeepsDefaultsForTheRest) {
  struct Case {
    const char* text;
    PlayerSettings expected;
  };
  const Case cases[] = {
      {"{}", {}},
      {R"({"version": 1, "musicVolume": 0.3, "effectsVolume": 0, "touchControls": "off", "touchSize": 1.5,
           "pictureQuality": "fast"})",
       {0.3f, 0, TouchControlsMode::Off, 1.5f, PictureQuality::Fast}},
      {R"({"musicVolume": 1, "touchSize": 0.75})", {1, 1, TouchControlsMode::Automatic, 0.75f}},
      {R"({"touchControls": "on", "pictureQuality": "balanced"})",
       {1, 1, TouchControlsMode::On, 1, PictureQuality::Balanced}},
  };
  for (const Case& c : cases) {
    engine::Result<PlayerSettings> s = PlayerSettings::parse(c.text);
    // Stops the test on a failure, because the lines below read the value through *s.
    ASSERT_TRUE(s) << c.text << ": " << s.error();
    EXPECT_EQ(*s, c.expected) << c.text;
    engine::Result<PlayerSettings> again = PlayerSettings::parse(s->toJson());
    ASSERT_TRUE(again) << c.text << ": " << again.error();
    EXPECT_EQ(*again, *s) << "what is written reads back the same: " << c.text;
  }
}

TEST(PlayerSettings, RefusesAFileWithAnyBadValueWhole) {
  struct Case {
    const char* text;
    const char* error;
  };
  // One bad entry refuses the file even beside a good one, as with musicVolume 0.5 next to
  // "brightness". 1e400 is too large for a double and counts as invalid JSON, not as a size out of
  // range.
  const Case cases[] = {
      {"{\"musicVolume\": 0.5", "not valid JSON"},
      {"[0.5]", "object at the top"},
      {R"({"version": 2})", "version must be 1"},
      {R"({"musicVolume": 0.5, "brightness": 3})", "unknown setting \"brightness\""},
      {R"({"musicVolume": 1.5})", "musicVolume must be 0 to 1, not 1.5"},
      {R"({"effectsVolume": -0.1})", "effectsVolume must be 0 to 1"},
      {R"({"effectsVolume": "loud"})", "effectsVolume must be a number"},
      {R"({"touchSize": 3})", "touchSize must be 0.75 to 1.5, not 3"},
      {R"({"touchSize": 1e400})", "not valid JSON"},
      {R"({"touchControls": "sometimes"})", "touchControls must be one of automatic, on, off"},
      {R"({"touchControls": true})", "touchControls must be one of"},
      {R"({"pictureQuality": "ultra"})", "pictureQuality must be one of automatic, full, balanced, fast"},
  };
  for (const Case& c : cases) {
    auto outcome = PlayerSettings::parse(c.text);
    EXPECT_FALSE(outcome) << c.text;
    // A case that was wrongly accepted has no error to read, so the loop moves on to the next.
    if (outcome) continue;
    EXPECT_NE(outcome.error().find(c.error), std::string::npos) << c.text << ": " << outcome.error();
  }
}

TEST(PlayerSettings, ABadOrOddFileGivesTheDefaultsWithOneLineAndIsLeftAlone) {
  TempDir dir;
  const std::string file = dir.file("settings.json");
  engine::LogCapture log;
  EXPECT_EQ(engine::loadPlayerSettings(file), PlayerSettings{}) << "no file: the defaults, quietly";
  EXPECT_TRUE(log.lines.empty());

  const std::string damaged = R"({"musicVolume": 7})";
  // The temporary stream closes here, so the whole text is in the file before it is loaded.
  std::ofstream(file) << damaged;
  EXPECT_EQ(engine::loadPlayerSettings(file), PlayerSettings{});
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_NE(log.lines[0].find("rejected: musicVolume must be 0 to 1, not 7; using the defaults"), std::string::npos)
      << log.lines[0];
  std::ifstream in(file);
  // Loading must not repair or overwrite the player's file, so its text is compared with what was
  // written.
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), damaged);

  // A FIFO in its place is refused without waiting for a writer; an oversized file unread.
  const std::string fifo = dir.file("fifo.json");
  // Opening a FIFO for reading normally blocks until something opens it for writing, and nothing
  // here does; a plain open would hang the test.
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const std::string big = dir.file("big.json");
  // The 20000 spaces keep the JSON valid, so size is the only ground for refusing it.
  std::ofstream(big) << "{\"musicVolume\": 0.5" << std::string(20000, ' ') << "}";
  for (const std::string& odd : {fifo, big}) {
    // Cleared for each file, so the count of one line applies to that file alone.
    log.lines.clear();
    EXPECT_EQ(engine::loadPlayerSettings(odd), PlayerSettings{}) << odd;
    EXPECT_EQ(log.lines.size(), 1u) << odd;
  }

  PlayerSettings chosen{0.4f, 0.9f, TouchControlsMode::On, 1.25f, PictureQuality::Full};
  // Saves over the damaged file from above, so a refused file does not stop later settings from
  // being kept.
  ASSERT_TRUE(succeeded(engine::savePlayerSettings(file, chosen)));
  EXPECT_EQ(engine::loadPlayerSettings(file), chosen);
}

}  // namespace
