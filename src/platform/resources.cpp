/*
 * Keeps sprites by name and fills the store from a JSON resource list. loadFile checks the entries
 * into a temporary list and hands them to addSprite only once the whole file has passed, so a bad
 * file leaves the store as it was. An error in an entry names the file and the place in it, such
 * as /sprites/3/color.
 */
#include "platform/resources.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/reflection.h"
#include "platform/storage/json_text.h"

namespace engine {

void ResourceStore::addSprite(Sprite sprite) {
  std::string name = sprite.name;
  sprites_[name] = std::move(sprite);
}

// The pointer leads into the map and survives later additions, since map nodes do not move; adding
// a sprite of the same name changes what it points to.
const Sprite* ResourceStore::sprite(std::string_view name) const {
  auto it = sprites_.find(name);
  return it == sprites_.end() ? nullptr : &it->second;
}

// Names come out in the map's sorted order, not in file order.
std::vector<std::string> ResourceStore::spriteNames() const {
  std::vector<std::string> out;
  for (auto& [n, s] : sprites_) out.push_back(n);
  return out;
}

Status ResourceStore::loadFile(const std::string& path) {
  auto fail = [&](const std::string& why) { return Error{path + ": " + why}; };
  Result<Json> parsed = readJsonFile(path, kMaxAssetListBytes);
  if (!parsed) return fail("cannot read the resource list: " + parsed.error());
  const Json& j = *parsed;
  if (!j.is_object()) return fail("not a JSON object");
  if (!j.contains("sprites") || !j["sprites"].is_array()) return fail("/sprites: expected an array");
  std::vector<Sprite> loaded;
  for (size_t i = 0; i < j["sprites"].size(); ++i) {
    const Json& s = j["sprites"][i];
    std::string at = "/sprites/" + std::to_string(i);
    if (!s.is_object() || !s.contains("name") || !s["name"].is_string())
      return fail(at + ": expected {\"name\": string, ...}");
    // Only the name is required: a key left out keeps the Sprite's default, and unknown keys are
    // ignored.
    Sprite sprite;
    sprite.name = s["name"];
    if (s.contains("label")) {
      if (!s["label"].is_string()) return fail(at + "/label: expected a string");
      sprite.label = s["label"];
    }
    if (s.contains("file")) {
      if (!s["file"].is_string()) return fail(at + "/file: expected a string");
      sprite.file = s["file"];
    }
    if (s.contains("shape")) {
      if (!s["shape"].is_string()) return fail(at + "/shape: expected a string");
      sprite.shape = s["shape"];
      if (std::find(std::begin(kSpriteShapes), std::end(kSpriteShapes), sprite.shape) == std::end(kSpriteShapes))
        return fail(at + "/shape: \"" + sprite.shape + "\" is not one of star, lock, pad, disc");
    }
    if (s.contains("color")) {
      const Json& c = s["color"];
      if (!c.is_array() || c.size() < 3 || c.size() > 4) return fail(at + "/color: expected [r, g, b] or [r, g, b, a]");
      for (auto& x : c)
        if (!x.is_number()) return fail(at + "/color: expected numbers");
      // Without a fourth number alpha is 1, so [1, 0, 0] is stored as 1, 0, 0, 1.
      sprite.color = {c[0].get<float>(), c[1].get<float>(), c[2].get<float>(),
                      c.size() == 4 ? c[3].get<float>() : 1.0f};
    }
    loaded.push_back(std::move(sprite));
  }
  // Added in file order, so the last of two entries with one name wins.
  for (Sprite& s : loaded) addSprite(std::move(s));
  return {};
}

}  // namespace engine
