#pragma once
// Scene files: JSON documents of scene objects and template objects.
//
//   { "objects":   [ OBJECT, ... ],
//     "templates": { "Name": OBJECT, ... } }
//   OBJECT = { "name": "Player", "tag": "Player", "active": true,
//              "position": [x,y,z], "rotation": [x,y,z] (Euler degrees), "scale": [x,y,z],
//              "components": [ { "type": "Rigidbody", "enabled": true, "<field>": value, ... } ],
//              "children": [ OBJECT, ... ] }
// Placement is local to the parent. References to objects are paths of names
// from the root ("Canvas/WinPause"); a template field names a template of the
// same file. A file with any error is rejected whole, with the file, the JSON
// path and what was expected in the message.
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/base/status.h"

namespace engine {

using Json = nlohmann::json;

/// The template objects of one scene file, kept alive by every reference.
struct TemplateTable {
  std::string file;
  std::map<std::string, Json, std::less<>> objects;
};

/// One template object, ready to be copied into a world.
class SceneTemplate {
 public:
  SceneTemplate(std::string name, std::shared_ptr<const TemplateTable> table)
      : name_(std::move(name)), table_(std::move(table)) {}
  const std::string& name() const { return name_; }
  const Json& object() const { return table_->objects.find(name_)->second; }
  const std::shared_ptr<const TemplateTable>& table() const { return table_; }

 private:
  std::string name_;
  std::shared_ptr<const TemplateTable> table_;
};

/// A parsed scene file; building its objects is World's job.
struct SceneFile {
  std::string path;
  Json objects = Json::array();
  std::shared_ptr<const TemplateTable> templates;
};

/// Parses a scene file's text. Structure errors give an error naming the
/// file and the JSON path.
Result<std::shared_ptr<SceneFile>> parseSceneFile(const std::string& text, const std::string& path);
/// Reads and parses a scene file from disk.
Result<std::shared_ptr<SceneFile>> readSceneFile(const std::string& path);

}  // namespace engine
