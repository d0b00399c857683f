// The character chosen in the carousel is the one a scripted level spawns:
// every character the carousel offers exists in the level scene, looking as
// it does on the carousel's stage, and a stored index the scene has no
// template for spawns character 0 with one log line.
#include <gtest/gtest.h>

#include "platform/base/log.h"
#include "platform/components/render_model.h"
#include "scripted/gameplay_script_handler.h"
#include "scripted/level_mode_handler.h"
#include "scripted/menu_script_handler.h"
#include "scripted/selection_store_handler.h"
#include "scripted_test_support.h"
#include "support/status_checks.h"

namespace {

const std::string kCarousel = "MenuCanvas/SelectionPanel";

struct Look {
  std::string mesh;
  engine::Color color;
};

Look lookOf(const engine::GameObject& o) {
  const auto* r = o.getComponent<engine::MeshRenderer>();
  EXPECT_NE(r, nullptr) << o.path();
  return r ? Look{r->mesh, r->color} : Look{};
}

class ChosenCharacter : public scripted_test::Flow {
 protected:
  /// The character the current level spawned; null when none.
  engine::GameObject* spawned() {
    auto* flow = at("GamePlay")->getComponent<GamePlay_Script_Handler>();
    LevelMode_Handler* mode = flow ? flow->returnLevelModelHandler() : nullptr;
    return mode ? mode->Player.get() : nullptr;
  }
};

void expectSameLook(const Look& a, const Look& b, const std::string& what) {
  EXPECT_EQ(a.mesh, b.mesh) << what;
  EXPECT_TRUE(a.color == b.color) << what << ": colours differ";
}

}  // namespace

TEST_F(ChosenCharacter, EachCarouselCharacterSelectedSpawnsInTheScriptedLevelAsShown) {
  load("ScriptedMenu");
  const size_t offered = at(kCarousel)->getComponent<SelectionStoreHandler>()->objectSelected.size();
  ASSERT_GE(offered, 2u);
  for (size_t i = 0; i < offered; ++i) {
    SCOPED_TRACE("character " + std::to_string(i));
    EXPECT_TRUE(succeeded(w.prefs().setInt("UnlockedPlayer" + std::to_string(i), 1)));
    load("ScriptedMenu");
    advance(2.1);
    MenuScript_Handler::msh->showSelectionScene();
    w.runFrames(1);
    auto& carousel = *at(kCarousel)->getComponent<SelectionStoreHandler>();
    while (carousel.currentSelected < int(i)) ASSERT_TRUE(press(kCarousel + "/Right"));
    Look onStage = lookOf(*carousel.objectSelected[i]);
    w.runFrames(1);  // the slot shows the select button of the character on display
    ASSERT_TRUE(press(kCarousel + "/SelectControl/Slot" + std::to_string(i) + "/Select"));
    w.runFrames(2);
    ASSERT_EQ(w.activeSceneName(), "Level1");
    engine::GameObject* character = spawned();
    ASSERT_NE(character, nullptr) << "the chosen character spawns";
    expectSameLook(lookOf(*character), onStage, "looks as on the carousel");
    EXPECT_EQ(pref("currentSelectedPlayer", -1), int(i)) << "the key the first flow's level reads";
  }
}

TEST_F(ChosenCharacter, AStoredIndexWithoutATemplateSpawnsCharacterZeroWithOneLogLine) {
  load("Level1");
  w.runFrames(1);
  ASSERT_NE(spawned(), nullptr);
  Look first = lookOf(*spawned());
  for (int stored : {-1, 4, 1000}) {
    SCOPED_TRACE(stored);
    EXPECT_TRUE(succeeded(w.prefs().setInt("CurrentSelectedPlayer", stored)));
    engine::LogCapture log;
    load("Level1");
    w.runFrames(1);
    ASSERT_NE(spawned(), nullptr) << "a character to play, not a level that waits out its timer";
    expectSameLook(lookOf(*spawned()), first, "character 0");
    int lines = 0;
    for (const std::string& line : log.lines) lines += line.find("no character template") != std::string::npos;
    EXPECT_EQ(lines, 1);
    EXPECT_TRUE(
        log.contains("LevelMode_Handler: no character template " + std::to_string(stored) + "; character 0 is placed"));
  }
}
