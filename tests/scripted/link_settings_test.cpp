// The menu's link settings: the three links built from them, and bad files refused with a reason.
#include <gtest/gtest.h>

#include <fstream>

#include "scripted/link_settings.h"
#include "support/temp_dir.h"

TEST(LinkSettings, BuildTheStorePagesAndKeepThePolicyAsWritten) {
  std::string error;
  auto s = parseLinkSettings(
      R"({"storeHost": "https://store.example.com/", "developerName": "Dev & Co/7", "privacyPolicy": "https://p.example/x?y=1"})",
      error);
  ASSERT_TRUE(s) << error;
  EXPECT_EQ(rateUsLink(*s, "com.predator.game"), "https://store.example.com/store/apps/details?id=com.predator.game");
  EXPECT_EQ(moreAppsLink(*s), "https://store.example.com/store/apps/developer?id=Dev%20%26%20Co%2F7");
  EXPECT_EQ(s->privacyPolicy, "https://p.example/x?y=1");
  EXPECT_EQ(percentEncode("a-Z_0.~ é"), "a-Z_0.~%20%C3%A9");
}

TEST(LinkSettings, BadSettingsAreRefusedWithTheReason) {
  const std::string good = R"("developerName": "D", "privacyPolicy": "https://p.example")";
  struct Case {
    std::string json;
    std::string error;
  } cases[] = {
      {"not json", "expected a JSON object with storeHost, developerName and privacyPolicy"},
      {"[1, 2]", "expected a JSON object with storeHost, developerName and privacyPolicy"},
      {"{" + good + "}", "/storeHost: expected a non-empty string"},
      {R"({"storeHost": 7, )" + good + "}", "/storeHost: expected a non-empty string"},
      {R"({"storeHost": "", )" + good + "}", "/storeHost: expected a non-empty string"},
      {R"({"storeHost": "ftp://x", )" + good + "}",
       "/storeHost: expected an http(s) address such as https://play.google.com"},
      {R"({"storeHost": "https://s", "developerName": "D", "privacyPolicy": "https://p.example/a b"})",
       "/privacyPolicy: expected an http(s) address without spaces"},
      {R"({"storeHost": "https://s", "colour": "red", )" + good + "}", "/colour: unknown key"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(parseLinkSettings(c.json, error)) << c.json;
    EXPECT_EQ(error, c.error) << c.json;
  }
}

TEST(LinkSettings, FileErrorsNameTheFile) {
  TempDir dir;
  std::string error;
  EXPECT_FALSE(readLinkSettings(dir.file("missing.json"), error));
  EXPECT_EQ(error, dir.file("missing.json") + ": cannot open the link settings");
  std::ofstream(dir.file("bad.json")) << "{\"storeHost\": 1}";
  EXPECT_FALSE(readLinkSettings(dir.file("bad.json"), error));
  EXPECT_EQ(error, dir.file("bad.json") + ": /storeHost: expected a non-empty string");
}

TEST(LinkSettings, TheShippedFileIsValid) {
  std::string error;
  auto s = readLinkSettings(std::string(PREDATOR_ASSET_DIR "/settings/store_links.json"), error);
  ASSERT_TRUE(s) << error;
  EXPECT_EQ(s->storeHost, "https://play.google.com");
}
