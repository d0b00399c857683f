// Advert settings from files and single assignments: good values are taken,
// bad ones are refused with a message naming the key, and nothing changes.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/ad_services/ad_settings.h"
#include "platform/ad_services/ads.h"
#include "platform/base/log.h"
#include "support/status_checks.h"
#include "support/temp_dir.h"

using namespace engine;

namespace {

TEST(AdSettings, FileOverridesOnlyTheKeysItNames) {
  // The second argument is the base that the text is laid over, so keys the text leaves out keep
  // the value they have there.
  auto s = parseAdSettings(R"({"video": {"fillRate": 0.25, "outcome": "skipped"},
                              "network": {"loadDelaySeconds": 0}})",
                           AdSettings{});
  ASSERT_TRUE(succeeded(s));
  EXPECT_EQ(s->video.fillRate, 0.25f);
  EXPECT_EQ(s->video.outcome, VideoOutcome::Skipped);
  // Naming a service does not reset it: its unnamed keys keep their base values too.
  EXPECT_EQ(s->video.loadDelaySeconds, AdBehaviour{}.loadDelaySeconds);
  EXPECT_EQ(s->network.loadDelaySeconds, 0);
  EXPECT_EQ(s->interstitial.fillRate, 1);
}

TEST(AdSettings, BadFilesAreRefusedWithTheReason) {
  struct Case {
    const char* text;
    const char* mentions;
  };
  // The cases work inwards, from text that cannot be parsed, through a wrong top-level type and
  // unknown services or keys, to values of the wrong type, out of range or not an outcome name.
  for (Case c :
       {Case{"{ not json", "not valid JSON"}, Case{"[1, 2]", "expected an object"},
        Case{R"({"banner": {}})", "\"banner\" is not a service"}, Case{R"({"video": 3})", "video must be an object"},
        Case{R"({"video": {"fill": 1}})", "video.fill is not a setting"},
        Case{R"({"video": {"fillRate": "half"}})", "video.fillRate must be a number"},
        Case{R"({"video": {"fillRate": 2}})", "video.fillRate = 2 is out of range"},
        Case{R"({"interstitial": {"loadDelaySeconds": -1}})", "interstitial.loadDelaySeconds = -1 is out of range"},
        Case{R"({"video": {"outcome": "watched"}})", "video.outcome must be"}}) {
    auto outcome = parseAdSettings(c.text, AdSettings{});
    EXPECT_FALSE(outcome) << c.text;
    const std::string& error = outcome.error();
    EXPECT_NE(error.find(c.mentions), std::string::npos) << c.text << " -> " << error;
  }
}

TEST(AdSettings, SingleAssignmentsFromTheCommandLine) {
  AdSettings s;
  std::string error;
  // The assignments build up in one object, so each accepted one must leave the earlier ones as
  // they were.
  ASSERT_TRUE(succeeded(applyAdSetting(s, "video.fillRate=0")));
  ASSERT_TRUE(succeeded(applyAdSetting(s, "interstitial.loadDelaySeconds=2.5")));
  ASSERT_TRUE(succeeded(applyAdSetting(s, "video.outcome=failed")));
  EXPECT_EQ(s.video.fillRate, 0);
  EXPECT_EQ(s.interstitial.loadDelaySeconds, 2.5f);
  EXPECT_EQ(s.video.outcome, VideoOutcome::Failed);

  for (const char* bad : {"video.fillRate", "fillRate=1", "video.fillRate=abc", "video.fillRate=1.5",
                          "video.showSeconds=-1", "audio.fillRate=1", "video.speed=1", "video.fillRate="}) {
    // video.fillRate is 0 at this point, so a value stored before it was refused, such as 1.5,
    // would show up as a change.
    AdSettings before = s;
    auto outcome = applyAdSetting(s, bad);
    EXPECT_FALSE(outcome) << bad;
    error = outcome.error();
    EXPECT_FALSE(error.empty()) << bad;
    EXPECT_EQ(s.video.fillRate, before.video.fillRate) << bad;
    EXPECT_EQ(s.video.showSeconds, before.video.showSeconds) << bad;
  }
}

TEST(AdSettings, DataDirFileConfiguresTheServicesAndABadOneIsLogged) {
  // Built without a world, since reading settings needs no frames.
  AdServices ads;
  TempDir dir;
  EXPECT_TRUE(ads.configureFromDataDir(dir.path())) << "no file: defaults stay";

  // The temporary stream closes at the end of the statement, so the text is written out before the
  // file is read.
  std::ofstream(dir.file("ads.json")) << R"({"video": {"fillRate": 0.5}})";
  EXPECT_TRUE(ads.configureFromDataDir(dir.path()));
  EXPECT_EQ(ads.settings().video.fillRate, 0.5f);

  // Opening the file again truncates it, so the bad setting replaces the good one.
  std::ofstream(dir.file("ads.json")) << R"({"video": {"fillRate": -3}})";
  // Capturing starts only now, so the single line expected below belongs to the bad file.
  LogCapture cap;
  EXPECT_FALSE(ads.configureFromDataDir(dir.path()));
  // Still the value from the earlier good file, so a refused file does not fall back to the
  // defaults.
  EXPECT_EQ(ads.settings().video.fillRate, 0.5f);
  ASSERT_EQ(cap.lines.size(), 1u);
  EXPECT_NE(cap.lines[0].find("ads.json"), std::string::npos) << cap.lines[0];
  EXPECT_NE(cap.lines[0].find("out of range"), std::string::npos) << cap.lines[0];
}

}  // namespace
