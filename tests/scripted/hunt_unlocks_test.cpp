// "Unlock next (video)" in the shipped scripted menu: only a video watched to
// the end opens the next hunt; a skipped, failed or missing video changes
// nothing and says so in one log line.
#include <gtest/gtest.h>

#include <optional>

#include "platform/ad_services/ads.h"
#include "platform/base/log.h"
#include "scripted_test_support.h"
#include "support/status_checks.h"

namespace {

const std::string kLevels = "MenuCanvas/LevelSelection/Levels/Level";

class UnlockNextVideo : public scripted_test::Flow {
 protected:
  /// The main menu starts the ad controller, which the scripted menu keeps.
  void openScriptedMenu(const engine::AdSettings& ads) {
    ASSERT_TRUE(w.services().get<engine::AdServices>().configure(ads));
    load("MainMenu");
    advance(2.1);  // the services start and a video loads
    load("ScriptedMenu");
    advance(2.1);
    ASSERT_TRUE(press("MenuCanvas/MainMenu/Play"));
  }
  bool open(int hunt) { return at(kLevels + std::to_string(hunt))->getComponent<engine::Button>()->interactable; }
};

}  // namespace

namespace {

struct Outcome {
  const char* what;
  std::optional<engine::VideoOutcome> outcome;  // none: no video is ever ready
  const char* line;
  int unlocked;
};

class UnlockNextOutcome : public UnlockNextVideo, public ::testing::WithParamInterface<Outcome> {};

}  // namespace

TEST_P(UnlockNextOutcome, OnlyAVideoWatchedToTheEndOpensTheNextHunt) {
  const Outcome& c = GetParam();
  engine::AdSettings settings = w.services().get<engine::AdServices>().settings();
  if (c.outcome)
    settings.video.outcome = *c.outcome;
  else
    settings.video.fillRate = 0;
  openScriptedMenu(settings);
  ASSERT_FALSE(open(2));
  engine::LogCapture log;
  ASSERT_TRUE(press("MenuCanvas/LevelSelection/UnlockNext"));
  advance(8);
  EXPECT_EQ(pref("TotalLevel_Unlocked", 1), c.unlocked);
  EXPECT_EQ(open(2), c.unlocked == 2) << "the level button follows at once";
  EXPECT_TRUE(log.contains(c.line));
  if (c.unlocked == 1) {
    EXPECT_EQ(log.lines.size(), 1u) << "one line says why nothing changed";
  }
  EXPECT_EQ(pref("TotalLevelsUnlocked", 0), c.unlocked == 2 ? 2 : 0) << "Hunt levels opens it too";
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, UnlockNextOutcome,
    ::testing::Values(Outcome{"finished", engine::VideoOutcome::Finished, "UnlockNextHunt: hunt 2 is open", 2},
                      Outcome{"skipped", engine::VideoOutcome::Skipped, "Ad skipped. Son, I am dissapointed in you", 1},
                      Outcome{"failed", engine::VideoOutcome::Failed, "I swear this has never happened to me before",
                              1},
                      Outcome{"notReady", std::nullopt, "Rewarded video not ready; no reward", 1}),
    [](const ::testing::TestParamInfo<Outcome>& info) { return std::string(info.param.what); });

TEST_F(UnlockNextVideo, TheButtonGoesOnceEveryHuntIsOpen) {
  EXPECT_TRUE(succeeded(w.prefs().setInt("TotalLevel_Unlocked", 4)));
  openScriptedMenu(w.services().get<engine::AdServices>().settings());
  ASSERT_TRUE(shown("MenuCanvas/LevelSelection/UnlockNext"));
  ASSERT_TRUE(press("MenuCanvas/LevelSelection/UnlockNext"));
  advance(8);
  EXPECT_TRUE(open(5));
  EXPECT_FALSE(shown("MenuCanvas/LevelSelection/UnlockNext")) << "nothing left to unlock";
}
