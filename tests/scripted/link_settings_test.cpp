// The menu's link settings: the three links built from them, and bad files refused with a reason.
#include <gtest/gtest.h>

#include <fstream>

#include "scripted/link_settings.h"
#include "support/temp_dir.h"

// Feeds settings as JSON text or as a file and checks either the links built from them or the
// exact error text. A good parse yields settings that rateUsLink and moreAppsLink turn into
// addresses: the host's closing slash is not doubled, and the developer name is percent-encoded by
// its UTF-8 bytes, so "é" becomes %C3%A9. Errors from a file put its path in front of the parser's
// own message.
TEST(LinkSettings, BuildTheStorePagesAndKeepThePolicyAsWritten) {
  auto s = parseLinkSettings(
      R"({"storeHost": "https://store.example.com/", "developerName": "Dev & Co/7", "privacyPolicy": "https://p.example/x?y=1"})");
  ASSERT_TRUE(s) << s.error();
  EXPECT_EQ(rateUsLink(*s, "com.predator.game"), "https://store.example.com/store/apps/details?id=com.predator.game");
  EXPECT_EQ(moreAppsLink(*s), "https://store.example.com/store/apps/developer?id=Dev%20%26%20Co%2F7");
  EXPECT_EQ(s->privacyPolicy, "https://p.example/x?y=1");
  EXPECT_EQ(percentEncode("a-Z_0.~ é"), "a-Z_0.~%20%C3%A9");
}

TEST(LinkSettings, BadSettingsAreRefusedWithTheReason) {
  // Holds the two other required keys with valid values, so a case built on it can fail only for
  // its storeHost or its extra key.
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
  // Messages are compared whole, key path included, so rewording one in the parser means changing
  // this table too.
  for (const Case& c : cases) {
    auto outcome = parseLinkSettings(c.json);
    EXPECT_FALSE(outcome) << c.json;
    EXPECT_EQ(outcome.error(), c.error) << c.json;
  }
}

TEST(LinkSettings, FileErrorsNameTheFile) {
  TempDir dir;
  // An error's message is never empty here, so a success fails these too.
  EXPECT_EQ(readLinkSettings(dir.file("missing.json")).error(),
            dir.file("missing.json") + ": cannot open the link settings");
  // The temporary stream dies at the end of the statement, which flushes and closes the file
  // before the next line reads it.
  std::ofstream(dir.file("bad.json")) << "{\"storeHost\": 1}";
  EXPECT_EQ(readLinkSettings(dir.file("bad.json")).error(),
            dir.file("bad.json") + ": /storeHost: expected a non-empty string");
}

TEST(LinkSettings, TheShippedFileIsValid) {
  auto s = readLinkSettings(std::string(PREDATOR_ASSET_DIR "/settings/store_links.json"));
  ASSERT_TRUE(s) << s.error();
  EXPECT_EQ(s->storeHost, "https://play.google.com");
}
