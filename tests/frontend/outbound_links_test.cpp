// The link settings file: the shipped one is valid, bad ones are named and refused.
#include <gtest/gtest.h>

#include <fstream>

#include "frontend/outbound_links.h"
#include "platform/log.h"
#include "support/temp_dir.h"

TEST(OutboundLinks, ShippedSettingsGiveThreeOpenableLinks) {
  std::string error;
  auto links = readOutboundLinks(std::string(PREDATOR_ASSET_DIR) + "/" + kOutboundLinksFileName, error);
  ASSERT_TRUE(links) << error;
  EXPECT_NE(links->storePage, links->developerPage);
  EXPECT_FALSE(links->privacyPage.empty());
}

TEST(OutboundLinks, BadFilesAreRefusedWithTheReason) {
  struct Case {
    const char* text;
    const char* reason;
  };
  const Case cases[] = {
      {"{ \"storePage\": ", "expected a JSON object"},
      {"[]", "expected a JSON object"},
      {R"({"storePage": "https://a.test", "developerPage": "https://b.test"})", "\"privacyPage\" is missing"},
      {R"({"storePage": "https://a.test", "developerPage": "https://b.test", "privacyPage": "https://c.test", "x": 1})",
       "unknown key \"x\""},
      {R"({"storePage": "file:///etc/passwd", "developerPage": "https://b.test", "privacyPage": "https://c.test"})",
       "\"storePage\" must be an http(s) or mailto link"},
      {R"({"storePage": "https://a.test; rm -rf ~", "developerPage": "https://b.test", "privacyPage": "https://c.test"})",
       "\"storePage\" must be an http(s) or mailto link"},
      {R"({"storePage": 3, "developerPage": "https://b.test", "privacyPage": "https://c.test"})",
       "\"storePage\" must be an http(s) or mailto link"},
  };
  TempDir dir;
  for (const Case& c : cases) {
    std::ofstream(dir.file("links.json")) << c.text;
    std::string error;
    EXPECT_FALSE(readOutboundLinks(dir.file("links.json"), error)) << c.text;
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    EXPECT_NE(error.find("links.json"), std::string::npos) << "names the file: " << error;
  }
}

TEST(OutboundLinks, AMissingFileIsLoggedAndLeavesNoLinks) {
  TempDir dir;
  engine::LogCapture log;
  loadOutboundLinks(dir.file("links.json"));
  EXPECT_TRUE(outboundLinks().storePage.empty());
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_NE(log.lines[0].find("cannot be read"), std::string::npos);
}
