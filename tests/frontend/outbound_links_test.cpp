// The menu's links come from the shared link settings of the assets in use.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "frontend/outbound_links.h"
#include "platform/base/log.h"
#include "platform/services/app_services.h"
#include "platform/services/services.h"
#include "platform/world.h"
#include "support/temp_dir.h"

TEST(OutboundLinks, ShippedSettingsGiveThreeDistinctOpenableLinks) {
  engine::World w;
  OutboundLinks links = outboundLinks(w);
  for (const std::string& url : {links.storePage, links.developerPage, links.privacyPage})
    EXPECT_TRUE(engine::isOpenableLink(url)) << url;
  EXPECT_NE(links.storePage.find(engine::appIdentifier()), std::string::npos) << "the store page is this game's";
  EXPECT_NE(links.storePage, links.developerPage);
}

TEST(OutboundLinks, SettingsFollowTheAssetsInUseAndABadFileGivesNoLinks) {
  // An asset directory of its own with broken link settings, the one in use.
  TempDir assets;
  std::filesystem::create_directories(assets.path() / "settings");
  std::ofstream(assets.path() / "settings" / "store_links.json") << R"({ "storeHost": "ftp://nowhere" )";

  engine::World w;
  w.services().app().setAssetDir(assets.path());
  engine::LogCapture log;
  OutboundLinks links = outboundLinks(w);
  EXPECT_TRUE(links.storePage.empty() && links.developerPage.empty() && links.privacyPage.empty());
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_NE(log.lines[0].find("store_links.json"), std::string::npos) << log.lines[0];

  // The link service refuses the empty link instead of opening anything.
  EXPECT_FALSE(w.services().app().openLink(links.storePage));
}
