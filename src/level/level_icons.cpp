/*
 * Makes one level icon from the template: reads the placement out of the template's scene data,
 * creates the copy there, then attaches, scales and names it.
 */
#include "level/level_icons.h"

#include <string>

#include "platform/log.h"
#include "platform/scene_file.h"
#include "platform/world.h"

namespace {

// The placement the template object carries in its scene file.
engine::Vec3 vec3At(const engine::Json& object, const char* key, engine::Vec3 fallback) {
  auto it = object.find(key);
  // It is all three numbers or none: [1, "a", 3] gives the fallback, not a half-read vector.
  if (it == object.end() || !it->is_array() || it->size() != 3) return fallback;
  for (const auto& v : *it)
    if (!v.is_number()) return fallback;
  return {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>()};
}

}  // namespace

engine::GameObject* placeLevelIcon(engine::World& world, const engine::TemplateRef& iconTemplate,
                                   engine::GameObject* parent, float scale, int number) {
  if (!iconTemplate) {
    engine::log("level list: no icon template to copy for level " + std::to_string(number));
    return nullptr;
  }
  const engine::Json& object = iconTemplate.get()->object();
  engine::Vec3 position = vec3At(object, "position", {});
  engine::Quat rotation = engine::Quat::euler(vec3At(object, "rotation", {}));
  engine::GameObject* icon = world.instantiate(*iconTemplate.get(), position, rotation);
  if (!icon) return nullptr;  // the template's own fault is already logged
  icon->transform().setParent(parent, /*keepWorld=*/true);
  // This is a local scale, so the parent's own scale multiplies it: 0.7 under a parent scaled by 2
  // shows at 1.4. It is set after attaching so that the value holds relative to the new parent.
  icon->transform().setLocalScale({scale, scale, scale});
  icon->setName(std::to_string(number));
  return icon;
}
