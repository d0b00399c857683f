// Ad controller: one surviving controller starts the services once, keeps an
// interstitial loaded ahead, falls back to a video, and only logs how a video
// ended.
#include "ad_control/ad_controller.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ad_control/cached_interstitial.h"
#include "platform/ad_services/ads.h"
#include "platform/base/log.h"
#include "platform/reflection.h"
#include "platform/services/services.h"
#include "platform/world.h"
#include "support/found.h"
#include "support/status_checks.h"

using namespace engine;

namespace {

// The macro has to expand to a string literal, because it is joined to the path by literal
// concatenation.
const std::string kControllerScene = std::string(PREDATOR_ASSET_DIR "/scenes/ad_controller.json");

// Both services load after 1 second and show for 3 seconds; only the fill rates and the video's
// outcome vary between tests. The waits of 1.5 seconds below rely on that load delay.
AdSettings settings(float interstitialFill, float videoFill, VideoOutcome outcome = VideoOutcome::Finished) {
  AdSettings s;
  s.interstitial = AdBehaviour{interstitialFill, 1, 3, VideoOutcome::Finished};
  s.video = AdBehaviour{videoFill, 1, 3, outcome};
  return s;
}

class AdControllerTest : public ::testing::Test {
 protected:
  // The stderr switch is not tied to this object, so the destructor turns it back on for tests
  // that run later.
  AdControllerTest() { setLogToStderr(false); }
  ~AdControllerTest() override { setLogToStderr(true); }

  // The shipped controller scene, past its first frame.
  ADController& open(const AdSettings& s) {
    // The settings must be in place before the scene loads, because the controller starts the
    // services and asks for its first interstitial by the end of the first frame.
    EXPECT_TRUE(ads.configure(s));
    EXPECT_TRUE(succeeded(w.loadSceneFileNow(kControllerScene)));
    w.runFrame();
    return found(ADController::instance(w), "advert controller");
  }
  int count(AdKind service, std::string_view operation) { return ads.countRequests(service, operation); }
  // Subject of the first request of one operation (of this test's world, or of `from`).
  std::string subjectOf(AdKind service, std::string_view operation) { return subjectOf(ads, service, operation); }
  // Walks the record from its oldest entry, so the earliest match wins. The placeholder makes a
  // request that was never made show up clearly in a failed comparison.
  static std::string subjectOf(const AdServices& from, AdKind service, std::string_view operation) {
    for (const AdRequestRecord& r : from.requests())
      if (r.service == service && r.operation == operation) return r.subject;
    return "<none>";
  }

  LogCapture log;
  World w;
  // Initialised from `w`, so it has to stay declared after it: members are initialised in
  // declaration order.
  AdServices& ads = w.services().get<engine::AdServices>();
};

TEST_F(AdControllerTest, StartsBothServicesWithTheIdsOfTheSceneAndLoadsAnInterstitial) {
  ADController& c = open(settings(1, 1));
  // The expected ids are read from the live controller's reflected fields, so the test follows the
  // scene when its ids change.
  Json fields = c.typeInfo()->dump(c);
  EXPECT_EQ(subjectOf(AdKind::Video, "initialize"), fields["videoAdID"]);
  EXPECT_EQ(subjectOf(AdKind::Interstitial, "initialize"), fields["appId"]);
  EXPECT_EQ(subjectOf(AdKind::Interstitial, "create"), fields["interstitialUnitID"]);
  EXPECT_EQ(count(AdKind::Interstitial, "load"), 1);
  // Without this check the comparisons above would also pass if an id were empty on both sides.
  for (const char* id : {"videoAdID", "appId", "interstitialUnitID"}) EXPECT_NE(fields[id], "") << id;
}

TEST_F(AdControllerTest, ShowsTheLoadedInterstitialThenLoadsTheNextAndFallsBackToAVideoMeanwhile) {
  ADController& c = open(settings(1, 1));
  w.runFor(1.5);  // the interstitial and the default video are loaded
  c.ShowInterstitial();
  EXPECT_EQ(count(AdKind::Interstitial, "show"), 1);
  // The count includes the create made at startup, so the show adds just one.
  EXPECT_EQ(count(AdKind::Interstitial, "create"), 2) << "the next one is created at the show";
  EXPECT_EQ(count(AdKind::Interstitial, "load"), 2) << "and starts loading at once";

  // Starts the counts from zero for the second call. No frame runs in between, so the replacement,
  // which needs 1 second, cannot be loaded yet.
  ads.clearRequests();
  c.ShowInterstitial();  // before the next one has loaded
  EXPECT_EQ(count(AdKind::Interstitial, "show"), 0);
  EXPECT_EQ(count(AdKind::Video, "isReady"), 1) << "a video is asked for instead";
}

TEST_F(AdControllerTest, WithNothingLoadedNothingIsShownOrChanged) {
  ADController& c = open(settings(0, 0));
  w.runFor(1.5);
  // Drops the startup requests; otherwise the create count below would be 1 even when
  // ShowInterstitial asks for nothing.
  ads.clearRequests();
  c.ShowInterstitial();
  EXPECT_EQ(count(AdKind::Interstitial, "show"), 0);
  EXPECT_EQ(count(AdKind::Video, "show"), 0);
  EXPECT_EQ(count(AdKind::Interstitial, "create"), 0) << "no new load until one is shown";
  EXPECT_FALSE(ads.showing());
}

TEST_F(AdControllerTest, AVideoUsesTheDefaultPlacementAndOnlyLogsItsOutcome) {
  struct Case {
    VideoOutcome outcome;
    const char* line;
  };
  const Case cases[] = {{VideoOutcome::Failed, "I swear this has never happened to me before"},
                        {VideoOutcome::Skipped, "Ad skipped. Son, I am dissapointed in you"},
                        {VideoOutcome::Finished, "Ad Finished. Rewarding player..."}};
  for (const Case& c : cases) {
    SCOPED_TRACE(toString(c.outcome));
    // Each outcome gets its own world and services, so the show count of 1 holds on every pass.
    // The local `ads` hides the fixture's member, which is why subjectOf has an overload that
    // takes the services.
    World world;
    AdServices& ads = world.services().get<engine::AdServices>();
    ASSERT_TRUE(ads.configure(settings(0, 1, c.outcome)));
    ASSERT_TRUE(world.loadSceneFileNow(kControllerScene));
    world.runFrame();
    world.runFor(1.5);
    // Clears what startup logged, so the counts below concern the video alone.
    log.clear();
    ADController::instance(world)->ShowVideoAd();
    EXPECT_EQ(ads.countRequests(AdKind::Video, "show"), 1);
    EXPECT_EQ(subjectOf(ads, AdKind::Video, "show"), kDefaultVideoPlacement);
    // Runs past the 3 second show time, so the outcome has been delivered and logged.
    world.runFor(4);
    // All three lines are counted on each pass, so an outcome that also logs another one's line
    // fails: for Skipped the expected counts are 0, 1 and 0.
    for (const Case& other : cases) EXPECT_EQ(log.count(other.line), other.line == c.line ? 1 : 0) << other.line;
  }
}

TEST_F(AdControllerTest, AVideoThatIsNotReadyIsSkippedSilently) {
  ADController& c = open(settings(1, 0));
  w.runFor(1.5);
  ads.clearRequests();
  log.clear();
  c.ShowVideoAd();
  // Gives a delayed show or log line the time to turn up before both are checked.
  w.runFor(1);
  EXPECT_EQ(count(AdKind::Video, "show"), 0);
  EXPECT_TRUE(log.lines.empty());
}

TEST_F(AdControllerTest, ALaterCopyRemovesItselfWithoutStartingTheServicesAgain) {
  ADController& first = open(settings(1, 1));
  ASSERT_TRUE(w.loadSceneFileNow(kControllerScene));  // a later scene that holds a controller too
  // The frames let the copy's removal take effect before the controllers are counted.
  w.runFrames(3);
  EXPECT_EQ(w.findObjectsOfType<ADController>().size(), 1u);
  EXPECT_EQ(ADController::instance(w), &first);
  EXPECT_EQ(count(AdKind::Video, "initialize"), 1);
  EXPECT_EQ(count(AdKind::Interstitial, "initialize"), 1);
}

TEST_F(AdControllerTest, WorldsOnSharedServicesEachKeepTheirOwnController) {
  ADController& first = open(settings(1, 1));
  World second(w.sharedServices());  // a relaunch built while the first world still stands
  EXPECT_EQ(ADController::instance(second), nullptr) << "the first world's controller is not the second's";

  ASSERT_TRUE(succeeded(second.loadSceneFileNow(kControllerScene)));
  second.runFrames(3);
  // Stops the test here if the second world's controller was removed, before the lookup below is
  // used.
  ASSERT_EQ(second.findObjectsOfType<ADController>().size(), 1u) << "not removed as a later copy of the first";
  ADController* theirs = ADController::instance(second);
  ASSERT_NE(theirs, nullptr);
  EXPECT_EQ(&theirs->world(), &second);
  EXPECT_EQ(ADController::instance(w), &first);
}

TEST_F(AdControllerTest, WithoutAnyControllerARequestIsSkippedAndSaysSo) {
  // The lookup itself writes the line checked next; no scene was loaded and no advert call is
  // made.
  EXPECT_EQ(ADController::instance(w), nullptr);
  EXPECT_TRUE(log.contains("ADController: no ad controller in any scene; the advert is skipped"));
}

TEST_F(AdControllerTest, AControllerNotYetRegisteredIsFoundAndKept) {
  // A controller created inactive registers itself only when it wakes; a
  // lookup before that finds none, one after finds it.
  GameObject& o = w.createObject("Ads");
  o.setActive(false);
  o.addComponent<ADController>();
  EXPECT_EQ(ADController::instance(w), nullptr);
  o.setActive(true);
  ADController* c = ADController::instance(w);
  ASSERT_NE(c, nullptr);
  EXPECT_TRUE(c->gameObject().survivesLoads());
}

TEST_F(AdControllerTest, TheNetworksMainMenuInterstitialIsShownThenCachedAgain) {
  AdSettings s;
  s.network = AdBehaviour{1, 1, 3, VideoOutcome::Finished};
  ASSERT_TRUE(ads.configure(s));
  showCachedMainMenuInterstitial(w);  // nothing cached yet: only the cache starts
  w.runFor(1.5);
  EXPECT_TRUE(ads.network().hasInterstitial(kMainMenuPlacement));
  ads.clearRequests();
  showCachedMainMenuInterstitial(w);
  std::vector<std::string> calls;
  for (const AdRequestRecord& r : ads.requests())
    if (r.service == AdKind::NetworkInterstitial) calls.push_back(r.operation + " " + r.result);
  // The second call uses up the interstitial that the first one cached and at once asks for
  // another. That request is still pending, because no frame has run since.
  EXPECT_THAT(calls, ::testing::ElementsAre("show shown", "cache pending"));
  // The log is never cleared here, and the first call writes the line as well although it had
  // nothing to show, hence 2.
  EXPECT_EQ(log.count("Interstitial network: show and cache \"Main Menu\""), 2);
}

}  // namespace
