// The simulated advert services do what their settings say, answer in world
// frames only, and record every request.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <thread>

#include "platform/ad_services/ad_overlay.h"
#include "platform/ad_services/ads.h"
#include "platform/base/log.h"
#include "platform/services/services.h"
#include "platform/world.h"

using namespace engine;

namespace {

// Gives all three services the same behaviour, so a test can use whichever it needs with one set
// of timings.
AdSettings settingsWith(float fill, float delay, float show, VideoOutcome outcome = VideoOutcome::Finished) {
  AdBehaviour b{fill, delay, show, outcome};
  return AdSettings{b, b, b};
}

// The most recent request of one operation.
const AdRequestRecord& last(const AdServices& ads, std::string_view operation) {
  // A match is returned as a reference into the record, so read it before making further requests,
  // which may move or drop entries.
  const auto& r = ads.requests();
  for (auto it = r.rbegin(); it != r.rend(); ++it)
    if (it->operation == operation) return *it;
  // Static, because a reference to an ordinary local would dangle after the return.
  static AdRequestRecord none;
  return none;
}

// Frames of `seconds` real time: an ad on screen holds game time, so
// World::runFor would wait for it to close first.
void runReal(World& w, double seconds) { w.runFrames(int(std::lround(seconds * 60))); }

class AdServicesTest : public ::testing::Test {
 protected:
  // A failed ASSERT returns only from this helper, so the calling test carries on after it with
  // the earlier settings.
  void configure(const AdSettings& s) { ASSERT_TRUE(ads.configure(s)); }
  World world;  // the first service call attaches the advert clock to it
  // Needs `world` to be constructed first, so the order of these two members matters.
  AdServices& ads = world.services().get<engine::AdServices>();
};

TEST_F(AdServicesTest, InterstitialLoadsAfterTheDelayAndShowsForTheShowTime) {
  configure(settingsWith(1, 2, 3));
  ads.interstitials().initialize("app-1");
  auto ad = ads.interstitials().create("unit-1");
  ad->load(AdRequest::defaults());
  // 1.9 seconds stops just short of the 2 second delay and the next 0.2 goes just past it. The
  // pair brackets the moment of loading without depending on the exact frame.
  world.runFor(1.9);
  EXPECT_FALSE(ad->isLoaded());
  world.runFor(0.2);
  ASSERT_TRUE(ad->isLoaded());

  ad->show();
  EXPECT_TRUE(ads.showing());
  EXPECT_FALSE(ad->isLoaded()) << "a shown interstitial is used up";
  // 2.9 seconds are 174 frames, inside the 3 second show time of 180; the following 12 frames
  // reach 186 and close the ad.
  runReal(world, 2.9);
  EXPECT_TRUE(ads.showing());
  runReal(world, 0.2);
  EXPECT_FALSE(ads.showing());

  const auto& r = ads.requests();
  // Ends the test before the fixed indices below could read beyond the record.
  ASSERT_GE(r.size(), 3u);
  EXPECT_EQ(r[0].operation, "initialize");
  EXPECT_EQ(r[0].subject, "app-1");
  EXPECT_EQ(r[1].operation, "create");
  EXPECT_EQ(r[1].subject, "unit-1");
  EXPECT_EQ(r[2].operation, "load");
  // The result is written back into the entry of the load request itself, although it became known
  // only 2 seconds after the request was made.
  EXPECT_EQ(r[2].result, "filled");
  EXPECT_EQ(ads.countRequests(AdKind::Interstitial, "show", "unit-1"), 1);
}

TEST_F(AdServicesTest, FillRateDecidesHowManyLoadsGetAnAd) {
  struct Case {
    float fill;
    int filledOutOfTen;
  };
  // The expected counts are exact, so filling has to be repeatable: a rate of 0.3 must give 3 ads
  // in ten loads, not roughly 3. The services are created anew for each rate, so no earlier load
  // influences the sequence.
  for (Case c : {Case{0, 0}, Case{0.3f, 3}, Case{0.5f, 5}, Case{1, 10}}) {
    World w;
    AdServices& ads = w.services().get<engine::AdServices>();
    ASSERT_TRUE(ads.configure(settingsWith(c.fill, 0.5f, 0)));
    ads.interstitials().initialize("app");
    int filled = 0;
    for (int i = 0; i < 10; ++i) {
      auto ad = ads.interstitials().create("unit");
      ad->load(AdRequest::defaults());
      // Longer than the 0.5 second delay, so each load is settled before it is counted and before
      // the next begins.
      w.runFor(1);
      filled += ad->isLoaded();
    }
    EXPECT_EQ(filled, c.filledOutOfTen) << "fill rate " << c.fill;
  }
}

TEST_F(AdServicesTest, NoFillNeverLoadsAndShowDoesNothing) {
  configure(settingsWith(0, 0.1f, 1));
  ads.interstitials().initialize("app");
  auto ad = ads.interstitials().create("unit");
  ad->load(AdRequest::defaults());
  world.runFor(60);
  EXPECT_FALSE(ad->isLoaded());
  ad->show();
  EXPECT_FALSE(ads.showing());
  // Entries 0 and 1 are the initialize and create calls, so 2 is the load. The last entry is the
  // show just attempted.
  EXPECT_EQ(ads.requests()[2].result, "no fill");
  EXPECT_EQ(ads.requests().back().result, "not loaded");
}

TEST_F(AdServicesTest, LoadBeforeInitializeFails) {
  auto ad = ads.interstitials().create("unit");
  ad->load(AdRequest::defaults());
  world.runFor(5);
  EXPECT_FALSE(ad->isLoaded());
  // With no initialize call the record starts at create, which puts the load at index 1.
  EXPECT_EQ(ads.requests()[1].result, "not initialized");
}

TEST_F(AdServicesTest, VideoOutcomeArrivesInAWorldFrameAfterTheShowTime) {
  for (VideoOutcome outcome : {VideoOutcome::Failed, VideoOutcome::Skipped, VideoOutcome::Finished}) {
    World w;
    AdServices& ads = w.services().get<engine::AdServices>();
    ASSERT_TRUE(ads.configure(settingsWith(1, 0.5f, 2, outcome)));
    ads.videos().initialize("game-1", false);
    // Just past the 0.5 second load delay that starts with initialize.
    w.runFor(0.6);
    ASSERT_TRUE(ads.videos().isReady());

    std::vector<VideoOutcome> got;
    std::thread::id callbackThread;
    ads.videos().show(std::nullopt, ShowOptions{[&](VideoOutcome o) {
                        got.push_back(o);
                        callbackThread = std::this_thread::get_id();
                      }});
    EXPECT_TRUE(got.empty()) << "never from inside show()";
    // One frame is enough to deliver a failure, since a failed video does not wait for the 2
    // second show time; the other outcomes must still be outstanding.
    w.runFrame();
    if (outcome == VideoOutcome::Failed) {
      EXPECT_EQ(got, std::vector<VideoOutcome>{VideoOutcome::Failed}) << "a failed video ends at once";
    } else {
      EXPECT_TRUE(got.empty());
      EXPECT_TRUE(ads.showing());
      // 126 frames, a little more than the 120 of the show time.
      runReal(w, 2.1);
      EXPECT_EQ(got, std::vector<VideoOutcome>{outcome});
      EXPECT_FALSE(ads.showing());
    }
    EXPECT_EQ(callbackThread, std::this_thread::get_id());
    EXPECT_EQ(last(ads, "show").result, toString(outcome));
    // For a skipped or finished video this also fixes when the next load starts. Had it started
    // with the show, its 0.5 second delay would be over after 2.1 seconds and the result would no
    // longer be pending, so it starts when the video ends.
    EXPECT_EQ(last(ads, "load").result, "pending") << "the placement fetches its next video";
  }
}

TEST_F(AdServicesTest, AbsentPlacementMeansTheDefaultOne) {
  configure(settingsWith(1, 0.5f, 1));
  EXPECT_FALSE(ads.videos().isReady()) << "not initialized";
  ads.videos().initialize("game", true);
  world.runFor(0.6);
  EXPECT_TRUE(ads.videos().isReady());
  EXPECT_TRUE(ads.videos().isReady(kDefaultVideoPlacement));
  EXPECT_FALSE(ads.videos().isReady("rewardedVideo")) << "another placement loads on first ask";
  // The refused question above started this placement's load, so waiting out the 0.5 second delay
  // is all it takes.
  world.runFor(0.6);
  EXPECT_TRUE(ads.videos().isReady("rewardedVideo"));
  // Counts the question before initialize, the one without a placement and the one that names the
  // default. The two about the other placement are left out.
  EXPECT_EQ(ads.countRequests(AdKind::Video, "isReady", kDefaultVideoPlacement), 3);
  EXPECT_EQ(last(ads, "initialize").result, "ok (test mode)");
}

TEST_F(AdServicesTest, VideoNotReadyOrAlreadyShowingFailsInTheNextFrame) {
  configure(settingsWith(1, 1, 5));
  ads.videos().initialize("game", false);
  std::vector<VideoOutcome> got;
  auto record = ShowOptions{[&](VideoOutcome o) { got.push_back(o); }};
  // No frame has run since initialize, so the 1 second load cannot be complete.
  ads.videos().show(std::nullopt, record);  // still loading
  EXPECT_TRUE(got.empty());
  world.runFrame();
  EXPECT_EQ(got, std::vector<VideoOutcome>{VideoOutcome::Failed});

  world.runFor(1.1);
  ads.videos().show(std::nullopt, record);
  ads.videos().show("other", record);
  world.runFrame();
  // One entry was already there from the first attempt, and the refused show adds the second. The
  // video on screen lasts 5 seconds and has not answered yet.
  EXPECT_EQ(got.size(), 2u) << "only the second show fails; the first is on screen";
  EXPECT_EQ(last(ads, "show").result, "failed");
}

TEST_F(AdServicesTest, AdsRunOnRealTimeWhileTheGameIsPaused) {
  configure(settingsWith(1, 1, 1));
  world.setTimeScale(0.0003f);
  ads.videos().initialize("game", false);
  // At this scale 61 frames advance game time by only about 0.0003 seconds, so a load timed by
  // game time would be far from its 1 second delay.
  world.runFrames(61);  // just over one real second
  EXPECT_TRUE(ads.videos().isReady());
}

TEST_F(AdServicesTest, TheClockRunsInTheWorldTheServicesBelongTo) {
  configure(settingsWith(1, 1, 1));
  World newer;  // a world of its own, made after: it neither drives nor is held by these ads
  ads.videos().initialize("game", false);
  // 70 frames are about 1.17 seconds, longer than the load delay, so the video would be ready if
  // this world's frames drove the clock.
  newer.runFrames(70);
  EXPECT_FALSE(ads.videos().isReady());
  EXPECT_FALSE(newer.services().get<engine::AdServices>().showing());
  world.runFrames(61);
  ASSERT_TRUE(ads.videos().isReady());
  ads.videos().show(std::nullopt, {});
  // Both worlds run a frame with the ad on screen, so the difference in timeHeld comes from which
  // world owns the services.
  newer.runFrame();
  world.runFrame();
  EXPECT_FALSE(newer.timeHeld());
  EXPECT_TRUE(world.timeHeld());
}

TEST_F(AdServicesTest, EveryFullScreenAdStandsGameTimeStillUntilItCloses) {
  configure(settingsWith(1, 0.5f, 2));
  ads.interstitials().initialize("app");
  ads.videos().initialize("game", false);
  // Declared outside the table so that the ad object is not released when the lambda that shows it
  // returns.
  std::shared_ptr<InterstitialAd> interstitial;
  // Each entry loads one ad and leaves it on screen. The waits count real frames because the
  // second pass runs at scale 0.0003, where 0.6 seconds of game time would take 2000 real seconds.
  // The network entry needs no initialize call, as that service starts itself.
  const std::pair<const char*, std::function<void()>> shows[] = {
      {"interstitial",
       [&] {
         interstitial = ads.interstitials().create("unit");
         interstitial->load(AdRequest::defaults());
         runReal(world, 0.6);
         interstitial->show();
       }},
      {"video",
       [&] {
         runReal(world, 0.6);
         ads.videos().show(std::nullopt, {});
       }},
      {"network",
       [&] {
         ads.network().cacheInterstitial(kMainMenuPlacement);
         runReal(world, 0.6);
         ads.network().showInterstitial(kMainMenuPlacement);
       }},
  };
  for (float scale : {1.0f, 0.0003f}) {  // a running and a paused game
    for (const auto& [kind, show] : shows) {
      SCOPED_TRACE(std::string(kind) + " at time scale " + std::to_string(scale));
      world.setTimeScale(scale);
      show();
      ASSERT_TRUE(ads.showing());
      // Lets one frame pass with the ad up before game time is sampled; from that sample on it
      // must not change at all.
      world.runFrame();
      const double gameTime = world.time().time;
      // With the frame above this makes 115 frames, still inside the 2 second show time of 120.
      // The 12 frames that follow go past it.
      runReal(world, 1.9);
      EXPECT_TRUE(world.timeHeld());
      EXPECT_EQ(world.time().time, gameTime) << "nothing moves under the ad";
      runReal(world, 0.2);
      ASSERT_FALSE(ads.showing());
      world.runFrame();
      EXPECT_FALSE(world.timeHeld());
      EXPECT_FLOAT_EQ(world.timeScale(), scale) << "on as it was";
      // Compared with greater-than only, since a frame at the small scale moves game time by a
      // tiny amount.
      EXPECT_GT(world.time().time, gameTime);
    }
  }
}

TEST_F(AdServicesTest, NetworkCachesAndShowsNamedPlacements) {
  configure(settingsWith(1, 0.5f, 1));
  // Refused, but recorded all the same: it is the first of the two shows counted at the end.
  ads.network().showInterstitial(kMainMenuPlacement);
  EXPECT_FALSE(ads.showing()) << "nothing cached yet";
  ads.network().cacheInterstitial(kMainMenuPlacement);
  world.runFor(0.6);
  EXPECT_TRUE(ads.network().hasInterstitial(kMainMenuPlacement));
  EXPECT_FALSE(ads.network().hasInterstitial("Level End"));
  ads.network().showInterstitial(kMainMenuPlacement);
  EXPECT_TRUE(ads.showing());
  EXPECT_FALSE(ads.network().hasInterstitial(kMainMenuPlacement));

  EXPECT_EQ(ads.countRequests(AdKind::NetworkInterstitial, "initialize"), 1) << "starts itself once";
  EXPECT_EQ(ads.countRequests(AdKind::NetworkInterstitial, "cache", kMainMenuPlacement), 1);
  EXPECT_EQ(ads.countRequests(AdKind::NetworkInterstitial, "show", kMainMenuPlacement), 2);
}

// A presenter that answers from another thread, as a platform overlay might.
class ThreadedPresenter : public AdPresenter {
 public:
  // join() makes the answer arrive from another thread and before present() returns, so the
  // service receives it while show() is still running.
  void present(const AdPresentation& ad, AdPresentationDone done) override {
    shown = ad;
    std::thread([done] { done(VideoOutcome::Skipped); }).join();
  }
  AdPresentation shown;
};

TEST_F(AdServicesTest, PresenterAnswersReachTheGameOnTheMainThreadInAFrame) {
  // With a load delay of 0 a single frame makes the video ready. The 30 second show time is never
  // waited for, because the presenter answers by itself.
  configure(settingsWith(1, 0, 30, VideoOutcome::Finished));
  auto presenter = std::make_unique<ThreadedPresenter>();
  // Ownership moves to the services in the next statement; this pointer is valid only while they
  // keep the presenter.
  ThreadedPresenter* p = presenter.get();
  ads.setPresenter(std::move(presenter));
  ads.videos().initialize("game", false);
  world.runFrame();
  std::vector<VideoOutcome> got;
  std::thread::id where;
  ads.videos().show(std::nullopt, ShowOptions{[&](VideoOutcome o) {
                      got.push_back(o);
                      where = std::this_thread::get_id();
                    }});
  EXPECT_EQ(p->shown.kind, AdKind::Video);
  EXPECT_EQ(p->shown.seconds, 30);
  EXPECT_TRUE(got.empty()) << "the answer waits for a frame";
  world.runFrame();
  // The presenter's answer wins over the configured outcome, which is Finished.
  EXPECT_EQ(got, std::vector<VideoOutcome>{VideoOutcome::Skipped}) << "the player skipped before the end";
  EXPECT_EQ(where, std::this_thread::get_id());
}

TEST_F(AdServicesTest, OutOfRangeSettingsAreRejectedAndChangeNothing) {
  configure(settingsWith(0.5f, 1, 2));
  struct Case {
    AdSettings settings;
    const char* mentions;
  };
  // Each set has exactly one value out of range, so the message can be checked for the key it must
  // name.
  AdSettings negativeDelay = settingsWith(1, 1, 1);
  negativeDelay.video.loadDelaySeconds = -1;
  AdSettings fillAbove = settingsWith(1, 1, 1);
  fillAbove.network.fillRate = 1.5f;
  AdSettings fillBelow = settingsWith(1, 1, 1);
  fillBelow.interstitial.fillRate = -0.1f;
  AdSettings negativeShow = settingsWith(1, 1, 1);
  negativeShow.video.showSeconds = -2;
  for (const Case& c : {Case{negativeDelay, "video.loadDelaySeconds"}, Case{fillAbove, "network.fillRate"},
                        Case{fillBelow, "interstitial.fillRate"}, Case{negativeShow, "video.showSeconds"}}) {
    LogCapture cap;
    auto outcome = ads.configure(c.settings);
    EXPECT_FALSE(outcome);
    const std::string& error = outcome.error();
    EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
    EXPECT_NE(error.find("out of range"), std::string::npos) << error;
    EXPECT_TRUE(cap.contains(error));
    // Every refused set carries a video fill rate of 1, so finding 0.5 here shows that not even
    // its valid values were taken over.
    EXPECT_EQ(ads.settings().video.fillRate, 0.5f) << "previous settings kept";
  }
}

}  // namespace

namespace {

// The windowed client's overlay: the player closes, skips or watches.
TEST_F(AdServicesTest, OverlayEndsAsThePlayerDecides) {
  struct Case {
    const char* what;
    float watchSeconds;  // then the player presses close
    VideoOutcome expected;
  };
  // Skipping is allowed from 5 seconds on in a 10 second video. At 6 close() ends it as skipped,
  // at 10 it has already run out, and at 1 close() is refused and 10 more seconds carry it to the
  // end.
  for (Case c : {Case{"skips after the skip delay", 6, VideoOutcome::Skipped},
                 Case{"watches to the end (runs out by itself)", 10, VideoOutcome::Finished},
                 Case{"tries to skip too early, then leaves it", 1, VideoOutcome::Finished}}) {
    World w;
    AdServices& ads = w.services().get<engine::AdServices>();
    ASSERT_TRUE(ads.configure(settingsWith(1, 0, 10, VideoOutcome::Finished)));
    auto overlay = std::make_unique<AdOverlay>();
    AdOverlay* o = overlay.get();
    o->skipAfterSeconds = 5;
    ads.setPresenter(std::move(overlay));
    ads.videos().initialize("game", false);
    w.runFrame();
    std::vector<VideoOutcome> got;
    ads.videos().show(std::nullopt, ShowOptions{[&](VideoOutcome r) { got.push_back(r); }});
    // The overlay holds the ad as soon as show() returns, without a frame in between.
    ASSERT_NE(o->current(), nullptr) << c.what;
    // The overlay's watching time is advanced by hand here; the world runs no frames meanwhile.
    o->update(c.watchSeconds);
    bool closed = o->close();
    if (c.watchSeconds < 5) {
      EXPECT_FALSE(closed) << c.what;
      o->update(10);
    }
    EXPECT_EQ(o->current(), nullptr) << c.what;
    // The overlay has let go of the ad already, but the game hears of the outcome only in a world
    // frame.
    w.runFrame();
    EXPECT_EQ(got, std::vector<VideoOutcome>{c.expected}) << c.what;
    EXPECT_FALSE(ads.showing());
  }
}

TEST_F(AdServicesTest, OverlayInterstitialClosesAtOnce) {
  configure(settingsWith(1, 0, 10));
  auto overlay = std::make_unique<AdOverlay>();
  AdOverlay* o = overlay.get();
  ads.setPresenter(std::move(overlay));
  ads.interstitials().initialize("app");
  auto ad = ads.interstitials().create("unit");
  ad->load(AdRequest::defaults());
  world.runFrame();
  ad->show();
  ASSERT_NE(o->current(), nullptr);
  EXPECT_EQ(o->current()->kind, AdKind::Interstitial);
  // No update() has run, so nothing of the 10 seconds was watched; an interstitial closes anyway,
  // unlike a video before its skip delay.
  EXPECT_TRUE(o->close());
  world.runFrame();
  EXPECT_FALSE(ads.showing());
  // Closing an interstitial early is recorded as finished, not as skipped.
  EXPECT_EQ(last(ads, "show").result, "finished");
}

}  // namespace
