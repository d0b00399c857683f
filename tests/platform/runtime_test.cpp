/*
 * Boots GameRuntime against fixture or hand-written assets in a temporary folder, then checks
 * either the world it set up or the text of the error it returned. The shared module's boot hook
 * leaves its findings in a static record, so a test that reads that record must reset it before
 * booting. The data directory, asset directory and first scene go in through RuntimeOptions; the
 * world is reached through the runtime after a successful boot. The search order for the asset
 * directory is checked separately, without a runtime.
 */
#include "platform/runtime/runtime.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/audio.h"
#include "platform/base/log.h"
#include "platform/physics/physics.h"
#include "platform/resources.h"
#include "platform/services/app_services.h"
#include "platform/services/services.h"
#include "platform/storage/preferences.h"
#include "platform/world.h"
#include "support/env_override.h"
#include "support/status_checks.h"
#include "support/temp_dir.h"

using namespace engine;

namespace {

namespace fs = std::filesystem;

const std::string kAssets = std::string(PREDATOR_TEST_FIXTURES "/app/assets");

// What the boot hook saw when it ran.
struct HookView {
  int runs = 0;
  std::string scene;
  size_t objects = 0;
};
// The record is a function-local static because the hook captures nothing and has no other way to
// report. It lives for the whole process, so `runs` adds up over boots until a test assigns a
// fresh HookView.
HookView& hookView() {
  static HookView v;
  return v;
}

// A module of one boot hook and an autoplay that marks the world.
const GameModule& testModule() {
  static const GameModule module = [] {
    GameModule m;
    m.bootHooks = {[](World& w) {
      ++hookView().runs;
      hookView().scene = w.activeSceneName();
      hookView().objects = w.objectCount();
      w.audio().addClip({"boot-clip", 0.5f, 22050, {}});
    }};
    m.autoplay = [](World& w) { w.createObject("autoplay-driver"); };
    return m;
  }();
  return module;
}

class Runtime : public ::testing::Test {
 protected:
  // Fills RuntimeOptions by position: data directory, assets, first scene. Repeated calls in one
  // test name the same data directory, so runtimes booted one after another share it.
  RuntimeOptions options(const std::string& assets, const std::string& scene = "Menu") {
    return {data.file("data"), assets, scene};
  }
  TempDir data;
};

TEST_F(Runtime, BootsDataDirAssetsHooksThenTheFirstScene) {
  hookView() = {};
  // A weak pointer watches the services without keeping them alive. The inner block ends the
  // runtime first, so `expired()` after it shows that no other owner is left.
  std::weak_ptr<Services> services;
  {
    GameRuntime runtime(testModule());
    ASSERT_TRUE(succeeded(runtime.boot(options(kAssets))));
    World& w = runtime.world();
    services = w.sharedServices();
    EXPECT_EQ(w.activeSceneName(), "Menu");
    EXPECT_NE(w.findByPath("Canvas/Play"), nullptr);
    EXPECT_NE(w.resources().sprite("on"), nullptr);
    EXPECT_NE(w.audio().clip("boot-clip"), nullptr);
    EXPECT_NE(physicsOf(w), nullptr);
    EXPECT_EQ(hookView().runs, 1);
    EXPECT_EQ(hookView().scene, "") << "boot hooks run before the first scene";
    EXPECT_EQ(hookView().objects, 0u);
    EXPECT_TRUE(runtime.startAutoplay());
    EXPECT_NE(w.findByPath("autoplay-driver"), nullptr) << "the module's autoplay runs on the runtime's world";

    EXPECT_EQ(runtime.dataDir(), fs::path(data.file("data")));
    EXPECT_EQ(runtime.world().services().app().dataDir(), runtime.dataDir());
    EXPECT_EQ(runtime.world().services().app().assetDir(), fs::absolute(kAssets).lexically_normal())
        << "the assets booted from, for what the game reads beside its scenes";
    EXPECT_EQ(runtime.world().prefs().file(), runtime.dataDir() / "prefs.sqlite");
    log("runtime test line");
    // The log is read while the runtime is still alive, so a line must have reached the file by
    // the time `log` returns; text held in a buffer until shutdown would fail here.
    std::ifstream logFile(runtime.dataDir() / "predator.log");
    std::string text(std::istreambuf_iterator<char>(logFile), {});
    EXPECT_NE(text.find("runtime test line"), std::string::npos);
  }
  EXPECT_TRUE(services.expired()) << "the runtime frees its services, and so closes its store, when it ends";
}

TEST_F(Runtime, BadAssetsStopTheBootWithTheFileNamed) {
  // Writes an asset folder whose menu scene is a copy of the good fixture, so a failure comes from
  // the list or resources passed in. Each call needs a new folder name, because `copy_file` fails
  // when its target exists. The unnamed streams close at the end of their statements, before a
  // boot reads the files.
  auto writeAssets = [&](const std::string& dir, const std::string& buildList, const std::string& resources) {
    fs::create_directories(data.path() / dir / "scenes");
    std::ofstream(data.path() / dir / "scenes" / "build.json") << buildList;
    std::ofstream(data.path() / dir / "resources.json") << resources;
    fs::copy_file(kAssets + "/scenes/menu.json", data.path() / dir / "scenes" / "menu.json");
    return data.file(dir);
  };
  const std::string goodList = R"({"scenes": [{"name": "Menu", "file": "menu.json"}]})";
  const std::string goodResources = R"({"sprites": []})";
  struct Case {
    std::string assets, scene, message;
  };
  // One fault per row, with a fragment the error must contain. The sprite entry has a label but no
  // name, so the message points at `/sprites/0`; the last row has good files and asks for a scene
  // the list lacks.
  const Case cases[] = {
      {data.file("nowhere"), "Menu", "asset directory"},
      {writeAssets("bad-list", "{\"scenes\": 3", goodResources), "Menu", "build.json"},
      {writeAssets("bad-resources", goodList, "{\"sprites\": [{\"label\": 1}]}"), "Menu", "resources.json: /sprites/0"},
      {writeAssets("good", goodList, goodResources), "Elsewhere", "\"Elsewhere\" is not in the build list"},
  };
  LogCapture quiet;
  for (const Case& c : cases) {
    GameRuntime runtime(testModule());
    auto outcome = runtime.boot(options(c.assets, c.scene));
    EXPECT_FALSE(outcome) << c.message;
    const std::string& error = outcome.error();
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
  }
}

TEST_F(Runtime, AModuleWithoutAnAutoplayRefusesToStartOne) {
  GameModule bare;
  GameRuntime runtime(bare);
  ASSERT_TRUE(succeeded(runtime.boot(options(kAssets))));
  EXPECT_FALSE(runtime.startAutoplay());
}

TEST_F(Runtime, AnUnusableDataDirectoryStopsTheBoot) {
  // A regular file stands where a parent folder is needed, so `file/data` cannot be created
  // whatever permissions the test runs with.
  std::ofstream(data.file("file")) << "x";
  GameRuntime runtime(testModule());
  auto outcome = runtime.boot({data.file("file") + "/data", kAssets, "Menu"});
  EXPECT_FALSE(outcome);
  const std::string& error = outcome.error();
  EXPECT_NE(error.find("data directory"), std::string::npos) << error;
  EXPECT_NE(error.find("--data-dir"), std::string::npos) << error;
}

TEST_F(Runtime, ALogFileThatCannotBeOpenedIsReportedAndTheGameStarts) {
  fs::create_directories(data.path() / "data" / "predator.log");  // a directory in its place
  // Capture starts before the boot because the complaint about the log file is made during it.
  LogCapture log;
  GameRuntime runtime(testModule());
  EXPECT_TRUE(succeeded(runtime.boot(options(kAssets))));
  bool reported = false;
  for (const std::string& line : log.lines) reported |= line.find("cannot open the log file") != std::string::npos;
  EXPECT_TRUE(reported);
}

TEST(AssetDir, ArgumentThenEnvironmentThenBuiltIn) {
  EnvOverride env;
  env.set("PREDATOR_ASSETS", "/env/assets");
  // Both sources are set here, so this shows the argument winning over the environment. A relative
  // argument, further down, is resolved against the current directory.
  EXPECT_EQ(resolveAssetDir("/arg/assets").path, fs::path("/arg/assets"));
  EXPECT_EQ(resolveAssetDir("/arg/assets").source, "--assets");
  EXPECT_EQ(resolveAssetDir("").path, fs::path("/env/assets"));
  EXPECT_EQ(resolveAssetDir("rel").path, fs::current_path() / "rel");
  env.set("PREDATOR_ASSETS", "");
  EXPECT_EQ(resolveAssetDir("").path, fs::path(PREDATOR_ASSET_DIR).lexically_normal());
  EXPECT_EQ(resolveAssetDir("").source, "built in");
}

}  // namespace
