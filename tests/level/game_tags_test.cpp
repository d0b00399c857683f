// The game's tags: every tag a shipped scene gives an object or looks for is
// one of the named game tags (or the engine's "MainCamera"), and every named
// tag is one the scenes use, so a misspelling on either side shows.
#include "facts/game_tags.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "support/shipped_scene_files.h"

namespace {

bool isGameTag(std::string_view tag) {
  return std::find(std::begin(game::tags::kGameTags), std::end(game::tags::kGameTags), tag) !=
         std::end(game::tags::kGameTags);
}

TEST(GameTags, TheScenesAndTheNamedTagsAgree) {
  std::set<std::string> unknown, given;
  auto check = [&](const nlohmann::json& tag, const std::string& file) {
    if (!tag.is_string()) return;
    std::string name = tag.get<std::string>();
    if (name != "MainCamera" && !isGameTag(name)) unknown.insert(file + ": " + name);
  };
  forEachSceneObject([&](const nlohmann::json& j, const std::string& file) {
    // An object's own tag, a trigger's collision tag, an agent's target tag.
    for (const char* key : {"tag", "collisionTag", "targetTag"})
      if (j.contains(key)) check(j[key], file);
    if (j.contains("tag") && j["tag"].is_string()) given.insert(j["tag"].get<std::string>());
    if (j.contains("HitTags") && j["HitTags"].is_array())
      for (const auto& tag : j["HitTags"]) check(tag, file);
  });
  EXPECT_TRUE(unknown.empty()) << testing::PrintToString(unknown);
  for (std::string_view tag : game::tags::kGameTags) {
    if (tag == game::tags::Untagged) continue;  // the engine's default, set by the game only
    EXPECT_TRUE(given.count(std::string(tag))) << tag << " is given to no scene object";
  }
}

}  // namespace
