// With the touch controls shown, no two controls on screen overlap: the
// stick, the attack, jump and run buttons, and the buttons the scene draws.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/controls/touch_controls.h"
#include "platform/interface/ui_layout.h"
#include "support/played_level.h"

namespace {

struct Control {
  std::string name;
  engine::UiRect rect;
};

bool overlap(const engine::UiRect& a, const engine::UiRect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

/// Every control a thumb can press while the level plays.
std::vector<Control> controlsOnScreen(const engine::World& w) {
  const engine::Vec2 canvas{engine::kUiReferenceWidth, engine::kUiReferenceHeight};
  engine::TouchLayout t = engine::touchLayout(w, canvas);
  std::vector<Control> out;
  if (t.stickShown)
    out.push_back(
        {"touch stick",
         {t.stickCentre.x - t.stickRadius, t.stickCentre.y - t.stickRadius, 2 * t.stickRadius, 2 * t.stickRadius}});
  if (t.attackShown) out.push_back({t.attackFromScene ? "attack button (the scene's)" : "touch attack", t.attack});
  if (t.jumpShown) out.push_back({"touch jump", t.jump});
  if (t.runShown) out.push_back({"touch run", t.run});
  for (const engine::UiElement& e : engine::collectUi(w, canvas)) {
    if (!e.button || !e.button->interactable) continue;
    // The scene's attack button is the touch attack control itself.
    if (t.attackFromScene && e.object->name() == "AttackBtn") continue;
    out.push_back({e.object->path(), e.rect});
  }
  return out;
}

class TouchLayoutInLevel : public ::testing::TestWithParam<LevelChoice> {};

TEST_P(TouchLayoutInLevel, NoTwoControlsOverlap) {
  PlayedLevel level(GetParam().kind, GetParam().number);
  level.play(6);  // past the goal text and the opening panels' timers
  // An objective panel waiting for its OK is dismissed as a player would.
  if (auto* flow = level.w.findObjectOfType<GamePlay_Script_Handler>()) flow->okButton();
  level.frame();
  engine::TouchLayout t = engine::touchLayout(level.w, {engine::kUiReferenceWidth, engine::kUiReferenceHeight});
  EXPECT_FALSE(t.attackFromScene && t.attackDrawn()) << "a touch attack button drawn over the scene's own";
  std::vector<Control> controls = controlsOnScreen(level.w);
  ASSERT_GE(controls.size(), 4u);
  for (size_t i = 0; i < controls.size(); ++i)
    for (size_t j = i + 1; j < controls.size(); ++j)
      EXPECT_FALSE(overlap(controls[i].rect, controls[j].rect)) << levelName(GetParam().kind, GetParam().number) << ": "
                                                                << controls[i].name << " overlaps " << controls[j].name;
}

INSTANTIATE_TEST_SUITE_P(Levels, TouchLayoutInLevel,
                         ::testing::Values(LevelChoice{LevelKind::FirstFlow, 1}, LevelChoice{LevelKind::FirstFlow, 3},
                                           LevelChoice{LevelKind::FirstFlow, game::level_table::kLevelCount},
                                           LevelChoice{LevelKind::Scripted, 0}, LevelChoice{LevelKind::Scripted, 1}),
                         [](const auto& info) { return levelTestName(info.param); });

}  // namespace
