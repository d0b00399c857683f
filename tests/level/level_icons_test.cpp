// Level icons: built from the template in both layouts, dressed from the
// stored progress, and tapped through the loading screen into the level.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "level/level_data_file.h"
#include "level/level_manger.h"
#include "level/levels.h"
#include "level/loading.h"
#include "platform/base/log.h"
#include "platform/reflection.h"
#include "platform/scene_file.h"
#include "platform/services/app_services.h"
#include "platform/services/services.h"
#include "platform/storage/preferences.h"
#include "platform/world.h"
#include "support/found.h"
#include "support/status_checks.h"
#include "support/temp_dir.h"

using namespace engine;
using ::testing::ElementsAre;

namespace {

// The icon template in its locked look: lock shown, button off, number and
// marker hidden, three hidden stars. Placed away from the origin so that
// "keeps its world placement" is visible.
constexpr const char* kIconScene = R"({
  "objects": [],
  "templates": { "Icon": {
    "name": "Icon", "position": [4, 2, 0],
    "components": [ { "type": "Image" }, { "type": "Button", "interactable": false,
                      "onClick": [ { "target": "Icon", "component": "Levels", "call": "Play" } ] },
                    { "type": "Levels", "btn": "Icon", "LevelNo": "Icon/Number", "CurrentLevel": "Icon/Marker",
                      "LockIcon": "Icon/Lock", "Stars": ["Icon/Star1", "Icon/Star2", "Icon/Star3"] } ],
    "children": [
      { "name": "Number", "active": false, "components": [ { "type": "Text" } ] },
      { "name": "Marker", "active": false }, { "name": "Lock" },
      { "name": "Star1", "active": false }, { "name": "Star2", "active": false }, { "name": "Star3", "active": false }
    ] } }
})";

// Which layouts open() asks the manager for. Both start off, so a test names just the ones it
// wants; setting both gives each level two icons.
struct Layout {
  bool zigzag = false;
  bool icons = false;
};

// Fixture for one level list. dir is declared before w, so the world is destroyed while its data
// directory still exists. first, second and manager are plain pointers into the world last passed
// to open() and are valid no longer than that world.
class LevelList : public ::testing::Test {
 protected:
  LevelList() {
    setLogToStderr(false);  // the zig-zag dressing logs every star count
    // Must be set before a manager is activated, because activation is when the progress file is
    // read.
    w.services().app().setDataDir(dir.path());
  }
  ~LevelList() override { setLogToStderr(true); }

  // Writes a progress file as a previous run left it.
  void storeProgress(std::vector<int32_t> stars, std::vector<bool> unlocked) {
    // The last argument is the first-run mark. It is false so that start-up reads these lists
    // instead of taking the first-run path.
    ASSERT_TRUE(
        saveLevelDataFile(dir.file(kLevelDataFileName), LevelData(std::move(stars), 0, std::move(unlocked), false)));
  }

  // Builds the level list the way the scene does and runs its first frame.
  void open(int totalLevels, Layout layout, bool runFirstFrame = true) { open(w, totalLevels, layout, runFirstFrame); }
  // Activating the holder loads the progress and builds the icons; the first frame dresses them.
  // Passing false for runFirstFrame stops between the two steps, so a test can still change the
  // lists or the icon names.
  void open(World& w, int totalLevels, Layout layout, bool runFirstFrame = true) {
    auto file = parseSceneFile(kIconScene, "icons.json");
    // A failed ASSERT leaves this helper but not the calling test, which would go on with first
    // and second unset.
    ASSERT_TRUE(succeeded(file));
    GameObject& canvas = w.createObject("LevelCanvas");
    first = &w.createObject("Odd", &canvas);
    // The two containers differ in scale so that local and world scale cannot be mixed up: an icon
    // at local 0.7 measures 1.4 in the world here and 0.35 under the second container.
    first->transform().setLocalScale({2, 2, 2});  // containers of their own scale
    second = &w.createObject("Even", &canvas);
    // With this offset and the 0.5 scale, a template position wrongly taken as local would put the
    // icon at (2, -2, 0) instead of (4, 2, 0).
    second->transform().setPosition({0, -3, 0});
    second->transform().setLocalScale({0.5f, 0.5f, 0.5f});
    GameObject& holder = w.createObject("LevelManger");
    // The holder stays inactive while the fields are filled in; otherwise the component could
    // start before it knows its level count, containers and template.
    holder.setActive(false);
    manager = holder.addComponent<LevelManger>();
    manager->TotalLevels = totalLevels;
    manager->parentFirst = first->ref();
    manager->parentSecond = second->ref();
    manager->IconTemplate = TemplateRef(std::make_shared<SceneTemplate>("Icon", file.value()->templates));
    manager->zigzag = layout.zigzag;
    manager->icons = layout.icons;
    // Entry i - 1 holds the picture for level i, so a picture shifted by one level shows up as a
    // wrong sprite name.
    for (int i = 1; i <= totalLevels; ++i) manager->icon.push_back({"level" + std::to_string(i)});
    holder.setActive(true);
    if (runFirstFrame) w.runFrame();
  }

  static std::vector<std::string> namesUnder(const GameObject* parent) {
    std::vector<std::string> names;
    for (GameObject* c : parent->transform().children()) names.push_back(c->name());
    return names;
  }
  Levels& icon(const GameObject* parent, const std::string& name) {
    GameObject& o = found(parent->transform().find(name), "icon " + name);
    return found(o.getComponent<Levels>(), "Levels on icon " + name);
  }
  // Counts each star's own switch, so an inactive parent does not change the result.
  static int starsShown(const Levels& l) {
    int n = 0;
    for (const ObjectRef& s : l.Stars) n += s->activeSelf();
    return n;
  }

  TempDir dir;
  World w;
  GameObject* first = nullptr;
  GameObject* second = nullptr;
  LevelManger* manager = nullptr;
};

}  // namespace

TEST_F(LevelList, ZigzagPutsOddLevelsFirstAndEvenSecondAtSevenTenths) {
  open(6, {.zigzag = true});
  EXPECT_THAT(namesUnder(first), ElementsAre("1", "3", "5"));
  EXPECT_THAT(namesUnder(second), ElementsAre("2", "4", "6"));
  for (GameObject* parent : {first, second})
    for (GameObject* c : parent->transform().children()) {
      EXPECT_TRUE(nearlyEqual(c->transform().localScale(), {0.7f, 0.7f, 0.7f}))
          << c->name() << " under " << parent->name();
      EXPECT_TRUE(nearlyEqual(c->transform().position(), {4, 2, 0})) << c->name() << " keeps the template's placement";
    }
}

TEST_F(LevelList, ListPutsEveryLevelFirstAtFullSizeWithItsOwnPicture) {
  open(4, {.icons = true});
  EXPECT_THAT(namesUnder(first), ElementsAre("1", "2", "3", "4"));
  EXPECT_TRUE(namesUnder(second).empty());
  for (GameObject* c : first->transform().children()) {
    EXPECT_TRUE(nearlyEqual(c->transform().localScale(), {1, 1, 1}));
    EXPECT_EQ(c->getComponent<Image>()->sprite.name, "level" + c->name());
  }
}

TEST_F(LevelList, BothLayoutsGiveEveryLevelTwoIconsZigzagFirst) {
  // The zig-zag pass goes through both levels before the list pass begins. It puts 1 under first
  // and 2 under second, then the list adds 1 and 2 to first, which gives "1", "1", "2" there.
  open(2, {.zigzag = true, .icons = true});
  EXPECT_THAT(namesUnder(first), ElementsAre("1", "1", "2"));
  EXPECT_THAT(namesUnder(second), ElementsAre("2"));
  EXPECT_NEAR(first->transform().child(0)->transform().localScale().x, 0.7f, 1e-5f);
  EXPECT_NEAR(first->transform().child(1)->transform().localScale().x, 1.0f, 1e-5f);
}

TEST_F(LevelList, NoLevelsNoIcons) {
  for (int total : {0, -3}) {
    // Each count gets a fresh world on the shared services. open() points first and second into
    // it, so they have to be read before the loop body ends.
    World world(w.sharedServices());
    open(world, total, {.zigzag = true, .icons = true});
    EXPECT_EQ(first->transform().childCount() + second->transform().childCount(), 0u) << total;
  }
}

TEST_F(LevelList, IconsShowTheirStarsAndTheCurrentLevelAlsoItsMarkerFromTheStoredProgress) {
  // Level 3 is the last unlocked one, so it is the current level: it shows
  // the marker and the stars it earned.
  storeProgress({3, 1, 2, 2, 0, 0}, {true, true, true, false, false, false});
  LogCapture log;
  open(6, {.zigzag = true});
  // The three stored unlocked flags give 3. The marker is worked out before start-up unlocks the
  // rest, or it would be 6.
  ASSERT_EQ(manager->currentLevel, 3);

  struct Expect {
    const char* name;
    int stars;
    bool marker;
  };
  // Level 4 was stored locked but with two stars, and it shows both: the count decides, not the
  // stored lock.
  for (Expect e : {Expect{"1", 3, false}, Expect{"2", 1, false}, Expect{"3", 2, true}, Expect{"4", 2, false},
                   Expect{"5", 0, false}, Expect{"6", 0, false}}) {
    Levels& l = icon(std::stoi(e.name) % 2 ? first : second, e.name);
    EXPECT_EQ(starsShown(l), e.stars) << e.name;
    EXPECT_EQ(l.CurrentLevel->activeSelf(), e.marker) << e.name;
    // Start-up unlocks every level, so every icon can be tapped.
    EXPECT_TRUE(l.Unlock) << e.name;
    EXPECT_TRUE(l.btn->interactable) << e.name;
    EXPECT_FALSE(l.LockIcon->activeSelf()) << e.name;
    EXPECT_TRUE(l.LevelNo->gameObject().activeSelf()) << e.name;
    EXPECT_EQ(l.LevelNo->text, e.name);
  }
  // The zig-zag dressing logs each star count as a bare number.
  std::vector<std::string> numbers;
  // Keeps just the lines that are a single digit, so other messages cannot disturb the comparison.
  for (const std::string& line : log.lines)
    if (line.size() == 1 && std::isdigit(static_cast<unsigned char>(line[0]))) numbers.push_back(line);
  EXPECT_THAT(numbers, ElementsAre("3", "1", "2", "2", "0", "0")) << "one line per icon, in level order";
}

TEST_F(LevelList, ListDressingLogsNothingAndCanShowBothLooksWhenBothAreSet) {
  storeProgress({3, 0}, {true, true});
  LogCapture log;
  // Under the zig-zag layout the same progress would log a bare "3" for level 1.
  open(2, {.icons = true});
  EXPECT_FALSE(log.contains("3"));
  EXPECT_EQ(starsShown(icon(first, "1")), 3) << "level 2 is current, level 1 shows its stars";
}

TEST_F(LevelList, ALockedLevelKeepsTheTemplatesLockedLook) {
  open(3, {.zigzag = true}, /*runFirstFrame=*/false);
  // The lists count from zero, so index 2 is level 3. The change has to come after activation,
  // which unlocks every level, and before the frame in which the icons read the lists.
  LevelManger::ins->Levels[2] = false;  // as if level 3 were still locked when the icons dress
  LevelManger::ins->Stars[2] = 3;
  w.runFrame();
  Levels& l = icon(first, "3");
  EXPECT_FALSE(l.Unlock);
  EXPECT_FALSE(l.btn->interactable);
  EXPECT_TRUE(l.LockIcon->activeSelf());
  EXPECT_FALSE(l.LevelNo->gameObject().activeSelf());
  EXPECT_EQ(starsShown(l), 3) << "stars follow the count, lock or not";
  EXPECT_FALSE(l.btn->click()) << "a locked icon cannot be tapped";
}

TEST_F(LevelList, AnIconWhoseNameIsNoLevelSaysSoAndStaysLocked) {
  // An icon takes its level number from its object name during the first frame. Renaming before
  // that frame covers both failures: "one" is no number, and "9" is outside 1 to 2.
  open(2, {.zigzag = true}, /*runFirstFrame=*/false);
  first->transform().child(0)->setName("one");
  second->transform().child(0)->setName("9");
  LogCapture log;
  w.runFrame();
  EXPECT_TRUE(log.contains("level icon \"one\" is not a level number from 1 to 2"));
  EXPECT_TRUE(log.contains("level icon \"9\" is not a level number from 1 to 2"));
  EXPECT_FALSE(icon(first, "one").btn->interactable);
  EXPECT_TRUE(icon(first, "one").LockIcon->activeSelf());
}

TEST_F(LevelList, WithoutProgressAnIconSaysSoAndStaysLocked) {
  // open() is not called, so this world has no manager. The name is a valid number, which leaves
  // the missing progress as the reason, and none of the icon's references are set.
  GameObject& o = w.createObject("5");
  auto* l = o.addComponent<Levels>();
  LogCapture log;
  w.runFrame();
  EXPECT_FALSE(l->Unlock);
  EXPECT_TRUE(log.contains("level icon 5: no progress to show"));
}

TEST_F(LevelList, IconsSetTheTimeScaleToOne) {
  // A value far from 1, so a time scale left untouched fails the check.
  w.setTimeScale(0.0003f);
  open(1, {.zigzag = true});
  EXPECT_FLOAT_EQ(w.timeScale(), 1);
}

TEST_F(LevelList, TappingLevelSevenStoresItAndOpensTheLevelOneSecondAfterLoading) {
  ASSERT_TRUE(w.loadBuildList(std::string(PREDATOR_TEST_FIXTURES "/level_list/build.json")));
  // With no stored progress the current level is 1, so a 7 in the preferences must come from the
  // tapped icon.
  open(8, {.zigzag = true});
  ASSERT_TRUE(icon(first, "7").btn->click());
  EXPECT_EQ(w.prefs().getInt("CurrentLevel"), 7);
  EXPECT_EQ(w.prefs().getInt("Complete"), 7);
  // The click only requests the scene; the next frame switches to it.
  w.runFrame();
  ASSERT_EQ(w.activeSceneName(), "Loading");
  Loading* loading = w.findObjectOfType<Loading>();
  ASSERT_NE(loading, nullptr);

  w.setTimeScale(0.5f);  // the second is scaled: 120 frames of 1/60 s
  // 110 frames at half speed make about 0.92 scaled seconds, still short of the second. The 15
  // frames further down bring it to about 1.04.
  w.runFrames(110);
  EXPECT_EQ(loading->typeInfo()->dump(*loading)["levelNo"], 7);
  EXPECT_EQ(w.activeSceneName(), "Loading");
  w.runFrames(15);
  EXPECT_EQ(w.activeSceneName(), "GamePlay");
}
