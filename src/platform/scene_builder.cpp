// Building scene objects from parsed scene files and templates.
#include <algorithm>

#include "platform/base/log.h"
#include "platform/reflection.h"
#include "platform/scene_file.h"
#include "platform/world.h"

namespace engine {
namespace {
// Templates whose copies create copies of further templates in their
// creation hooks, one inside the other; real scenes nest two or three.
constexpr size_t kMaxNestedInstantiation = 32;
}  // namespace

// Friend of GameObject and Component: sets what a file sets before hooks run.
class SceneBuilder {
 public:
  SceneBuilder(World& world, LoadContext& ctx, std::vector<GameObject*>& created)
      : world_(world), ctx_(ctx), created_(created) {}

  // Builds one object tree; an error at the first bad value.
  Status build(const Json& o, GameObject* parent, const std::string& at) {
    // The object is made before its components and children, so `created_` lists parents ahead of
    // their descendants. World::instantiate counts on this when it takes the first entry as the
    // root of the copy.
    GameObject& obj = world_.createObject(o.value("name", ""), parent);
    // Staged before any component is added: a half-filled object must not run hooks.
    // World::instantiate drops the flag once the whole tree is built.
    obj.staged_ = true;
    // Recorded before the first value that can fail, so that discardStaged also gets the object
    // the error happened in.
    created_.push_back(&obj);
    if (o.contains("tag")) obj.setTag(o["tag"]);
    if (o.contains("active")) obj.activeSelf_ = o["active"].get<bool>();
    // Indexes three numbers without checking them; checkObject in scene_file.cpp has already
    // refused any other shape.
    auto vec = [](const Json& a) { return Vec3{a[0].get<float>(), a[1].get<float>(), a[2].get<float>()}; };
    if (o.contains("position")) obj.transform().setLocalPosition(vec(o["position"]));
    if (o.contains("rotation")) obj.transform().setLocalRotation(Quat::euler(vec(o["rotation"])));
    if (o.contains("scale")) obj.transform().setLocalScale(vec(o["scale"]));
    if (o.contains("components")) {
      const Json& list = o["components"];
      for (size_t i = 0; i < list.size(); ++i)
        if (Status built = buildComponent(obj, list[i], at + "/components/" + std::to_string(i)); !built) return built;
    }
    if (o.contains("children")) {
      const Json& list = o["children"];
      // The path grows with the recursion, so an error deep in the tree reads like
      // /objects/0/children/2/components/1/type.
      for (size_t i = 0; i < list.size(); ++i)
        if (Status built = build(list[i], &obj, at + "/children/" + std::to_string(i)); !built) return built;
    }
    return {};
  }

 private:
  Status buildComponent(GameObject& obj, const Json& c, const std::string& at) {
    const TypeInfo* type = detail::findTypeInfo(c["type"].get<std::string>());
    // The scene file check only proves that the type is known. A known type without a create
    // function gets as far as this line and is refused here.
    if (!type || !type->create) return Error{at + "/type: component type cannot be created from a file"};
    Component* comp = obj.addComponent(*type);
    for (auto& [key, value] : c.items()) {
      if (key == "type") continue;
      if (key == "enabled") {
        if (!value.is_boolean()) return Error{at + "/enabled: expected true or false, got " + detail::describe(value)};
        comp->enabled_ = value.get<bool>();
        continue;
      }
      const FieldInfo* field = type->field(key);
      if (!field) return Error{at + "/" + key + ": " + type->name + " has no field \"" + key + "\""};
      // Reading a field may queue fixes for references that cannot be resolved yet. With 3 fixes
      // queued before the read and 4 after, only the one at index 3 belongs to this field and gets
      // its path.
      size_t before = ctx_.deferred.size();
      if (Status read = field->read(*comp, value, ctx_); !read) return Error{at + "/" + key + ": " + read.error()};
      // Name the field in errors of its deferred reference fixes.
      for (size_t i = before; i < ctx_.deferred.size(); ++i) {
        auto inner = std::move(ctx_.deferred[i]);
        // The path is copied into the closure, because `at` and `key` are gone by the time the fix
        // runs.
        ctx_.deferred[i] = [inner = std::move(inner), where = at + "/" + key]() -> Status {
          Status fixed = inner();
          return fixed ? fixed : Error{where + ": " + fixed.error()};
        };
      }
    }
    return {};
  }

  World& world_;
  LoadContext& ctx_;
  std::vector<GameObject*>& created_;
};

// Builds every object first and runs the deferred fixes after, so a reference may point to an
// object further down the file. On success the objects are still staged: no hook has run here.
Status World::buildObjects(const SceneFile& file, std::vector<GameObject*>& created) {
  // The caller's list may already hold objects. If it holds 5 and this file adds 3 before failing,
  // only those 3 are discarded and the list shrinks back to 5.
  const size_t before = created.size();
  LoadContext ctx{*this, file.templates, true, created, {}};
  SceneBuilder builder(*this, ctx, created);
  Status built;
  for (size_t i = 0; i < file.objects.size() && built; ++i)
    built = builder.build(file.objects[i], nullptr, "/objects/" + std::to_string(i));
  for (size_t i = 0; i < ctx.deferred.size() && built; ++i) built = ctx.deferred[i]();
  if (built) return {};
  // Nothing of a bad file stays: its staged objects go without hooks.
  std::vector<GameObject*> mine(created.begin() + long(before), created.end());
  created.resize(before);
  discardStaged(mine);
  return Error{file.path + ": " + built.error()};
}

GameObject* World::instantiate(const SceneTemplate& templ, Vec3 position, Quat rotation, GameObject* parent) {
  // The address of the template's JSON stands for the template, so two SceneTemplate values with
  // the same name and table count as the same one.
  const void* identity = &templ.object();
  // Catches loops through several templates as well: if a hook of A copies B and a hook of B
  // copies A, the list holds A and B when A comes up again, and that copy gives null.
  if (std::find(instantiating_.begin(), instantiating_.end(), identity) != instantiating_.end() ||
      instantiating_.size() >= kMaxNestedInstantiation) {
    log(templ.table()->file + ": /templates/" + templ.name() +
        (instantiating_.size() >= kMaxNestedInstantiation
             ? ": copies nest deeper than " + std::to_string(kMaxNestedInstantiation) +
                   " templates; the copy is refused"
             : ": the template copies itself while its copy is created (no end); the copy is refused"));
    return nullptr;
  }
  std::vector<GameObject*> created;
  LoadContext ctx{*this, templ.table(), false, created, {}};
  SceneBuilder builder(*this, ctx, created);
  // Built without a parent, which is linked only after success, so a failed copy leaves the
  // parent's child list untouched.
  Status built = builder.build(templ.object(), nullptr, "/templates/" + templ.name());
  for (size_t i = 0; i < ctx.deferred.size() && built; ++i) built = ctx.deferred[i]();
  if (!built) {
    log(templ.table()->file + ": " + built.error());
    discardStaged(created);
    return nullptr;
  }
  GameObject* root = created.front();
  if (parent) {
    root->transform_.parent_ = parent;
    parent->transform_.children_.push_back(root);
  }
  // Set after linking, so the caller's position and rotation replace the template's own with the
  // parent already in place. The template's scale stays.
  root->transform().setPosition(position);
  root->transform().setRotation(rotation);
  // A loop of its own: the first hook must find the whole copy out of staging, not just the
  // objects before it.
  for (GameObject* o : created) o->staged_ = false;
  instantiating_.push_back(identity);
  // Checked again at each turn, since a hook of an earlier object may destroy or deactivate a
  // later one.
  for (GameObject* o : created)
    if (!o->destroyed_ && o->activeInHierarchy()) runCreationHooks(*o);
  instantiating_.pop_back();
  return root;
}

}  // namespace engine
