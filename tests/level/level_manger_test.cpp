// Progress component: first and later starts, completing and resetting
// levels, damaged files, the levels at the ends of the list, and the
// level selection loaded again while the first component lives on.
#include "level/level_manger.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "facts/level_table.h"
#include "support/found.h"
#include "support/shipped_world.h"
#include "level/level_data_file.h"
#include "platform/ad_services/ads.h"
#include "platform/child_process.h"
#include "platform/storage/move_aside.h"
#include "platform/services/services.h"
#include "platform/components/ui.h"
#include "support/status_checks.h"

#include <sys/stat.h>

#include <filesystem>

using namespace engine;

namespace {

// The level list holds one level per row of the level table.
constexpr int kShippedLevels = game::level_table::kLevelCount;

// Fixture on the shipped assets. A launch is simulated by a new World built on w.sharedServices():
// it has its own objects but shares the preferences and the data directory, so progress passes
// from one launch to the next.
class Progress : public ::testing::Test, public ShippedWorld {
 protected:
  // A fatal failure in SetUp makes the framework skip the test body, so no test runs on a world
  // that did not load.
  void SetUp() override { ASSERT_TRUE(succeeded(loaded)); }

  // Opens the shipped level selection and runs its first frame.
  LevelManger& openLevelSelection() { return openLevelSelection(w); }
  // Uses EXPECT because ASSERT needs a function returning void. LevelManger::ins is a single
  // static handle, so tests that simulate launches let the earlier world end before opening the
  // list in the next.
  LevelManger& openLevelSelection(World& world) {
    EXPECT_TRUE(succeeded(world.loadBuildList(std::string(PREDATOR_ASSET_DIR "/scenes/build.json"))));
    EXPECT_TRUE(succeeded(world.loadSceneNow("LevelSelection")));
    world.runFrame();
    return found(LevelManger::ins.get(), "level list (LevelManger) in LevelSelection");
  }

  bool logged(const std::string& part) const {
    // Matches a part of a line, so a test can look for the telling words without spelling out the
    // whole message.
    for (const std::string& line : log.lines)
      if (line.find(part) != std::string::npos) return true;
    return false;
  }

  // A progress component for `levels` levels, as a scene would create it.
  LevelManger& createManager(World& world, int levels) {
    // Start-up runs inside setActive(true), after TotalLevels is set. Callers can therefore read
    // the lists and the file at once, without running a frame.
    GameObject& holder = world.createObject("LevelManger");
    holder.setActive(false);
    auto* m = holder.addComponent<LevelManger>();
    m->TotalLevels = levels;
    holder.setActive(true);
    return *m;
  }

  // An unreadable file is recorded as a test failure and stands in as an empty LevelData, so the
  // comparison that follows fails too.
  LevelData fileContents() {
    auto data = loadLevelDataFile(progressFile());
    EXPECT_TRUE(succeeded(data));
    return data.valueOr(LevelData{});
  }

  // Call this before creating the manager that should see the data, since the file is read when
  // the component starts.
  void storeProgress(LevelData data) { ASSERT_TRUE(saveLevelDataFile(progressFile(), data)); }
};

TEST_F(Progress, FirstStartWritesEveryLevelUnlockedAndTheNextStartReadsIt) {
  {
    World firstLaunch(w.sharedServices());
    EXPECT_EQ(openLevelSelection(firstLaunch).currentLevel, 1)
        << "only level 1 was unlocked when the progress was built";
  }
  LevelData written = fileContents();
  EXPECT_EQ(written.getStars(), std::vector<int32_t>(kShippedLevels, 0));
  EXPECT_EQ(written.getLevels(), std::vector<bool>(kShippedLevels, true));
  EXPECT_FALSE(written.getIsGameStartedFirstTime());
  // Each level takes five bytes, four for its star count and one for its unlocked flag. The other
  // 206 do not depend on the level count, so two levels make 216.
  EXPECT_EQ(readTestFile(progressFile()).size(), 206u + 5u * kShippedLevels);

  // A later launch reads the same file; its marker is the last level, and
  // its wins are recorded all the same.
  LevelManger& later = openLevelSelection();
  // The first launch saved every level as unlocked, so the marker, which follows the last unlocked
  // level, lands at the end.
  EXPECT_EQ(later.currentLevel, kShippedLevels);

  // The marker stays on the last level throughout, so stars arriving at 4 and 1 prove that
  // "Complete" picks the entry. The last level also covers a win with no next level to unlock.
  for (int level : {4, 1, kShippedLevels}) {
    EXPECT_TRUE(succeeded(w.prefs().setInt("Complete", level)));
    later.LevelCompleted(3);
    EXPECT_EQ(fileContents().getStars()[size_t(level - 1)], 3) << "level " << level;
    EXPECT_TRUE(w.sceneLoadPending()) << "and the scene is reloaded";
  }
  EXPECT_EQ(later.currentLevel, kShippedLevels) << "the marker stays where the progress was loaded";
  EXPECT_EQ(readTestFile(progressFile()).size(), 206u + 5u * kShippedLevels);
}

TEST_F(Progress, StarsEarnedAfterAResetSurviveReloadsAndRestartsAFreshResetDoesNot) {
  // Each launch is a world of its own; the file and the preferences carry over.
  auto win = [&](World& world, LevelManger& m, int level, int stars) {
    // Set through w although the win happens in another world; both use the same preferences.
    EXPECT_TRUE(succeeded(w.prefs().setInt("Complete", level)));
    m.LevelCompleted(stars);
    // Lets the requested reload take place and the reloaded scene's own copy of the component
    // start up.
    world.runFrames(2);
  };
  {
    World launch(w.sharedServices());
    LevelManger& m = openLevelSelection(launch);
    win(launch, m, 2, 3);
    // Wipes the three stars just won on level 2, so the next launch has to find zeros.
    m.Reset();
    launch.runFrames(2);
  }
  {
    World launch(w.sharedServices());  // no completion since the Reset: a fresh start
    LevelManger& m = openLevelSelection(launch);
    EXPECT_EQ(m.Stars, std::vector<int>(kShippedLevels, 0));
    // Puts the first-run mark back before the win. The win must not be saved with that mark still
    // set, or the loads that follow would start afresh and drop its stars.
    m.Reset();
    launch.runFrames(2);
    win(launch, m, 1, 2);
    // Reset left just level 1 unlocked in this list, so index 1 can have turned true only through
    // the win.
    EXPECT_TRUE(m.Levels[1]) << "the win unlocks level 2 in the list";
    // Done twice so that the second copy starts from whatever the first one left in the file.
    for (int reload = 0; reload < 2; ++reload) {
      ASSERT_TRUE(launch.loadSceneNow("LevelSelection"));
      launch.runFrames(2);
    }
    EXPECT_EQ(fileContents().getStars()[0], 2) << "the reloaded list's copies keep the stars";
    EXPECT_EQ(m.Stars[0], 2);
  }
  World launch(w.sharedServices());
  EXPECT_EQ(openLevelSelection(launch).Stars[0], 2) << "and so does the next launch";
  EXPECT_EQ(readTestFile(progressFile()).size(), 206u + 5u * kShippedLevels);
}

TEST_F(Progress, LevelCompletedRecordsTheStoredLevelAndReloadsTheScene) {
  LevelManger& m = openLevelSelection();
  // Start-up has already unlocked level 5, so without this the unlock check below would pass even
  // if the win did nothing.
  m.Levels[4] = false;  // as the icons would see it before start-up unlocked everything
  EXPECT_TRUE(succeeded(w.prefs().setInt("Complete", 4)));
  log.clear();

  // With "Complete" at 4 the stars go to index 3, level 4 itself, and the unlock goes to index 4,
  // the level after it.
  m.LevelCompleted(3);
  EXPECT_TRUE(log.contains("4")) << "the level number is logged bare";
  EXPECT_TRUE(m.Levels[4]) << "level 5 unlocked";
  EXPECT_EQ(m.Stars[3], 3);
  EXPECT_EQ(fileContents().getStars()[3], 3);
  EXPECT_TRUE(fileContents().getLevels()[4]);

  // A smaller count replaces a larger one.
  m.LevelCompleted(1);
  EXPECT_EQ(fileContents().getStars()[3], 1);

  w.runFrame();
  EXPECT_EQ(w.activeSceneName(), "LevelSelection");
  EXPECT_EQ(LevelManger::ins.get(), &m) << "the reload keeps the persistent component";
}

TEST_F(Progress, CompletedRecordsTheCurrentLevel) {
  LevelManger& m = openLevelSelection();
  // 9 differs from the current level, so index 8 and index 0 show which number Completed() went
  // by.
  EXPECT_TRUE(succeeded(w.prefs().setInt("Complete", 9)));
  m.Completed(2);
  EXPECT_EQ(m.Stars[0], 2) << "currentLevel is 1 on the first run";
  EXPECT_EQ(m.Stars[8], 0) << "\"Complete\" is not used";
  EXPECT_EQ(fileContents().getStars()[0], 2);
}

TEST_F(Progress, ResetKeepsOnlyLevelOneAndMarksTheFirstRunUntilTheNextStart) {
  LevelManger& m = openLevelSelection();
  EXPECT_TRUE(succeeded(w.prefs().setInt("Complete", 2)));
  m.LevelCompleted(3);
  // Runs the reload that the win asked for, so the pending load checked after Reset() is Reset's
  // own.
  w.runFrame();

  m.Reset();
  EXPECT_TRUE(w.sceneLoadPending());
  // Read before the next frame, because the reloaded scene's copy rewrites the file and clears the
  // first-run mark.
  LevelData reset = fileContents();
  EXPECT_EQ(reset.getStars(), std::vector<int32_t>(kShippedLevels, 0));
  std::vector<bool> onlyFirst(kShippedLevels, false);
  onlyFirst[0] = true;
  EXPECT_EQ(reset.getLevels(), onlyFirst);
  EXPECT_TRUE(reset.getIsGameStartedFirstTime());
  EXPECT_EQ(m.currentLevel, 1);

  // The reloaded scene's copy takes the first-run path: everything unlocked again.
  w.runFrames(2);
  EXPECT_EQ(LevelManger::ins.get(), &m);
  EXPECT_FALSE(fileContents().getIsGameStartedFirstTime());
  EXPECT_EQ(fileContents().getLevels(), std::vector<bool>(kShippedLevels, true));
  // File and component differ here on purpose: the short-lived copy unlocked everything in the
  // file, while the surviving component still holds the lists Reset gave it.
  EXPECT_EQ(m.Levels, onlyFirst) << "the persistent component keeps its own lists";
}

TEST_F(Progress, ARejectedFileIsMovedAsideBeforeFreshProgressIsWritten) {
  // A five-level record is 206 + 25 = 231 bytes, so the cuts below leave 150 and 230 bytes of it.
  std::vector<uint8_t> valid = serializeLevelData(LevelData({3, 3, 3, 3, 3}, 0, std::vector<bool>(5, true), false));
  std::vector<uint8_t> grown = valid;
  // Starts with a whole valid record and is one byte over the size limit, so its length is what
  // gets it rejected. Fewer extra bytes after a record are accepted, as a later test shows.
  grown.resize(kMaxLevelDataFileBytes + 1, 0);
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
  };
  const Case cases[] = {
      {"empty", {}},
      {"garbage", {0x42, 0x00, 0xff, 0x13}},
      {"truncated", std::vector<uint8_t>(valid.begin(), valid.begin() + 150)},
      {"last byte cut off", std::vector<uint8_t>(valid.begin(), valid.end() - 1)},
      {"grown past 1 MiB", grown},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    writeTestFile(progressFile(), c.bytes);
    log.clear();
    World world(w.sharedServices());
    LevelManger& m = createManager(world, 5);
    EXPECT_EQ(m.currentLevel, 1) << "treated like a first start";
    EXPECT_EQ(fileContents(), LevelData(std::vector<int32_t>(5, 0), 0, std::vector<bool>(5, true), false));
    const std::string aside = progressFile() + ".corrupt-1";
    // The bytes must match exactly: the file is renamed as it was, not repaired or written anew.
    EXPECT_EQ(readTestFile(aside), c.bytes) << "the rejected file is kept";
    EXPECT_TRUE(logged("cannot be read")) << "said in the log";
    EXPECT_TRUE(logged("moved it to " + aside)) << "with where it went";
    // Frees the name, so the next case can expect the suffix 1 again.
    std::filesystem::remove(aside);
  }
}

TEST_F(Progress, ARejectedFileThatCannotBeMovedAsideIsNotOverwritten) {
  const std::vector<uint8_t> damaged = {0x00, 0x01, 0x02};
  writeTestFile(progressFile(), damaged);
  // A folder the game may read but not change: the damaged file cannot be renamed.
  chmod(dir.path().c_str(), 0555);
  // Root ignores permission bits, so privileges have to be dropped for the folder to refuse the
  // rename. A child process does it, because the test process has to keep its own rights. Findings
  // come back as text, and an empty string means success.
  std::string report = runInChild([&]() -> std::string {
    if (!dropRootPrivileges()) return "cannot drop privileges";
    World world(w.sharedServices());
    LevelManger& m = createManager(world, 5);
    std::string problems;
    if (m.Levels != std::vector<bool>(5, true)) problems += "the session does not play on fresh progress; ";
    if (!logged("cannot be moved aside")) problems += "not said in the log; ";
    return problems;
  });
  // Gives write permission back so that the temporary directory can be cleared away.
  chmod(dir.path().c_str(), 0755);
  EXPECT_EQ(report, "");
  EXPECT_EQ(readTestFile(progressFile()), damaged);
}

TEST_F(Progress, ExtraBytesAfterTheRecordAreIgnoredWithOneLogLine) {
  const LevelData stored({3, 2, 1, 0, 3}, 0, std::vector<bool>(5, true), false);
  for (size_t extra : {size_t(1), size_t(1024)}) {
    SCOPED_TRACE(extra);
    std::vector<uint8_t> bytes = serializeLevelData(stored);
    // The filler is not zero, so it cannot pass for padding. Even 231 + 1024 bytes stay far below
    // the size limit.
    bytes.resize(bytes.size() + extra, 0x5A);
    writeTestFile(progressFile(), bytes);
    log.clear();
    World world(w.sharedServices());
    LevelManger& m = createManager(world, 5);
    EXPECT_EQ(m.Stars, (std::vector<int>{3, 2, 1, 0, 3})) << "every star kept";
    EXPECT_EQ(fileContents(), stored);
    EXPECT_FALSE(std::filesystem::exists(progressFile() + ".corrupt-1"));
    int lines = 0;
    // Each matching line adds one to the count. The message has no singular form, so a single
    // extra byte also reads "1 bytes".
    for (const std::string& line : log.lines)
      lines += line.find(std::to_string(extra) + " bytes after its record") != std::string::npos;
    EXPECT_EQ(lines, 1);
  }
}

TEST_F(Progress, AFileForFewerLevelsKeepsItsStarsAndGrowsToTheGamesLevels) {
  storeProgress(LevelData({3, 2}, 0, {true, true}, false));
  World world(w.sharedServices());
  LevelManger& m = createManager(world, 4);
  EXPECT_EQ(m.Stars, (std::vector<int>{3, 2, 0, 0}));
  EXPECT_EQ(m.Levels, std::vector<bool>(4, true));
  // The file had two unlocked levels, so the marker is 2, although start-up then grew the list to
  // four unlocked ones.
  EXPECT_EQ(m.currentLevel, 2);
  EXPECT_TRUE(succeeded(w.prefs().setInt("Complete", 4)));
  m.currentLevel = 1;
  m.LevelCompleted(3);  // the last level: nothing past the end, no crash
  EXPECT_EQ(fileContents().getStars(), (std::vector<int32_t>{3, 2, 0, 3}));
}

TEST_F(Progress, TheListsEndsAreSkippedNotOverrun) {
  // "Complete" of the last level has no next level to unlock; 0 (no level
  // ever chosen) has no star entry; anything else outside the list neither.
  struct Case {
    int complete;
    std::vector<int32_t> stars;
    const char* logged;
  };
  // A win unlocks index "Complete" and stores stars at index "Complete" - 1, in lists of three.
  // For 3 the unlock falls outside but the stars fit at index 2; for 0 the unlock fits at index 0
  // but the stars would need index -1; for -2 and 7 neither fits.
  for (const Case& c : {Case{3, {0, 0, 3}, "level 3 has no next level to unlock"},
                        Case{0, {0, 0, 0}, "level 0 is not a level of the list; no stars recorded"},
                        Case{-2, {0, 0, 0}, "level -2 has no next level to unlock"},
                        Case{7, {0, 0, 0}, "level 7 is not a level of the list; no stars recorded"}}) {
    SCOPED_TRACE(c.complete);
    // Each case begins without a file, so stars from the case before cannot leak in.
    std::filesystem::remove(progressFile());
    World world(w.sharedServices());
    LevelManger& m = createManager(world, 3);
    EXPECT_TRUE(succeeded(w.prefs().setInt("Complete", c.complete)));
    // Cleared after start-up, so the expected message must come from LevelCompleted.
    log.clear();
    m.LevelCompleted(3);
    EXPECT_TRUE(logged(c.logged));
    EXPECT_EQ(m.Levels.size(), 3u);
    EXPECT_EQ(fileContents().getStars(), c.stars);
  }
}

TEST_F(Progress, TwoLevelFileMatchesThePublishedLayout) {
  World world(w.sharedServices());
  LevelManger& m = createManager(world, 2);
  EXPECT_TRUE(succeeded(w.prefs().setInt("Complete", 1)));
  m.LevelCompleted(3);
  std::vector<uint8_t> bytes = readTestFile(progressFile());
  // Fatal on a wrong size, because the fixed offsets below would otherwise read outside the
  // buffer.
  ASSERT_EQ(bytes.size(), 216u);
  // Two star counts of four bytes each, low byte first: 3 for level 1 and 0 for level 2.
  EXPECT_THAT(std::vector<uint8_t>(bytes.begin() + 195, bytes.begin() + 203),
              ::testing::ElementsAre(3, 0, 0, 0, 0, 0, 0, 0));
  // One byte per level for the unlocked flags, both set because start-up unlocked everything.
  EXPECT_THAT(std::vector<uint8_t>(bytes.begin() + 213, bytes.begin() + 215), ::testing::ElementsAre(1, 1));
  EXPECT_EQ(bytes[184], 0) << "first-run marker false";
}

TEST_F(Progress, WithoutADataDirectoryProgressLastsTheSession) {
  // The services are shared, so the empty directory also reaches the world created next, and it is
  // set before that world's component starts.
  w.services().app().setDataDir({});
  World world(w.sharedServices());
  LevelManger& m = createManager(world, 3);
  EXPECT_TRUE(log.contains("LevelManger: no data directory is set; progress lasts this session only"));
  EXPECT_TRUE(succeeded(w.prefs().setInt("Complete", 1)));
  m.LevelCompleted(3);
  EXPECT_EQ(m.Stars[0], 3);
  EXPECT_TRUE(dir.entries().empty()) << "nothing is written anywhere";
}

TEST_F(Progress, TheLevelSelectionLoadedAgainKeepsOneComponentAndLiveButtons) {
  LevelManger& m = openLevelSelection();
  // Unlike loadSceneNow, this queues the load, so frames have to run before the second copy
  // exists.
  w.loadScene("LevelSelection");
  w.runFrames(2);
  EXPECT_EQ(LevelManger::ins.get(), &m);
  EXPECT_EQ(w.findObjectsOfType<LevelManger>().size(), 1u) << "the copy removed itself";

  // The buttons of the reloaded scene still reach the persistent component
  // ("Reset progress" asks first, and its "Reset" resets).
  GameObject* reset = w.findByPath("Canvas/Reset");
  ASSERT_NE(reset, nullptr);
  ASSERT_TRUE(reset->getComponent<Button>()->click());
  w.runFrame();
  GameObject* yes = w.findByPath("Canvas/ResetAsk/Box/Yes");
  // activeInHierarchy also needs each parent to be active, so this proves that the question box
  // has opened.
  ASSERT_TRUE(yes && yes->activeInHierarchy());
  ASSERT_TRUE(yes->getComponent<Button>()->click());
  // Checked before the next frame, in which the reload can clear the first-run mark again.
  EXPECT_TRUE(fileContents().getIsGameStartedFirstTime());
  w.runFrame();
  // Looked up after the reload, so this is the new scene's button and its click has to reach the
  // component that outlived the old scene.
  ASSERT_TRUE(w.findByPath("Canvas/Home")->getComponent<Button>()->click());
  w.runFrame();
  EXPECT_EQ(w.activeSceneName(), "MainMenu");
}

TEST_F(Progress, TheShippedLevelListLeadsFromAnIconIntoItsLevel) {
  openLevelSelection();
  GameObject* odd = w.findByPath("Canvas/Levels/First");
  GameObject* even = w.findByPath("Canvas/Levels/Second");
  ASSERT_TRUE(odd && even);
  // One icon per level in total, so the shipped scene uses a single layout, with even levels such
  // as 4 under Second.
  EXPECT_EQ(odd->transform().childCount() + even->transform().childCount(), size_t(kShippedLevels));
  for (GameObject* row : {odd, even})
    for (GameObject* icon : row->transform().children())
      EXPECT_TRUE(icon->getComponent<Button>()->interactable) << icon->name() << " unlocked at start-up";
  ASSERT_TRUE(w.findByPath("Canvas/Levels/Second/4")->getComponent<Button>()->click());
  w.runFrame();
  EXPECT_EQ(w.activeSceneName(), "Loading");
  // Just over the one second that the loading screen waits.
  w.runFor(1.1);
  EXPECT_EQ(w.activeSceneName(), "GamePlay");
  EXPECT_TRUE(w.findByPath("Level4")->activeSelf());
}

TEST_F(Progress, TheMoreGamesButtonShowsAndRecachesTheNetworksMainMenuInterstitial) {
  openLevelSelection();
  // Drops the requests made while the scene opened, leaving those caused by the click.
  w.services().get<engine::AdServices>().clearRequests();
  ASSERT_TRUE(w.findByPath("Canvas/MoreGames")->getComponent<Button>()->click());
  std::vector<std::string> calls;
  // Filtered by kind and placement, so requests for other ads do not disturb the expected order.
  for (const AdRequestRecord& r : w.services().get<engine::AdServices>().requests())
    if (r.service == AdKind::NetworkInterstitial && r.subject == kMainMenuPlacement) calls.push_back(r.operation);
  EXPECT_THAT(calls, ::testing::ElementsAre("show", "cache")) << "shown first, then the next one cached";
  EXPECT_TRUE(logged("Interstitial network"));
}

}  // namespace
