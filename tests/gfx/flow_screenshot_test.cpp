// Both menu flows played in the window, step by step: before each click the
// program's own screenshot shows the button, and a pointer at the button's
// centre on screen reaches that very button (the hit-test the window uses
// for mouse and touch). The last step of each flow shows the level.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "../../app/log_tap.h"
#include "../../app/script.h"
#include "../../app/script_runner.h"
#include "platform/ads/ads.h"
#include "platform/app_services.h"
#include "platform/interface/ui_layout.h"
#include "platform/runtime.h"
#include "platform/world.h"
#include "screenshot_support.h"
#include "support/temp_dir.h"

namespace {

/// One step: script lines that lead up to it, then the button it clicks
/// ("" for the last step) in the scene it expects.
struct Step {
  const char* lines;
  const char* scene;
  const char* click;
};

/// Runs `text` in this process on a fresh game; the world is left as the script left it.
struct InProcessRun {
  engine::ScopedAppServices services;
  engine::ScopedAds ads;
  TempDir data;
  engine::GameRuntime runtime;
  cli::LogTap log{nullptr, true};
  std::ostringstream out;
  std::string error;

  explicit InProcessRun(const std::string& text) {
    if (!runtime.boot({data.path().string(), "", "MainMenu"}, error)) return;
    cli::ParseResult parsed = cli::parseScript(text);
    if (!parsed.ok()) {
      error = parsed.error->message;
      return;
    }
    cli::ScriptRunner runner(runtime.world(), log, out);
    cli::ScriptOutcome outcome = runner.run(parsed.script);
    runner.frame();  // the windowed run draws one more frame before its picture
    if (outcome.kind != cli::ScriptOutcome::Kind::Finished) error = outcome.message;
  }
};

void playFlow(const std::vector<Step>& steps) {
  if (!shots::xvfbAvailable()) GTEST_SKIP() << "xvfb-run is not installed";
  std::string script;
  for (size_t i = 0; i < steps.size(); ++i) {
    const Step& step = steps[i];
    script += step.lines;
    SCOPED_TRACE(testing::Message() << "step " << i + 1 << " in " << step.scene
                                    << (*step.click ? std::string(", before clicking ") + step.click : std::string()));
    TempDir dir;
    std::string file = dir.file("steps.txt");
    std::ofstream(file) << script;
    shots::Shot shot = shots::shoot({"--script", file}, dir.path());
    if (shots::noWindowIn(shot)) GTEST_SKIP() << "built without a window";
    ASSERT_EQ(shot.status, 0) << shot.err;
    EXPECT_NE(shot.out.find(std::string("scene ") + step.scene + ")"), std::string::npos) << shot.out;
    EXPECT_GT(shots::brightnessSpread(shot.picture), 3);

    if (*step.click) {
      InProcessRun game(script);
      ASSERT_TRUE(game.error.empty()) << game.error;
      engine::GameObject* o = game.runtime.world().findByPath(step.click);
      ASSERT_NE(o, nullptr);
      engine::Button* button = o->getComponent<engine::Button>();
      ASSERT_NE(button, nullptr);
      engine::UiRect r = engine::layoutRect(*o, {1280, 720});
      engine::Vec2 centre{r.x + r.w / 2, r.y + r.h / 2};
      EXPECT_EQ(engine::buttonAt(engine::collectUi(game.runtime.world(), {1280, 720}), centre), button)
          << "a pointer at its centre on screen reaches another element";
      // The picture shows the button's own colour at the edge of its box.
      if (engine::Image* image = o->getComponent<engine::Image>(); image && image->color.a == 1 && image->sprite.empty()) {
        auto byte = [](float v) { return int(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
        shots::Rgb expected{byte(image->color.r), byte(image->color.g), byte(image->color.b)};
        shots::Rgb seen = shot.picture.at(int(r.x + 5), 719 - int(r.y + r.h / 2));
        EXPECT_TRUE(shots::near(seen, expected, 10))
            << "sees " << seen.r << "," << seen.g << "," << seen.b << " instead of " << expected.r << "," << expected.g
            << "," << expected.b;
      }
      script += std::string("click ") + step.click + "\n";
    }
  }
}

TEST(FlowScreenshots, FirstFlowFromTheMainMenuIntoALevel) {
  playFlow({
      {"frames 2\nseconds 2\n", "MainMenu", "MainMenuDialogs/PrivacyPanel/Box/Agree"},
      {"", "MainMenu", "MainMenuCanvas/MainPanel/Play"},
      {"frames 2\n", "CharacterStore", "StoreCanvas/Shop/PlayButton"},
      {"frames 2\n", "LevelSelection", "Canvas/Levels/First/1"},
      {"frames 2\n", "Loading", ""},
      {"seconds 1.5\n", "GamePlay", ""},
  });
}

TEST(FlowScreenshots, SecondFlowFromTheSelectionMenuIntoTheScriptedLevel) {
  playFlow({
      // On a first launch the consent dialog covers everything: a player agrees first.
      {"frames 2\nseconds 2.1\n", "MainMenu", "MainMenuDialogs/PrivacyPanel/Box/Agree"},
      {"", "MainMenu", "SelectionMenu/Home/Hunts"},
      {"", "MainMenu", "SelectionMenu/SelectionPanel/Levels"},
      {"", "MainMenu", "SelectionMenu/LevelSelection/Levels/Level0"},
      {"frames 2\nseconds 2.1\n", "Level1", "HUD/Objective/Ok"},
      {"seconds 1\n", "Level1", ""},
  });
}

}  // namespace
