/*
 * Drives a scene from creation to teardown: it makes objects, calls component hooks, steps each
 * frame through its phases and swaps scenes. Hooks may switch off or destroy things while lists
 * are being walked, so removals leave null entries in objects_ and the hook lists, and destroyed
 * objects wait in graveyard_. Delayed destroys and scene requests queue up until endOfFrame(),
 * which applies them and has compact() close the gaps and free the dead. Activity changes pass
 * through refreshLive(), which keeps the hook lists in step.
 */
#include "platform/world.h"

#include <algorithm>

#include "platform/audio.h"
#include "platform/base/log.h"
#include "platform/input.h"
#include "platform/reflection.h"
#include "platform/resources.h"
#include "platform/scene_file.h"
#include "platform/services/services.h"
#include "platform/storage/json_text.h"
#include "platform/storage/preferences.h"
#include "platform/world_internal.h"

namespace engine {
namespace {

// Objects of a subtree, parents before children, in child order; optionally
// not descending into children whose own active flag is off.
void collectSubtree(GameObject& o, std::vector<GameObject*>& out, bool onlyActiveSelf = false) {
  // The starting object goes in whatever its own flag says; the filter applies to children only.
  // An object that was just switched off must still have its change handled.
  out.push_back(&o);
  for (GameObject* c : o.transform().children())
    if (!onlyActiveSelf || c->activeSelf()) collectSubtree(*c, out, onlyActiveSelf);
}

}  // namespace

int BuildList::indexOf(std::string_view name) const {
  for (size_t i = 0; i < scenes.size(); ++i)
    if (scenes[i].name == name) return int(i);
  return -1;
}

// Without services given, the world makes its own set, so later code uses services_ without a null
// check.
World::World(std::shared_ptr<Services> services)
    : services_(services ? std::move(services) : std::make_shared<Services>()),
      input_(std::make_unique<TouchInput>()),
      audio_(std::make_unique<AudioSystem>()),
      resources_(std::make_unique<ResourceStore>()) {
  services_->worldCreated(*this);
}

World::~World() {
  // Tear down without running game hooks: components may reach services that
  // are going away.
  services_->worldDestroyed(*this);
  // Physics and systems go while the objects they may refer to still exist.
  physics_.reset();
  systems_.clear();
  for (GameObject* o : objects_)
    if (o) graveyard_.emplace_back(o);
  objects_.clear();
  updateList_.clear();
  fixedList_.clear();
  graveyard_.clear();
}

PreferenceStore& World::prefs() { return services_->prefs(); }

// ---- objects ----------------------------------------------------------------

GameObject& World::createObject(std::string name, GameObject* parent) {
  auto* o = new GameObject(*this, std::move(name));
  // The object's position in objects_, so destroyNow() can clear its entry without a search.
  // reindexObjects() renews it whenever entries shift.
  o->worldIndex_ = objects_.size();
  objects_.push_back(o);
  if (parent) {
    // Linked directly, not through setParent(), which by default would convert the local placement
    // to keep the world one.
    o->transform_.parent_ = parent;
    parent->transform_.children_.push_back(o);
  }
  return *o;
}

void World::componentAttached(Component& c) {
  GameObject& o = c.gameObject();
  // A component on a staged or inactive object waits; runCreationHooks() calls its awake() once
  // the object becomes active or its scene has loaded.
  if (o.staged_ || !o.activeInHierarchy()) return;
  c.awoken_ = true;
  c.awake();
  refreshLive(c);
}

void World::componentEnabledChanged(Component& c) {
  if (c.gameObject().staged_ || !c.awoken_) return;
  refreshLive(c);
}

// Works out from four conditions whether the component should be running, and acts only when the
// answer changes. Repeated calls are therefore harmless, and each onEnable() is paired with at
// most one onDisable().
void World::refreshLive(Component& c) {
  bool live = !c.destroyed_ && c.enabled_ && c.awoken_ && c.gameObject().activeInHierarchy();
  if (live == c.live_) return;
  // Set before the hooks run, so a nested call sees the new state. If onEnable() disables its own
  // component, the nested call runs onDisable() and the outer one stops at the check below.
  c.live_ = live;
  if (live) {
    c.onEnable();
    if (!c.live_) return;  // onEnable switched it off again
    // A component that has had its start() goes straight back to the hook lists; others wait in
    // pendingStart_ and join after start().
    if (c.started_) {
      addToHookLists(c);
    } else if (!c.queuedForStart_) {
      c.queuedForStart_ = true;
      pendingStart_.push_back(&c);
    }
  } else {
    removeFromHookLists(c);
    c.onDisable();
  }
}

void World::addToHookLists(Component& c) {
  // A negative index means not listed. The check matters because onEnable() can switch the
  // component off and on again, so a nested refreshLive() may have listed it already.
  if ((c.hooks_ & kHookUpdate) && c.updateIndex_ < 0) {
    c.updateIndex_ = int(updateList_.size());
    updateList_.push_back(&c);
  }
  if ((c.hooks_ & kHookFixedUpdate) && c.fixedIndex_ < 0) {
    c.fixedIndex_ = int(fixedList_.size());
    fixedList_.push_back(&c);
  }
}

void World::removeFromHookLists(Component& c) {
  // Leave a hole: the lists may be mid-iteration. compact() closes holes.
  if (c.updateIndex_ >= 0) {
    updateList_[c.updateIndex_] = nullptr;
    c.updateIndex_ = -1;
    listsDirty_ = true;
  }
  if (c.fixedIndex_ >= 0) {
    fixedList_[c.fixedIndex_] = nullptr;
    c.fixedIndex_ = -1;
    listsDirty_ = true;
  }
}

// The caller passes the state from before its change. Staged objects stay silent, since
// performLoad() runs their hooks once the whole scene is built.
void World::objectActiveChanged(GameObject& o, bool wasActiveInHierarchy) {
  if (o.staged_) return;
  bool now = o.activeInHierarchy();
  if (now != wasActiveInHierarchy) hierarchyChanged(o, now);
}

void World::hierarchyChanged(GameObject& root, bool nowActive) {
  // Only the root and the descendants whose own flags are on change state.
  std::vector<GameObject*> subtree;
  // Gathered before any hook runs, so hooks that re-parent objects cannot disturb the walk.
  collectSubtree(root, subtree, /*onlyActiveSelf=*/true);
  for (GameObject* o : subtree) {
    if (o->destroyed_) continue;
    if (nowActive) {
      runCreationHooks(*o);
    } else {
      for (auto& c : o->components_) {
        refreshLive(*c);
        // Losing the active state also cancels the component's sequences; disabling just the
        // component, through componentEnabledChanged(), does not.
        sequencer_.cancelAll(*c);
      }
    }
  }
}

void World::runCreationHooks(GameObject& o) {
  // Index loop: hooks may add components to this object.
  for (size_t i = 0; i < o.components_.size(); ++i) {
    // Asked again on each turn, because the hook of an earlier component may have switched the
    // object off.
    if (!o.activeInHierarchy()) return;
    Component& c = *o.components_[i];
    if (c.destroyed_) continue;
    if (!c.awoken_) {
      c.awoken_ = true;
      c.awake();
    }
    refreshLive(c);
  }
}

// The delay counts game time and a negative one counts as 0. Asked at time 10 with a delay of 2,
// the object goes at the end of the first frame whose time reaches 12, which takes 4 real seconds
// at time scale 0.5.
void World::destroy(GameObject& object, float delaySeconds) {
  if (object.destroyed_) return;
  pendingDestroy_.push_back({object.ref(), {}, time_.time + std::max(0.0f, delaySeconds)});
}

void World::destroy(Component& component) {
  if (component.destroyed_) return;
  pendingDestroy_.push_back({{}, component.ref(), time_.time});
}

// Hooks run before this returns, but the memory stays until compact(), so a caller inside one of
// the object's own hooks can still return through it.
void World::destroyImmediate(GameObject& object) { destroyNow(object); }

void World::destroyNow(GameObject& root) {
  if (root.destroyed_) return;
  std::vector<GameObject*> subtree;
  collectSubtree(root, subtree);
  // Disable hooks first for the whole subtree, then destroy hooks.
  for (GameObject* o : subtree)
    for (auto& c : o->components_) {
      // Marked first, so that refreshLive() finds the component not live, takes it off the hook
      // lists and calls onDisable() if it was running.
      c->destroyed_ = true;
      refreshLive(*c);
      sequencer_.cancelAll(*c);
    }
  for (GameObject* o : subtree)
    for (auto& c : o->components_)
      if (c->awoken_) c->onDestroy();
  if (physics_)
    for (GameObject* o : subtree) physics_->objectDestroyed(*o);
  for (size_t i = 0; i < systems_.size(); ++i)
    for (GameObject* o : subtree) systems_[i]->objectDestroyed(*o);
  // Only the root leaves its parent's list; links inside the subtree stay, as all of it goes
  // together.
  if (GameObject* p = root.transform_.parent_) std::erase(p->transform_.children_, &root);
  root.transform_.parent_ = nullptr;
  for (GameObject* o : subtree) {
    o->destroyed_ = true;
    for (auto& c : o->components_) {
      detail::releaseSlot(c->slot_);
      c->slot_ = {};
    }
    detail::releaseSlot(o->slot_);
    o->slot_ = {};
    if (o->worldIndex_ < objects_.size() && objects_[o->worldIndex_] == o) objects_[o->worldIndex_] = nullptr;
    graveyard_.emplace_back(o);
  }
  objectsDirty_ = true;
}

void World::destroyComponentNow(Component& c) {
  if (c.destroyed_) return;
  c.destroyed_ = true;
  refreshLive(c);
  sequencer_.cancelAll(c);
  if (c.awoken_) c.onDestroy();
  detail::releaseSlot(c.slot_);
  c.slot_ = {};
  // Freed in compact(), when no hook can be running on it.
  componentsDirty_ = true;
}

void World::dontDestroyOnLoad(GameObject& object) {
  GameObject* root = &object;
  while (root->transform().parent()) root = root->transform().parent();
  // Marked on the root because unloadSceneObjects() looks at roots only; marking a child thus
  // keeps its whole tree.
  root->survivesLoads_ = true;
}

GameObject* World::findWithTag(std::string_view tag) const { return findWithTag(TagId(tag)); }

GameObject* World::findWithTag(TagId tag) const {
  for (GameObject* o : objects_)
    if (o && !o->staged_ && o->tagId_ == tag && o->activeInHierarchy()) return o;
  return nullptr;
}

std::vector<GameObject*> World::findGameObjectsWithTag(std::string_view tag) const {
  const TagId id(tag);
  std::vector<GameObject*> out;
  for (GameObject* o : objects_)
    if (o && !o->staged_ && o->tagId_ == id && o->activeInHierarchy()) out.push_back(o);
  return out;
}

GameObject* World::find(std::string_view nameOrPath) const {
  // A name with '/' is followed down from a root object; a plain name matches at any depth. Either
  // way an inactive result is not returned.
  if (nameOrPath.find('/') != std::string_view::npos) {
    GameObject* o = findByPath(nameOrPath);
    return o && o->activeInHierarchy() ? o : nullptr;
  }
  for (GameObject* o : objects_)
    if (o && !o->staged_ && o->name_ == nameOrPath && o->activeInHierarchy()) return o;
  return nullptr;
}

GameObject* World::findByPath(std::string_view path) const {
  size_t slash = path.find('/');
  std::string_view head = path.substr(0, slash);
  for (GameObject* o : objects_) {
    if (!o || o->staged_ || o->transform().parent() || o->name_ != head) continue;
    if (slash == std::string_view::npos) return o;
    // When several roots share the first name, each is tried until one holds the rest of the path.
    if (GameObject* found = o->transform().find(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

std::vector<GameObject*> World::roots() const {
  std::vector<GameObject*> out;
  for (GameObject* o : objects_)
    if (o && !o->staged_ && !o->transform().parent()) out.push_back(o);
  return out;
}

size_t World::objectCount() const {
  size_t n = 0;
  for (GameObject* o : objects_)
    if (o && !o->staged_) ++n;
  return n;
}

void World::sendTrigger(TriggerPhase phase, GameObject& receiver, Collider& other) {
  for (size_t i = 0; i < receiver.components_.size(); ++i) {
    Component& c = *receiver.components_[i];
    // Checked per component, so one that an earlier receiver's hook switched off gets no call.
    if (!c.live_) continue;
    switch (phase) {
      case TriggerPhase::Enter:
        c.onTriggerEnter(other);
        break;
      case TriggerPhase::Stay:
        c.onTriggerStay(other);
        break;
      case TriggerPhase::Exit:
        c.onTriggerExit(other);
        break;
    }
  }
}

// ---- frames -----------------------------------------------------------------

void World::setTimeScale(float scale) { time_.timeScale = scale > 0 ? scale : 0; }

void World::runFrame(float realDeltaSeconds) {
  ++time_.frameCount;
  // Asked once per frame. While time is held, deltaTime is 0: updates and rendering still run and
  // unscaled time advances, but game time stands still and no sequences resume.
  timeHeld_ = timeHold_ && timeHold_();
  time_.unscaledDeltaTime = realDeltaSeconds;
  time_.deltaTime = timeHeld_ ? 0.0f : realDeltaSeconds * time_.timeScale;
  time_.unscaledTime += realDeltaSeconds;
  time_.time += time_.deltaTime;
  sequencer_.setNow(time_.time);

  runStartPhase();
  runPhysicsPhase();
  runUpdatePhase();
  // Next-frame waits count frames of game time too: they stand still as well.
  if (!timeHeld_) sequencer_.resumeDue(time_.time);
  if (render_) render_();
  endOfFrame();
  // Settings kept in memory while their file was locked reach it once it is free.
  services_->prefs().tryAgain();
}

void World::runFor(double gameSeconds, float realDeltaSeconds) {
  // The small slack keeps rounding from adding a frame: 1 second in steps of 0.25 at time scale 1
  // takes 4 frames. Game time has to advance for the loop to end.
  double end = time_.time + gameSeconds - 1e-9;
  while (time_.time < end) runFrame(realDeltaSeconds);
}

void World::runFrames(int frames, float realDeltaSeconds) {
  for (int i = 0; i < frames; ++i) runFrame(realDeltaSeconds);
}

void World::runStartPhase() {
  // Starts may bring further components to life; they start in this pass too.
  for (size_t i = 0; i < pendingStart_.size(); ++i) {
    Component* c = pendingStart_[i];
    c->queuedForStart_ = false;
    // A component switched off since it was queued is skipped; with its queue flag cleared,
    // switching it on queues it again.
    if (!c->live_ || c->started_) continue;
    // Set before start(), so that a component toggled off and on inside its own start() is not
    // queued for a second one.
    c->started_ = true;
    c->start();
    if (c->live_) addToHookLists(*c);
  }
  pendingStart_.clear();
}

// Spends game time in fixed steps and carries the remainder over. With a step of 0.02, a frame of
// 0.05 runs 2 steps and keeps about 0.01; a frame of 0.5 would need 25, so it runs the default cap
// of 8 and drops the rest.
void World::runPhysicsPhase() {
  const double step = time_.fixedDeltaTime;
  time_.physicsAccumulator += time_.deltaTime;
  int steps = 0;
  while (time_.physicsAccumulator + 1e-9 >= step) {
    if (steps == time_.maxStepsPerFrame) {
      time_.physicsAccumulator = 0;  // drop what the cap does not allow
      break;
    }
    time_.physicsAccumulator -= step;
    ++steps;
    input_->beginPhysicsStep();
    for (size_t i = 0; i < fixedList_.size(); ++i)
      if (Component* c = fixedList_[i]) c->fixedUpdate();
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->fixedStep(float(step));
    if (physics_) physics_->step(float(step));
    input_->endPhysicsStep();
  }
}

void World::runUpdatePhase() {
  // Components that come alive during this loop get start() next frame, so
  // only the entries present now are visited.
  const size_t n = updateList_.size();
  for (size_t i = 0; i < n; ++i)
    if (Component* c = updateList_[i]) c->update();
  // A system may add others (packages attach theirs on first use); those
  // start next frame, and the list may grow meanwhile, so go by index.
  const size_t systems = systems_.size();
  for (size_t i = 0; i < systems; ++i) systems_[i]->update(time_.deltaTime);
}

void World::endOfFrame() {
  // Destroys that are due, in request order; new requests made by destroy
  // hooks wait for the next frame.
  if (!pendingDestroy_.empty()) {
    std::vector<detail::PendingDestroy> due;
    std::vector<detail::PendingDestroy> later;
    for (auto& p : pendingDestroy_) (p.due <= time_.time + 1e-9 ? due : later).push_back(std::move(p));
    // Replaced before any hook runs, so requests made by destroy hooks join the waiting list and
    // not the one being walked.
    pendingDestroy_ = std::move(later);
    for (auto& p : due) {
      if (GameObject* o = p.object.get()) destroyNow(*o);
      if (Component* c = p.component.get()) destroyComponentNow(*c);
    }
  }

  if (pendingScene_) {
    // Taken out before loading, so a loadScene() call from a hook of the new scene stays queued
    // for the end of the next frame.
    SceneRequest req = std::move(*pendingScene_);
    pendingScene_.reset();
    if (Status loaded = performLoad(req.name, req.index, buildList_.scenes[size_t(req.index)].files); !loaded)
      log(loaded.error());
  }
  input_->endFrame();
  compact();
}

void World::compact() {
  if (listsDirty_) {
    // Moves live entries down in order and renews their stored index: [A, null, B] becomes [A, B]
    // and B's index goes from 2 to 1.
    auto squeeze = [](std::vector<Component*>& list, int Component::*index) {
      size_t w = 0;
      for (size_t r = 0; r < list.size(); ++r)
        if (Component* c = list[r]) {
          c->*index = int(w);
          list[w++] = c;
        }
      list.resize(w);
    };
    squeeze(updateList_, &Component::updateIndex_);
    squeeze(fixedList_, &Component::fixedIndex_);
    listsDirty_ = false;
  }
  if (objectsDirty_) {
    std::erase(objects_, nullptr);
    reindexObjects();
    objectsDirty_ = false;
  }
  // Drop components that never started before their objects are freed: the
  // check reads the component itself.
  std::erase_if(pendingStart_, [](Component* c) { return c->destroyed_; });
  // Free destroyed objects, and components removed on their own.
  for (auto& o : graveyard_) delete o.release();
  graveyard_.clear();
  if (componentsDirty_) {
    for (GameObject* o : objects_)
      std::erase_if(o->components_, [](const std::unique_ptr<Component>& c) { return c->destroyed_; });
    componentsDirty_ = false;
  }
}

// ---- scenes ---------------------------------------------------------------

Status World::loadBuildList(const std::string& path) {
  auto fail = [&](const std::string& why) {
    log(path + ": " + why);
    return Error{path + ": " + why};
  };
  Result<Json> parsed = readJsonFile(path, kMaxAssetListBytes);
  if (!parsed) return fail("cannot read the build list: " + parsed.error());
  const Json& j = *parsed;
  if (!j.is_object() || !j.contains("scenes") || !j["scenes"].is_array())
    return fail("/scenes: expected an array of {\"name\", \"file\"}");
  BuildList list;
  // Keeps the trailing slash: "data/list.json" gives "data/". Without any slash, npos + 1 wraps to
  // 0 and the result is empty.
  std::string dir = path.substr(0, path.find_last_of('/') + 1);
  for (size_t i = 0; i < j["scenes"].size(); ++i) {
    const Json& e = j["scenes"][i];
    std::string at = "/scenes/" + std::to_string(i);
    if (!e.is_object() || !e.contains("name") || !e["name"].is_string())
      return fail(at + ": expected {\"name\": string, \"file\": string or \"files\": [string]}");
    std::string name = e["name"];
    if (list.indexOf(name) >= 0) return fail(at + "/name: scene \"" + name + "\" is listed twice");
    std::vector<std::string> files;
    // When an entry has both forms, a "file" string wins and "files" is ignored.
    if (e.contains("file") && e["file"].is_string()) {
      files.push_back(e["file"]);
    } else if (e.contains("files") && e["files"].is_array() && !e["files"].empty()) {
      for (auto& f : e["files"]) {
        if (!f.is_string()) return fail(at + "/files: expected an array of strings");
        files.push_back(f);
      }
    } else {
      return fail(at + ": expected \"file\": string or \"files\": [string, ...]");
    }
    for (std::string& f : files)
      if (!f.starts_with('/')) f = dir + f;
    list.scenes.push_back({name, std::move(files)});
  }
  // Replaced only after every entry has passed, so a bad list leaves the previous one in use.
  buildList_ = std::move(list);
  return {};
}

void World::loadScene(std::string_view name) {
  int index = buildList_.indexOf(name);
  if (index < 0) {
    log("scene \"" + std::string(name) + "\" is not in the build list");
    return;
  }
  // Only noted here; endOfFrame() does the load. A later request in the same frame replaces this
  // one.
  pendingScene_ = SceneRequest{std::string(name), index};
}

void World::loadScene(int buildIndex) {
  if (buildIndex < 0 || size_t(buildIndex) >= buildList_.scenes.size()) {
    log("no scene with build index " + std::to_string(buildIndex));
    return;
  }
  pendingScene_ = SceneRequest{buildList_.scenes[size_t(buildIndex)].name, buildIndex};
}

Status World::loadSceneNow(std::string_view name) {
  int index = buildList_.indexOf(name);
  if (index < 0) return Error{"scene \"" + std::string(name) + "\" is not in the build list"};
  return performLoad(std::string(name), index, buildList_.scenes[size_t(index)].files);
}

Status World::loadSceneFileNow(const std::string& path) {
  std::string name = path.substr(path.find_last_of('/') + 1);
  if (name.ends_with(".json")) name.resize(name.size() - 5);
  // Index -1 marks a scene loaded from outside the build list.
  return performLoad(name, -1, {path});
}

void World::reindexObjects() {
  for (size_t i = 0; i < objects_.size(); ++i)
    if (objects_[i]) objects_[i]->worldIndex_ = i;
}

// Staged objects have not run creation hooks, so they are deleted directly, without destroy hooks.
// Their entries leave objects_ first, and the remaining objects are renumbered to match.
void World::discardStaged(std::vector<GameObject*>& created) {
  for (GameObject* o : created)
    if (o->worldIndex_ < objects_.size() && objects_[o->worldIndex_] == o) objects_[o->worldIndex_] = nullptr;
  std::erase(objects_, nullptr);
  reindexObjects();
  for (auto it = created.rbegin(); it != created.rend(); ++it) delete *it;
  created.clear();
}

void World::unloadSceneObjects() {
  // roots() returns a copy, so destroyNow() may clear entries during the loop. It also leaves out
  // staged objects, which is what spares the new scene.
  for (GameObject* o : roots())
    if (!o->survivesLoads_) destroyNow(*o);
}

Status World::performLoad(const std::string& name, int index, const std::vector<std::string>& files) {
  // Build the new objects before the old scene goes, so that a bad file
  // leaves the running scene untouched. Parts are built in order; a later
  // part may name objects of an earlier one.
  std::vector<GameObject*> created;
  for (const std::string& file : files) {
    Result<std::shared_ptr<SceneFile>> scene = readSceneFile(file);
    if (!scene) {
      discardStaged(created);
      return scene.status();
    }
    // Starts with the objects of earlier parts so this one can refer to them; created itself
    // changes only once the part is built.
    std::vector<GameObject*> part = created;
    if (Status built = buildObjects(**scene, part); !built) {
      discardStaged(created);
      return built;
    }
    created = std::move(part);
  }
  unloadSceneObjects();
  // Unstaged all together before any hook runs, so the first awake() can already find every active
  // object of the new scene by name or tag.
  for (GameObject* o : created) o->staged_ = false;
  activeScene_ = name;
  activeSceneIndex_ = index;
  // An earlier object's hook may have destroyed or switched off this one.
  for (GameObject* o : created)
    if (!o->destroyed_ && o->activeInHierarchy()) runCreationHooks(*o);
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->sceneLoaded();
  if (sceneLoaded_) sceneLoaded_(name);
  return {};
}

}  // namespace engine
