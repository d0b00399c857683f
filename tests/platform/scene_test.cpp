// Scene files, the build list, loads at the end of the frame, survivors,
// templates, reflection and events.
#include <gtest/gtest.h>

#include <fstream>

#include "contract_test_support.h"
#include "platform/base/log.h"
#include "platform/reflection.h"
#include "platform/scene_file.h"
#include "platform/world_internal.h"
#include "support/status_checks.h"
#include "support/temp_dir.h"

using namespace engine;
using test::journal;
using test::Recorder;

namespace {

const std::string kFixtures = std::string(PREDATOR_TEST_FIXTURES "/platform/");

class Scenes : public ::testing::Test {
 protected:
  void SetUp() override {
    // The journal is shared beyond this fixture, so entries of an earlier test would otherwise
    // turn up in the exact comparisons below. No scene is loaded yet; each test loads what it
    // needs.
    journal().clear();
    ASSERT_TRUE(w.loadBuildList(kFixtures + "build.json"));
  }
  World w;
};

// Runs the two stages a scene text goes through and returns the first failure: parsing, then
// building into a throwaway world. A caller can't tell from the result which stage refused the
// text. The message is returned by value because the world and both outcomes end with this call.
std::string failureOf(const std::string& text) {
  auto file = parseSceneFile(text, "bad.json");
  if (!file) return file.error();
  World w;
  std::vector<GameObject*> created;
  return engine::WorldInternals::buildObjects(w, **file, created).error();
}

}  // namespace

TEST_F(Scenes, LoadBuildsObjectsFieldsAndReferences) {
  ASSERT_TRUE(succeeded(w.loadSceneNow("A")));
  EXPECT_EQ(w.activeSceneName(), "A");
  EXPECT_EQ(w.activeSceneIndex(), 0);
  GameObject* root = w.find("Root");
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->tag(), "Respawn");
  EXPECT_TRUE(nearlyEqual(w.find("Root/Child")->transform().position(), {1, 3, 3}));
  auto* r = root->getComponent<Recorder>();
  EXPECT_EQ(r->value, 7);
  EXPECT_EQ(r->other.get(), w.find("Root/Child"));
  // Creation hooks in file order, after every object exists; the inactive one waits.
  EXPECT_EQ(journal(), (std::vector<std::string>{"root:awake", "root:enable", "child:awake", "child:enable",
                                                 "spawner:awake", "spawner:enable"}));
}

TEST_F(Scenes, EventListsCallOperationsAndSetActive) {
  ASSERT_TRUE(w.loadSceneNow("A"));
  auto* r = w.find("Root")->getComponent<Recorder>();
  // Invoking the event runs the calls listed in the scene file, among them SetValue on the child,
  // which is why the child's value becomes 42 while Root keeps its own 7 in the dump below.
  r->onPoke.invoke();
  EXPECT_EQ(w.find("Root/Child")->getComponent<Recorder>()->value, 42);
  EXPECT_NE(w.find("Hidden"), nullptr);
  // The dump mirrors the scene file's form: a reference is written as the object's path and an
  // event as an array of calls, not as pointers or handles.
  Json dump = r->typeInfo()->dump(*r);
  EXPECT_EQ(dump["value"], 7);
  EXPECT_EQ(dump["other"], "Root/Child");
  EXPECT_EQ(dump["onPoke"][0]["call"], "SetValue");
}

TEST_F(Scenes, LoadTakesEffectAtEndOfFrameAndLastRequestWins) {
  ASSERT_TRUE(w.loadSceneNow("A"));
  // Three requests fall in one frame: B, then index 0, which is A, then B again. Each replaces the
  // one before, so B is active after the frame. Had the first or second request been final, the
  // names or the count of loads would not matter; the last one decides.
  struct Requester : Component {
    void update() override {
      world().loadScene("B");
      world().loadScene(0);  // the later request wins
      world().loadScene("B");
    }
  };
  // Handles are taken before the frame because the load destroys these objects. A raw pointer
  // would dangle, whereas a handle can still be asked whether its target is alive.
  Ref<Requester> req(w.find("Spawner")->addComponent<Requester>());
  ObjectRef root = w.find("Root")->ref();
  w.runFrame();
  EXPECT_EQ(w.activeSceneName(), "B");
  EXPECT_FALSE(root.alive());
  EXPECT_FALSE(req.alive());
  EXPECT_NE(w.find("B"), nullptr);
}

TEST_F(Scenes, SurvivorsKeepRunningAcrossLoads) {
  ASSERT_TRUE(w.loadSceneNow("A"));
  GameObject* root = w.find("Root");
  w.dontDestroyOnLoad(*w.find("Root/Child"));  // marks the whole root
  ObjectRef keep = root->ref();
  w.runFrame();
  // Root's awake entry from loading A is dropped here, so the count of zero below speaks for the
  // change to B alone.
  journal().clear();
  w.loadScene("B");
  // The requested load happens at the end of this frame; the next `runFrame` is the first one
  // spent wholly in B.
  w.runFrame();
  EXPECT_TRUE(keep.alive());
  w.runFrame();
  EXPECT_NE(std::find(journal().begin(), journal().end(), "root:update"), journal().end());
  EXPECT_EQ(std::count(journal().begin(), journal().end(), "root:awake"), 0) << "survivors are not re-created";
}

TEST_F(Scenes, TemplateCopiesRunCreationHooksAtPlacement) {
  // The file is read separately from the scene load because the test needs its template list, from
  // which SceneTemplate picks "Blood" by name.
  auto file = readSceneFile(kFixtures + "scene_a.json");
  ASSERT_TRUE(file) << file.error();
  ASSERT_TRUE(w.loadSceneNow("A"));
  SceneTemplate blood("Blood", file.value()->templates);
  journal().clear();
  // The position is a world position even though a parent is given: the copy stands at (5, 0, 0)
  // under Spawner. The quarter turn about y carries local +z onto +x, so the child's world offset
  // of 1 along x puts it at 5 + 1 = 6. Both hooks have run by the time this returns.
  GameObject* copy = w.instantiate(blood, {5, 0, 0}, Quat::euler({0, 90, 0}), w.find("Spawner"));
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(journal(), (std::vector<std::string>{"blood:awake", "blood:enable"}));
  EXPECT_TRUE(nearlyEqual(copy->transform().position(), {5, 0, 0}));
  // The child's local offset turns with the copy.
  EXPECT_TRUE(nearlyEqual(copy->transform().find("Drop")->transform().position(), {6, 0, 0}));
  EXPECT_EQ(copy->transform().parent(), w.find("Spawner"));
}

TEST_F(Scenes, BadSceneFileIsRejectedWholeAndTheRunningSceneStays) {
  ASSERT_TRUE(w.loadSceneNow("A"));
  size_t before = w.objectCount();
  TempDir scratch;
  const std::string path = scratch.file("broken.json");
  // X is valid and Y is not, so the fault appears only after a good object has been met. Indices
  // in the error path count from zero, which makes Y `/objects/1`. If X were kept, the object
  // count and the search for it below would show it.
  std::ofstream(path) << R"({"objects": [{"name": "X", "components": [{"type": "Recorder"}]},
                                          {"name": "Y", "components": [{"type": "Recorder", "value": "seven"}]}]})";
  auto outcome = w.loadSceneFileNow(path);
  EXPECT_FALSE(outcome);
  const std::string& error = outcome.error();
  EXPECT_NE(error.find("broken.json"), std::string::npos) << error;
  EXPECT_NE(error.find("/objects/1/components/0/value"), std::string::npos) << error;
  EXPECT_NE(error.find("expected an integer"), std::string::npos) << error;
  EXPECT_EQ(w.objectCount(), before);
  EXPECT_EQ(w.activeSceneName(), "A");
  EXPECT_EQ(w.findByPath("X"), nullptr) << "nothing of the bad file is half-built";
}

TEST(SceneErrors, NameTheJsonPathAndTheExpectation) {
  // Each text holds one fault, and `expect` is a fragment of the message, not all of it. The
  // position with a huge exponent overflows a double and is refused as invalid JSON. The value
  // 4294967296 is 2 to the power 32, one more than 32 bits can hold. A misspelt key must be
  // refused too, since ignoring it would silently leave a field at its default.
  struct Case {
    const char* text;
    const char* expect;
  } cases[] = {
      {R"({"objects": [})", "not valid JSON"},
      {R"({"objects": [{"name": "a", "position": [4444e4444464, 0, 0]}]})", "not valid JSON"},
      {R"([1, 2])", "expected an object"},
      {R"({"objets": []})", "/objets: unknown key"},
      {R"({"objects": [{"tag": "x"}]})", "/objects/0: missing \"name\""},
      {R"({"objects": [{"name": "a", "position": [1, 2]}]})", "/objects/0/position: expected [x, y, z]"},
      {R"({"objects": [{"name": "a", "components": [{"type": "Nope"}]}]})",
       "/objects/0/components/0/type: unknown component type \"Nope\" (component types are registered in "
       "src/platform/runtime/engine_types.cpp and src/game_module.cpp)"},
      {R"({"objects": [{"name": "a", "components": [{"type": "Recorder", "onPoke": [{"target": "a", "component": "Nope", "call": "Fly"}]}]}]})",
       "/component: unknown component type \"Nope\" (component types are registered in "
       "src/platform/runtime/engine_types.cpp and src/game_module.cpp)"},
      {R"({"objects": [{"name": "a", "components": [{"type": "Recorder", "valu": 1}]}]})", "has no field \"valu\""},
      {R"({"objects": [{"name": "a", "components": [{"type": "Recorder", "value": 4294967296}]}]})", "32-bit range"},
      {R"({"objects": [{"name": "a", "components": [{"type": "Recorder", "other": "Missing/Path"}]}]})",
       "/objects/0/components/0/other: no object at path \"Missing/Path\""},
      {R"({"objects": [{"name": "a", "components": [{"type": "Recorder", "onPoke": [{"target": "a", "component": "Recorder", "call": "Fly"}]}]}]})",
       "has no operation \"Fly\""},
      {R"({"objects": [{"name": "a", "components": [{"type": "Recorder", "onPoke": [{"target": "a", "component": "Recorder", "call": "SetValue", "arg": true}]}]}]})",
       "/arg: expected an integer"},
      {R"({"objects": [{"name": "a", "children": [{"name": "b", "active": 1}]}]})", "/objects/0/children/0/active"},
  };
  for (const Case& c : cases) {
    std::string error = failureOf(c.text);
    EXPECT_NE(error.find(c.expect), std::string::npos) << c.text << "\n  gave: " << error;
    // The texts never reach a disk: this name is the label failureOf passes to the parser, and it
    // must appear in build errors as well as parse errors.
    EXPECT_NE(error.find("bad.json"), std::string::npos) << error;
  }
}

TEST(BuildListErrors, AreReported) {
  World w;
  TempDir scratch;
  const std::string dir = scratch.path().string();
  struct Case {
    const char* text;
    const char* expect;
  } cases[] = {
      {"{", "not valid JSON"},
      {R"({"scene": []})", "/scenes: expected an array"},
      {R"({"scenes": [{"name": "A"}]})", "/scenes/0"},
      {R"({"scenes": [{"name": "A", "file": "a.json"}, {"name": "A", "file": "b.json"}]})", "listed twice"},
  };
  // One file is overwritten for each row, and the unnamed stream closes it before the list is
  // read. The same world takes all the rows, so one refused list must not stop the next from being
  // checked. Two entries with one name are refused even when their files differ, because scenes
  // are requested by name.
  for (const Case& c : cases) {
    std::ofstream(dir + "/build.json") << c.text;
    auto outcome = w.loadBuildList(dir + "/build.json");
    EXPECT_FALSE(outcome);
    const std::string& error = outcome.error();
    EXPECT_NE(error.find(c.expect), std::string::npos) << c.text << " gave " << error;
  }
}

TEST(SceneRequests, UnknownSceneIsLoggedAndIgnored) {
  World w;
  // The list has a single entry at index 0, so both the name and index 5 requested below miss it.
  // Nothing was loaded before, hence the active index stays at -1 after the frame.
  w.setBuildList({{{"A", {kFixtures + "scene_a.json"}}}});
  LogCapture log;
  w.loadScene("Nowhere");
  w.loadScene(5);
  w.runFrame();
  EXPECT_TRUE(log.contains("scene \"Nowhere\" is not in the build list"));
  EXPECT_TRUE(log.contains("no scene with build index 5"));
  EXPECT_EQ(w.activeSceneIndex(), -1);
}

TEST_F(Scenes, ReferencesNameTheFirstObjectInFileOrderThatHasThePath) {
  TempDir scratch;
  const std::string path = scratch.file("twins.json");
  std::ofstream(path) << R"({"objects": [
      {"name": "Twin"},
      {"name": "Twin", "children": [{"name": "Leaf"}]},
      {"name": "ToLeaf", "components": [{"type": "Recorder", "other": "Twin/Leaf"}]},
      {"name": "ToTwin", "components": [{"type": "Recorder", "other": "Twin"}]}]})";
  ASSERT_TRUE(succeeded(w.loadSceneFileNow(path)));
  // Both twins have the same name, so a search by name cannot tell them apart. Roots come in file
  // order, which makes `roots[0]` the childless twin and `roots[1]` the one with the leaf. The
  // size check comes first to keep the indexing in range.
  std::vector<GameObject*> roots = w.roots();
  ASSERT_EQ(roots.size(), 4u);
  // The whole path has to match: resolving "Twin" first and then looking for "Leaf" under it would
  // stop at the first twin and find nothing.
  EXPECT_EQ(w.find("ToLeaf")->getComponent<Recorder>()->other.get(), roots[1]->transform().find("Leaf"))
      << "the second twin: the first has no leaf";
  EXPECT_EQ(w.find("ToTwin")->getComponent<Recorder>()->other.get(), roots[0]);
}

TEST_F(Scenes, ObjectsOfTheRunningSceneStayDestroyableAfterARejectedLoadAndAnUnload) {
  ASSERT_TRUE(w.loadSceneNow("A"));
  TempDir scratch;
  const std::string path = scratch.file("half.json");
  std::ofstream(path)
      << R"({"objects": [{"name": "X"}, {"name": "Y", "components": [{"type": "Recorder", "value": "x"}]}]})";
  // The refused load must leave the running scene's bookkeeping intact; the destroys below would
  // expose objects that the world had lost track of.
  EXPECT_FALSE(w.loadSceneFileNow(path));
  GameObject& extra = w.createObject("Extra");
  // Counted after Extra is created, so it includes both objects about to go. Removing the child
  // gives `before - 1`, and removing Extra gives `before - 2`. A frame is run after each destroy
  // before the count is read.
  const size_t before = w.objectCount();
  w.destroy(*w.find("Root/Child"));
  w.runFrame();
  EXPECT_EQ(w.objectCount(), before - 1);
  EXPECT_EQ(w.find("Root/Child"), nullptr);
  w.destroy(extra);
  w.runFrame();
  EXPECT_EQ(w.findByPath("Extra"), nullptr);
  EXPECT_EQ(w.objectCount(), before - 2);
}
