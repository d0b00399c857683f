// Rewarded videos credit only a video watched to the end.
#include <gtest/gtest.h>

#include "ad_control/ad_controller.h"
#include "frontend/rewarded_video.h"
#include "platform/ad_services/ads.h"
#include "platform/services/services.h"
#include "platform/world.h"

using namespace engine;

namespace {

// Counters rather than flags, so an outcome reported twice shows up as 2.
struct Tally {
  int finished = 0, notFinished = 0;
};

// The control asks through the scene's ad controller, as the store does.
RewardedVideo* makeControl(World& w, Tally& tally) {
  w.createObject("ADController").addComponent<ADController>();
  auto* v = w.createObject("Watch").addComponent<RewardedVideo>();
  // Both listeners hold the tally by reference, so it must still exist whenever Show is called or
  // a frame runs.
  v->onFinished.addListener([&tally] { ++tally.finished; });
  v->onNotFinished.addListener([&tally] { ++tally.notFinished; });
  return v;
}

// Starts the video service as the ad controller does and lets a video load.
void startVideos(World& w, VideoOutcome outcome) {
  // Changes a few fields of the current settings and keeps the rest. They are configured before
  // the service is initialized.
  AdSettings s = w.services().get<engine::AdServices>().settings();
  s.video.outcome = outcome;
  s.video.loadDelaySeconds = 0.5f;
  s.video.showSeconds = 2;
  // A failed ASSERT in a helper returns from the helper only; the calling test would carry on.
  ASSERT_TRUE(w.services().get<engine::AdServices>().configure(s));
  w.services().get<engine::AdServices>().videos().initialize("test-game", false);
  // One second outlasts the load delay of 0.5, so a video is ready when the test calls Show.
  w.runFor(1.0);
}

}  // namespace

TEST(RewardedVideo, OnlyAVideoWatchedToTheEndCountsAsWatched) {
  struct Case {
    VideoOutcome outcome;
    int finished, notFinished;
  };
  for (Case c :
       {Case{VideoOutcome::Finished, 1, 0}, Case{VideoOutcome::Skipped, 0, 1}, Case{VideoOutcome::Failed, 0, 1}}) {
    // A new world and tally for each outcome, so the counts start from zero.
    World w;
    Tally tally;
    RewardedVideo* video = makeControl(w, tally);
    startVideos(w, c.outcome);
    video->Show();
    EXPECT_EQ(tally.finished + tally.notFinished, 0) << "the outcome comes later, from a frame";
    video->Show();  // pressed again while it runs
    // Three seconds go past the two the video is shown for.
    w.runFor(3.0);
    EXPECT_EQ(tally.finished, c.finished) << toString(c.outcome);
    EXPECT_EQ(tally.notFinished, c.notFinished) << toString(c.outcome);
    EXPECT_EQ(w.services().get<engine::AdServices>().countRequests(AdKind::Video, "show"), 1) << "one video per press";
    EXPECT_FALSE(video->waiting());
  }
}

TEST(RewardedVideo, AVideoThatIsNotReadyCountsAsNotWatchedAtOnce) {
  World w;
  Tally tally;
  RewardedVideo* video = makeControl(w, tally);  // the service was never started
  video->Show();
  // Checked with no frame run: the answer comes from inside Show itself.
  EXPECT_EQ(tally.notFinished, 1);
  EXPECT_EQ(tally.finished, 0);
  EXPECT_EQ(w.services().get<engine::AdServices>().countRequests(AdKind::Video, "show"), 0);
}

TEST(RewardedVideo, LeavingBeforeTheVideoEndsCreditsNothing) {
  World w;
  Tally tally;
  RewardedVideo* video = makeControl(w, tally);
  startVideos(w, VideoOutcome::Finished);
  video->Show();
  // Removes the control while its video is still running. The three seconds after it pass the
  // video's end, and neither listener may be called. The video pointer is not used from here on.
  w.destroyImmediate(video->gameObject());
  w.runFor(3.0);
  EXPECT_EQ(tally.finished + tally.notFinished, 0);
}
