#pragma once
// What `dump` prints and `assert` reads: a scene object and the reflected
// fields of its components as JSON.
//
//   {"path": "Canvas/Play", "name": "Play", "tag": "Untagged",
//    "activeSelf": true, "activeInHierarchy": true,
//    "position": [x, y, z], "rotation": [x, y, z] (world, Euler degrees),
//    "screenRect": [left, top, width, height] (interface elements only:
//                  pixels of the 1280 x 720 screen that click-at uses),
//    "components": [{"type": "Button", "enabled": true, "fields": {...}}, ...]}
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "platform/base/status.h"
#include "script.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace cli {

/// The object's own values and every component's reflected fields, keys in
/// the order above.
nlohmann::ordered_json dumpObject(const engine::GameObject& object);

/// The value at `path` in `world`, or why there is none.
engine::Result<nlohmann::json> readField(const engine::World& world, const FieldPath& path);

/// One line of JSON; bytes that are not UTF-8 print as U+FFFD.
std::string jsonLine(const nlohmann::json& value);
std::string jsonLine(const nlohmann::ordered_json& value);

}  // namespace cli
