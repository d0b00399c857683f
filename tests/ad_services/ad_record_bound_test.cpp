// The request record of the advert services stays bounded over a long
// session, and a result that arrives late lands on its own request even once
// older requests were dropped or the record was cleared.
#include <gtest/gtest.h>

#include "platform/ad_services/ads.h"
#include "platform/services/services.h"
#include "platform/world.h"

using namespace engine;

namespace {

class AdRecordBound : public ::testing::Test {
 protected:
  void SetUp() override {
    AdBehaviour b{1, 1, 0.5f, VideoOutcome::Finished};
    ASSERT_TRUE(ads.configure(AdSettings{b, b, b}));
    ads.interstitials().initialize("app-1");
    ad = ads.interstitials().create("unit-1");
  }
  void askIfLoaded(int times) {
    for (int i = 0; i < times; ++i) ad->isLoaded();
  }
  int withResult(std::string_view result) {
    int n = 0;
    for (const AdRequestRecord& r : ads.requests()) n += r.result == result;
    return n;
  }

  World world;
  AdServices& ads = world.services().get<engine::AdServices>();
  std::shared_ptr<InterstitialAd> ad;
};

TEST_F(AdRecordBound, ALongSessionKeepsOnlyTheLatestRequestsAndLateResultsFindTheirOwn) {
  askIfLoaded(3000);
  ad->load(AdRequest::defaults());
  askIfLoaded(20000);
  EXPECT_LE(ads.requests().size(), 1024u) << "the record grows with every request";
  EXPECT_GE(ads.requests().size(), 500u);

  world.runFor(1.1);
  EXPECT_EQ(ads.requests().back().operation, "isLoaded");
  EXPECT_EQ(withResult("filled") + withResult("pending"), 0) << "the dropped load's result went elsewhere";
  EXPECT_EQ(withResult("loaded") + withResult("not loaded"), int(ads.requests().size()));

  auto other = ads.interstitials().create("unit-2");
  other->load(AdRequest::defaults());
  askIfLoaded(400);  // numbered after thousands of dropped requests, and kept
  world.runFor(1.1);
  EXPECT_EQ(withResult("filled"), 1);
}

TEST_F(AdRecordBound, AResultPendingWhenTheRecordIsClearedGoesNowhere) {
  ad->load(AdRequest::defaults());
  ads.clearRequests();
  askIfLoaded(5);
  world.runFor(1.1);
  EXPECT_EQ(withResult("filled"), 0);
  EXPECT_EQ(withResult("not loaded"), 5);
}

}  // namespace
