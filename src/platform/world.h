#pragma once
// World: the running game. Owns the scene objects, time, timed sequences,
// the active scene and the services components reach.
//
// Frame order (runFrame):
//   1 input        the input source has filled TouchInput before the frame
//   2 start        start() of components that became live since last frame
//   3 physics      while the accumulator holds a fixed step (at most
//                  Time::maxStepsPerFrame): fixedUpdate() hooks, the frame
//                  systems' fixed steps (navigation moves its agents), step
//                  the simulation, deliver trigger events. Input inside a step:
//                  a key or button press stays "down" until the first step
//                  after it has run, so a press on a frame without a step
//                  (1 in 6 frames at 60 fps, most frames at 144 fps and
//                  above) reaches the physics hooks; that one step sees it,
//                  the frame's later steps do not (input.h)
//   4 update       update() hooks, in the order components became live
//   5 sequences    resume timed sequences that are due
//   6 render       the render callback, if any
//   7 end of frame destroy what was asked (now and delayed destroys that are
//                  due), then perform the scene load requested last, if any;
//                  the per-frame "down" states are cleared (presses no
//                  physics step has seen yet are kept)
//
// Time hold (setTimeHold): while the hold answers true at the start of a
// frame, that frame's game time is 0: no physics step, no timed sequence
// resumes, no delayed destroy comes due, and every update() sees a zero
// deltaTime. Input, start(), update() and the frame systems still run, so
// whatever holds the time (an advert on screen) can end it.
//
// This header is the world as components and the game see it. What engine
// parts plug into it (physics backend, frame systems, trigger delivery, the
// scene builder's entry) is reached through WorldInternals (world_internal.h).
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/status.h"
#include "platform/game_object.h"
#include "platform/sequence.h"
#include "platform/time.h"

namespace engine {

class TouchInput;
class AudioSystem;
class PreferenceStore;
class Services;
class ResourceStore;
class SceneTemplate;
struct SceneFile;
// Engine plumbing (world_internal.h): what engine parts plug into a world.
class PhysicsSystem;
class FrameSystem;
enum class TriggerPhase;
namespace detail {
struct PendingDestroy;
}

/// Build list: scene names in index order, with their files.
struct BuildList {
  struct Entry {
    std::string name;
    std::vector<std::string> files;  // absolute paths; a scene may be built from several parts
  };
  std::vector<Entry> scenes;
  /// Index of `name`, or -1.
  int indexOf(std::string_view name) const;
};

class World {
 public:
  /// A world with fresh services, or with `services` shared with other worlds
  /// (a test's relaunch sees the same store and data directory).
  explicit World(std::shared_ptr<Services> services = nullptr);
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // ---- objects ----------------------------------------------------------
  /// Creates an active object at the root, or under `parent`.
  GameObject& createObject(std::string name, GameObject* parent = nullptr);
  /// Destroys at the end of this frame, or `delaySeconds` of game time later.
  void destroy(GameObject& object, float delaySeconds = 0);
  /// Removes a component at the end of this frame.
  void destroy(Component& component);
  /// Destroys at once: hooks run now, handles read empty from now on.
  void destroyImmediate(GameObject& object);
  /// Keeps a root object (and its children) across scene loads.
  void dontDestroyOnLoad(GameObject& object);

  /// First active object with this tag, or null.
  GameObject* findWithTag(std::string_view tag) const;
  /// The same by the tag's number (tag_id.h): no strings compared.
  GameObject* findWithTag(TagId tag) const;
  /// Every active object with this tag.
  std::vector<GameObject*> findGameObjectsWithTag(std::string_view tag) const;
  /// First active object with this name, or by path "Root/Child/..."; or null.
  GameObject* find(std::string_view nameOrPath) const;
  /// Object by path, active or not; or null.
  GameObject* findByPath(std::string_view path) const;
  /// First component of type T on an active object, or null.
  template <class T>
  T* findObjectOfType(bool includeInactive = false) const {
    for (GameObject* o : objects_)
      if (o && !o->destroyed_ && !o->staged_ && (includeInactive || o->activeInHierarchy()))
        if (T* t = o->getComponent<T>()) return t;
    return nullptr;
  }
  /// Every component of type T on active objects.
  template <class T>
  std::vector<T*> findObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    for (GameObject* o : objects_)
      if (o && !o->destroyed_ && !o->staged_ && (includeInactive || o->activeInHierarchy()))
        for (T* t : o->getComponents<T>()) out.push_back(t);
    return out;
  }
  /// Root objects in creation order.
  std::vector<GameObject*> roots() const;
  /// Number of live objects.
  size_t objectCount() const;

  // ---- templates --------------------------------------------------------
  /// Copies a template into the scene at a world position and rotation,
  /// optionally under a parent; creation hooks run at the copy. A template
  /// whose copy's creation hooks copy it again (directly or through other
  /// templates) would create without end: that copy is refused with a log
  /// line naming the file and template, and null is returned.
  GameObject* instantiate(const SceneTemplate& templ, Vec3 position, Quat rotation, GameObject* parent = nullptr);

  // ---- time and frames --------------------------------------------------
  Time& time() { return time_; }
  const Time& time() const { return time_; }
  void setTimeScale(float scale);
  float timeScale() const { return time_.timeScale; }
  /// Stands game time still in every frame that begins while `held()` is
  /// true; the time scale is left as it is (null: never held).
  void setTimeHold(std::function<bool()> held) { timeHold_ = std::move(held); }
  /// True when the current frame's game time is held.
  bool timeHeld() const { return timeHeld_; }
  /// Runs one frame of `realDeltaSeconds` real time.
  void runFrame(float realDeltaSeconds = 1.0f / 60.0f);
  /// Runs frames of 1/60 s until `gameSeconds` of game time have passed.
  void runFor(double gameSeconds, float realDeltaSeconds = 1.0f / 60.0f);
  /// Runs `frames` frames.
  void runFrames(int frames, float realDeltaSeconds = 1.0f / 60.0f);
  /// Called in the render phase of every frame.
  void setRenderCallback(std::function<void()> render) { render_ = std::move(render); }
  Sequencer& sequencer() { return sequencer_; }

  // ---- scenes -----------------------------------------------------------
  /// Reads the build list file; an error (also logged) when it is malformed.
  Status loadBuildList(const std::string& path);
  const BuildList& buildList() const { return buildList_; }
  void setBuildList(BuildList list) { buildList_ = std::move(list); }
  /// Asks for a scene by name; it is loaded at the end of the frame.
  void loadScene(std::string_view name);
  /// Asks for a scene by build index; it is loaded at the end of the frame.
  void loadScene(int buildIndex);
  /// Loads a scene at once (start-up, tests). An error when the file is bad;
  /// the current scene then stays as it is.
  Status loadSceneNow(std::string_view name);
  /// Loads a scene file that is not on the build list at once (tests, tools).
  Status loadSceneFileNow(const std::string& path);
  const std::string& activeSceneName() const { return activeScene_; }
  int activeSceneIndex() const { return activeSceneIndex_; }
  /// A scene load is waiting for the end of the frame.
  bool sceneLoadPending() const { return pendingScene_.has_value(); }
  /// Called after every scene load (the runtime hooks renderers, scripts...).
  void setSceneLoadedCallback(std::function<void(const std::string&)> cb) { sceneLoaded_ = std::move(cb); }

  // ---- services -----------------------------------------------------------
  /// What the game asks of the app around it (services.h): the preference
  /// store, app services...; swap one there to change it for this world.
  Services& services() { return *services_; }
  const Services& services() const { return *services_; }
  /// The record itself, to build another world on the same services.
  const std::shared_ptr<Services>& sharedServices() const { return services_; }
  /// The preference store of services(); do not keep it across Services::setPrefs.
  PreferenceStore& prefs();
  TouchInput& input() { return *input_; }
  AudioSystem& audio() { return *audio_; }
  ResourceStore& resources() { return *resources_; }

 private:
  friend class GameObject;
  friend class WorldInternals;
  void componentAttached(Component& c);
  void componentEnabledChanged(Component& c);
  void objectActiveChanged(GameObject& o, bool wasActiveInHierarchy);
  Status buildObjects(const SceneFile& file, std::vector<GameObject*>& created);
  void sendTrigger(TriggerPhase phase, GameObject& receiver, Collider& other);
  void refreshLive(Component& c);
  void addToHookLists(Component& c);
  void removeFromHookLists(Component& c);
  void runStartPhase();
  void runPhysicsPhase();
  void runUpdatePhase();
  void endOfFrame();
  void hierarchyChanged(GameObject& o, bool nowActive);
  void runCreationHooks(GameObject& o);
  void destroyNow(GameObject& o);
  void destroyComponentNow(Component& c);
  void compact();
  void reindexObjects();
  void unloadSceneObjects();
  void discardStaged(std::vector<GameObject*>& created);
  Status performLoad(const std::string& name, int index, const std::vector<std::string>& files);

  // First, so it is freed last: components reach it until the world is gone.
  std::shared_ptr<Services> services_;
  std::vector<GameObject*> objects_;                    // creation order; null once destroyed
  std::vector<std::unique_ptr<GameObject>> graveyard_;  // freed at end of frame
  std::vector<Component*> updateList_;
  std::vector<Component*> fixedList_;
  std::vector<Component*> pendingStart_;
  std::vector<std::unique_ptr<FrameSystem>> systems_;
  std::vector<detail::PendingDestroy> pendingDestroy_;
  bool listsDirty_ = false;
  bool objectsDirty_ = false;
  bool componentsDirty_ = false;

  Time time_;
  std::function<bool()> timeHold_;
  bool timeHeld_ = false;
  Sequencer sequencer_;
  std::function<void()> render_;
  std::function<void(const std::string&)> sceneLoaded_;

  BuildList buildList_;
  std::string activeScene_;
  int activeSceneIndex_ = -1;
  struct SceneRequest {
    std::string name;
    int index;
  };
  std::optional<SceneRequest> pendingScene_;
  std::vector<std::shared_ptr<const SceneFile>> loadedFiles_;  // templates keep their file alive
  std::vector<const void*> instantiating_;                     // templates whose copies run their creation hooks now

  std::unique_ptr<TouchInput> input_;
  std::unique_ptr<AudioSystem> audio_;
  std::unique_ptr<ResourceStore> resources_;
  std::unique_ptr<PhysicsSystem> physics_;
};

}  // namespace engine
