/*
 * Reads scene files and checks their shape before any object is made. readSceneFile loads the
 * bytes and hands them to parseSceneFile, which parses the JSON and sends each object and template
 * through checkObject. What passes is moved into a SceneFile, with the templates in a shared table
 * of their own. Component fields are not checked here, because they need the component's type and
 * are read when the object is built. The first error ends the parse and carries the file path and
 * the JSON path.
 */
#include "platform/scene_file.h"

#include "platform/reflection.h"
#include "platform/storage/atomic_file.h"
#include "platform/storage/json_text.h"
#include "platform/world.h"

namespace engine {
namespace {

// 64 MiB, or 67,108,864 bytes: the limit handed to readFileBytes.
constexpr size_t kMaxSceneFileBytes = 64u << 20;

// Checks the object tree's shape; field values are checked when built.
Status checkObject(const Json& o, const std::string& at) {
  if (!o.is_object()) return Error{at + ": expected an object, got " + detail::describe(o)};
  for (auto& [key, value] : o.items()) {
    if (key == "name" || key == "tag") {
      if (!value.is_string()) return Error{at + "/" + key + ": expected a string, got " + detail::describe(value)};
    } else if (key == "active") {
      if (!value.is_boolean()) return Error{at + "/active: expected true or false, got " + detail::describe(value)};
    } else if (key == "position" || key == "rotation" || key == "scale") {
      // The array and size tests come first, so the three index reads stay in range: [0, 90, 0]
      // passes, [0, 90] fails before its third element is touched.
      if (!value.is_array() || value.size() != 3 || !value[0].is_number() || !value[1].is_number() ||
          !value[2].is_number())
        return Error{at + "/" + key + ": expected [x, y, z], got " + detail::describe(value)};
    } else if (key == "components") {
      if (!value.is_array()) return Error{at + "/components: expected an array, got " + detail::describe(value)};
      for (size_t i = 0; i < value.size(); ++i) {
        const Json& c = value[i];
        std::string cat = at + "/components/" + std::to_string(i);
        // The order matters: indexing a const JSON object by a key it lacks is undefined, so
        // contains must come before the lookup.
        if (!c.is_object() || !c.contains("type") || !c["type"].is_string())
          return Error{cat + ": expected {\"type\": string, ...}"};
        if (!detail::findTypeInfo(c["type"].get<std::string>()))
          return Error{cat + "/type: " + TypeRegistry::instance().unknownTypeMessage(c["type"].get<std::string>())};
      }
    } else if (key == "children") {
      if (!value.is_array()) return Error{at + "/children: expected an array, got " + detail::describe(value)};
      for (size_t i = 0; i < value.size(); ++i)
        if (Status child = checkObject(value[i], at + "/children/" + std::to_string(i)); !child) return child;
    } else {
      return Error{at + "/" + key +
                   ": unknown key (expected name, tag, active, position, rotation, scale, components, children)"};
    }
  }
  // The only required key. An empty string still counts as a name here.
  if (!o.contains("name")) return Error{at + ": missing \"name\""};
  return {};
}

}  // namespace

Result<std::shared_ptr<SceneFile>> parseSceneFile(const std::string& text, const std::string& path) {
  auto fail = [&](const std::string& why) { return Error{path + ": " + why}; };
  Result<Json> parsed = parseJsonText(text);  // syntax, numbers out of range, nesting
  if (!parsed) return fail(parsed.error());
  Json& root = *parsed;  // its parts are moved into the scene file
  if (!root.is_object()) return fail("/: expected an object with \"objects\" and \"templates\"");
  for (auto& [key, value] : root.items())
    if (key != "objects" && key != "templates") return fail("/" + key + ": unknown key (expected objects, templates)");
  // Both top-level keys may be absent: {} parses to a scene with no objects and an empty template
  // table.
  auto file = std::make_shared<SceneFile>();
  file->path = path;
  auto templates = std::make_shared<TemplateTable>();
  // The table keeps its own copy of the path, since a SceneTemplate can hold it after the
  // SceneFile is gone and World::instantiate names the file in its messages.
  templates->file = path;
  if (root.contains("objects")) {
    Json& objects = root["objects"];
    if (!objects.is_array()) return fail("/objects: expected an array, got " + detail::describe(objects));
    // All objects are checked before the move below, because checkObject reads them in place.
    for (size_t i = 0; i < objects.size(); ++i)
      if (Status shape = checkObject(objects[i], "/objects/" + std::to_string(i)); !shape) return fail(shape.error());
    file->objects = std::move(objects);  // a copy would cost as much again as the parse
  }
  if (root.contains("templates")) {
    Json& t = root["templates"];
    if (!t.is_object()) return fail("/templates: expected an object of name: object, got " + detail::describe(t));
    for (auto& [name, object] : t.items()) {
      // Templates are checked at load even if nothing ever copies them, so a malformed one rejects
      // the whole file.
      if (Status shape = checkObject(object, "/templates/" + name); !shape) return fail(shape.error());
      templates->objects.emplace(name, std::move(object));
    }
  }
  // From here on the table is shared as const, so its entries keep the addresses
  // World::instantiate compares.
  file->templates = std::move(templates);
  return file;
}

Result<std::shared_ptr<SceneFile>> readSceneFile(const std::string& path) {
  // A regular file only, opened without blocking: a FIFO in its place must not stall the load.
  Result<std::vector<uint8_t>> bytes = readFileBytes(path, kMaxSceneFileBytes);
  if (!bytes) return Error{path + ": cannot read the scene file (" + bytes.error() + ")"};
  return parseSceneFile(std::string(bytes->begin(), bytes->end()), path);
}

}  // namespace engine
