/*
 * Turns scene objects into JSON, either whole for a dump or as one value for a field path. Both
 * routes start from objectValues for the object's own data and from each component's reflected
 * type for the rest, and both pass their result through tidyFloats before returning it. The dump
 * uses insertion-ordered JSON to keep its keys in a fixed order, while field lookup uses the
 * sorted kind.
 */
#include "object_dump.h"

#include "platform/compat/charconv.h"
#include <cstdlib>

#include "platform/components/ui.h"
#include "platform/interface/ui_layout.h"
#include "platform/reflection.h"
#include "platform/world.h"

namespace cli {
namespace {

using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;

// Reflected floats arrive as doubles (0.1f reads 0.10000000149011612); show
// each as the shortest decimal that gives the same float back.
template <class J>
void tidyFloats(J& j) {
  if (j.is_number_float()) {
    double d = j.template get<double>();
    float f = float(d);
    if (f == 0) {
      j = 0.0;  // no "-0.0" from rotations
      return;
    }
    // A double that is no exact float, such as 0.1 itself, is left alone, so tidying a second time
    // changes nothing.
    if (double(f) != d) return;
    char text[32];
    // One byte is held back for the terminator that strtod needs. For example 0.2f arrives as
    // 0.20000000298023224, is written as "0.2" and is read back as 0.2.
    auto [end, ec] = std::to_chars(text, text + sizeof text - 1, f);
    if (ec != std::errc()) return;
    *end = '\0';
    j = std::strtod(text, nullptr);
    return;
  }
  if (j.is_structured())
    for (J& child : j) tidyFloats(child);
}

Json vec3(engine::Vec3 v) { return Json::array({v.x, v.y, v.z}); }

// Values are left untidied here; both callers run tidyFloats later.
OrderedJson objectValues(const engine::GameObject& o) {
  OrderedJson values = {{"path", o.path()},
                        {"name", o.name()},
                        {"tag", o.tag()},
                        {"activeSelf", o.activeSelf()},
                        {"activeInHierarchy", o.activeInHierarchy()},
                        {"position", vec3(o.transform().position())},
                        {"rotation", vec3(o.transform().eulerAngles())}};
  // Where an interface element sits on the screen `click-at` uses.
  if (o.getComponent<engine::RectTransform>() && engine::canvasOf(o)) {
    // The layout is computed for the script screen rather than a real window, so the centre of
    // this rectangle can be used directly as a click-at position.
    engine::UiScaler screen = engine::UiScaler::forWindow(float(kScreenWidth), float(kScreenHeight));
    engine::UiRect r = screen.toPixels(engine::layoutRect(o, screen.canvasSize));
    values["screenRect"] = Json::array({r.x, r.y, r.w, r.h});
  }
  return values;
}

std::string names(const Json& object) {
  std::string out;
  for (auto& [key, value] : object.items()) out += (out.empty() ? "" : ", ") + key;
  return out.empty() ? "none" : out;
}

}  // namespace

OrderedJson dumpObject(const engine::GameObject& o) {
  OrderedJson out = objectValues(o);
  OrderedJson components = OrderedJson::array();
  for (const auto& c : o.components()) {
    const engine::TypeInfo* type = c->typeInfo();
    components.push_back({{"type", std::string(c->typeName())},
                          {"enabled", c->enabled()},
                          {"fields", OrderedJson(type ? type->dump(*c) : Json::object())}});
  }
  out["components"] = std::move(components);
  tidyFloats(out);
  return out;
}

// "GameObject" is accepted as a component name and selects the object's own values, such as
// activeSelf or position.
engine::Result<Json> readField(const engine::World& world, const FieldPath& path) {
  const engine::GameObject* o = world.findByPath(path.object);
  if (!o) return engine::Error{"no object at \"" + path.object + "\""};
  Json fields;
  if (path.component == "GameObject") {
    fields = Json(objectValues(*o));
  } else {
    const engine::Component* c = o->getComponent(path.component);
    if (!c) return engine::Error{"\"" + path.object + "\" has no " + path.component};
    fields = c->typeInfo() ? c->typeInfo()->dump(*c) : Json::object();
    // Every component answers to "enabled", but a reflected field of that name takes precedence.
    if (!fields.contains("enabled")) fields["enabled"] = c->enabled();
  }
  if (!fields.contains(path.field))
    return engine::Error{path.component + " has no field \"" + path.field + "\" (fields: " + names(fields) + ")"};
  Json value = fields[path.field];
  // Each index goes one array deeper: [1][0] on [[1,2],[3,4]] gives [3,4], then 3. The cast to
  // size_t makes a negative index huge, so it fails the range test too.
  for (int index : path.indices) {
    if (!value.is_array() || size_t(index) >= value.size())
      return engine::Error{path.field + ": no element [" + std::to_string(index) + "] in " + jsonLine(value)};
    // The element is taken out first because it lives inside `value`, which the next line
    // overwrites.
    Json element = value[size_t(index)];
    value = std::move(element);
  }
  tidyFloats(value);
  return value;
}

// The replace handler matters: by default dump throws on bytes that are not UTF-8.
std::string jsonLine(const Json& value) { return value.dump(-1, ' ', false, Json::error_handler_t::replace); }

std::string jsonLine(const OrderedJson& value) {
  return value.dump(-1, ' ', false, OrderedJson::error_handler_t::replace);
}

}  // namespace cli
