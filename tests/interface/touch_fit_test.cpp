// Played by touch, every screen of both flows gives a thumb and an eye what
// they need on every phone shape: each control at least 48 x 48 CSS pixels
// and 8 px from the next, no text under 12 px, controls inside the screen's
// safe area, and the level's touch controls as large and clear of the
// minimap. The layout checked is the window's (collectWindowUi with the
// player playing by touch; a window pixel counts as a CSS pixel), walked as
// a table of phone shapes by screens.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "level/game_playz.h"
#include "platform/controls/touch_controls.h"
#include "platform/interface/minimap_view.h"
#include "platform/interface/touch_fit.h"
#include "platform/interface/ui_layout.h"
#include "platform/services/app_services.h"
#include "platform/services/services.h"
#include "scripted/gameplay_script_handler.h"
#include "support/level_states.h"
#include "support/shipped_game.h"

namespace thumbs_and_eyes {

using engine::UiElement;
using engine::UiRect;

struct Shape {
  float width, height;  // CSS pixels of a phone held sideways
};
const Shape kShapes[] = {{640, 360}, {844, 390}, {932, 430}};

bool inside(const engine::GameObject* outer, const engine::GameObject* o) {
  for (const engine::GameObject* p = o ? o->transform().parent() : nullptr; p; p = p->transform().parent())
    if (p == outer) return true;
  return false;
}

/// A full-screen backdrop drawn after `index`, not its own, hides it for now.
bool hiddenByLaterBackdrop(const std::vector<UiElement>& list, size_t index, engine::Vec2 canvas) {
  for (size_t j = index + 1; j < list.size(); ++j) {
    const UiElement& e = list[j];
    if (!e.image || e.image->color.a < 0.5f || e.button) continue;
    if (e.rect.w * e.rect.h < 0.9f * canvas.x * canvas.y) continue;
    if (!inside(e.object, list[index].object)) return true;
  }
  return false;
}

std::string px(float v) {
  std::ostringstream s;
  s.precision(3);
  s << v;
  return s.str();
}

/// The box the words of a text take inside its rectangle at the size drawn:
/// about 0.55 of the font size per character, wrapped to the box.
UiRect wordsOf(const UiElement& e) {
  const std::string& t = e.text->text;
  const float size = e.fontSize;
  float lines = 1 + float(std::count(t.begin(), t.end(), '\n'));
  const float wide = 0.55f * size * float(t.size());
  const float w = std::min(e.rect.w, wide);
  if (wide > e.rect.w) lines = std::max(lines, std::ceil(wide / std::max(e.rect.w, 1.0f)));
  const float h = lines * size * 1.15f;
  const int a = e.text->alignment;
  const float x = a == 0 ? e.rect.x : a == 2 ? e.rect.x + e.rect.w - w : e.rect.x + (e.rect.w - w) / 2;
  return {x, e.rect.y + (e.rect.h - h) / 2, w, h};
}

/// What falls short of a thumb or an eye on the screen shown, at `shape`.
std::string shortfalls(engine::World& w, Shape shape) {
  const engine::UiScaler scaler = engine::UiScaler::forWindow(shape.width, shape.height);
  const float css = scaler.scale;  // CSS pixels per reference unit (a window pixel is one)
  const engine::Vec2 canvas = scaler.canvasSize;
  const engine::UiFit fit = engine::touchFit(scaler, 1);
  const std::vector<UiElement> list = engine::collectWindowUi(w, scaler);
  constexpr float kSlack = 0.5f;  // CSS pixels
  struct Control {
    std::string what;
    UiRect rect;
    int canvas;
    const engine::GameObject* object;
  };
  std::vector<Control> controls;
  std::vector<std::pair<std::string, UiRect>> texts;  // not on a control
  std::string out;
  for (size_t i = 0; i < list.size(); ++i) {
    const UiElement& e = list[i];
    if (hiddenByLaterBackdrop(list, i, canvas)) continue;
    if (e.text && !e.text->text.empty() && e.text->color.a > 0.05f &&
        e.fontSize * css < engine::kReadableTextCss - 0.01f)
      out += "  text " + e.object->path() + " \"" + e.text->text + "\" " + px(e.fontSize * css) + " px\n";
    if (e.text && !e.text->text.empty() && e.text->color.a > 0.05f && !e.owner)
      texts.push_back({e.object->path() + " \"" + e.text->text + "\"", wordsOf(e)});
    if (!e.button || e.rect.w <= 0 || e.rect.h <= 0) continue;
    if (e.rect.w * e.rect.h > 0.5f * canvas.x * canvas.y) continue;  // a tap anywhere
    if (std::any_of(controls.begin(), controls.end(), [&](const Control& c) { return inside(c.object, e.object); }))
      continue;
    controls.push_back({"button " + e.object->path(), e.rect, e.canvas, e.object});
  }
  // The level's touch controls, as the window lays them out.
  const engine::TouchLayout t = engine::touchLayout(w, canvas);
  if (t.stickShown) {
    const float r = t.stickRadius;
    controls.push_back({"touch stick", {t.stickCentre.x - r, t.stickCentre.y - r, 2 * r, 2 * r}, -1, nullptr});
  }
  if (t.attackDrawn()) controls.push_back({"touch attack", t.attack, -1, nullptr});
  if (t.jumpShown) controls.push_back({"touch jump", t.jump, -1, nullptr});
  if (t.runShown) controls.push_back({"touch run", t.run, -1, nullptr});
  const UiRect& safe = fit.safe;
  for (const Control& c : controls) {
    const UiRect& r = c.rect;
    if (r.w * css < engine::kThumbCss - kSlack || r.h * css < engine::kThumbCss - kSlack)
      out += "  " + c.what + " " + px(r.w * css) + " x " + px(r.h * css) + " px\n";
    const float k = kSlack / css;
    if (r.x < safe.x - k || r.y < safe.y - k || r.x + r.w > safe.x + safe.w + k || r.y + r.h > safe.y + safe.h + k)
      out += "  " + c.what + " outside the safe area\n";
  }
  for (size_t a = 0; a < controls.size(); ++a)
    for (size_t b = a + 1; b < controls.size(); ++b) {
      const Control &ca = controls[a], &cb = controls[b];
      // Touch controls keep off the scene's controls too; a scene's canvases lie over each other.
      if (ca.canvas != cb.canvas && ca.canvas >= 0 && cb.canvas >= 0) continue;
      const UiRect &ra = ca.rect, &rb = cb.rect;
      const float dx = std::max(rb.x - (ra.x + ra.w), ra.x - (rb.x + rb.w)) * css;
      const float dy = std::max(rb.y - (ra.y + ra.h), ra.y - (rb.y + rb.h)) * css;
      if (std::max(dx, dy) < engine::kThumbGapCss - kSlack)
        out += "  " + ca.what + " and " + cb.what + " " + px(std::max(dx, dy)) + " px apart\n";
    }
  // No text lies under a control (a control's own label is part of it).
  for (const auto& [what, r] : texts)
    for (const Control& c : controls) {
      const UiRect& b = c.rect;
      if (r.x + 1 < b.x + b.w && b.x + 1 < r.x + r.w && r.y + 1 < b.y + b.h && b.y + 1 < r.y + r.h)
        out += "  text " + what + " under " + c.what + "\n";
    }
  for (const engine::MinimapView& m : engine::minimapViews(w, canvas))
    if (t.jumpShown && t.jump.x < m.rect.x + m.rect.w && m.rect.x < t.jump.x + t.jump.w &&
        t.jump.y < m.rect.y + m.rect.h && m.rect.y < t.jump.y + t.jump.h)
      out += "  touch jump over the minimap\n";
  return out;
}

class ThumbsAndEyes : public ShippedGameTest {
 protected:
  void SetUp() override {
    ShippedGameTest::SetUp();
    w.services().app().setPlaysByTouch(true);
  }
  void open(const std::string& scene) {
    w.services().setPrefs(nullptr);
    EXPECT_TRUE(succeeded(w.prefs().setInt("CurrentLevel", 1)));
    w.setTimeScale(1);
    ASSERT_TRUE(succeeded(w.loadSceneNow(scene)));
    w.runFor(3);  // past loading covers and start-up gauges
  }
  /// Every shape's shortfalls on the screen shown, named `where`.
  std::string check(const std::string& where) {
    std::string found;
    for (const Shape& s : kShapes)
      if (std::string c = shortfalls(w, s); !c.empty())
        found += where + " at " + px(s.width) + "x" + px(s.height) + ":\n" + c;
    return found;
  }
};

TEST_F(ThumbsAndEyes, EveryMenuScreenAndDialogOfBothFlows) {
  struct Screen {
    const char* scene;
    std::vector<std::string> taps;
  };
  const Screen screens[] = {
      {"MainMenu", {}},  // the consent dialog
      {"MainMenu", {"MainMenuDialogs/PrivacyPanel/Box/Agree"}},
      {"MainMenu", {"MainMenuDialogs/PrivacyPanel/Box/Agree", "MainMenuCanvas/MainPanel/Settings"}},
      {"MainMenu", {"MainMenuDialogs/PrivacyPanel/Box/Agree", "SelectionMenu/Home/Hunts"}},
      {"MainMenu",
       {"MainMenuDialogs/PrivacyPanel/Box/Agree", "SelectionMenu/Home/Hunts", "SelectionMenu/SelectionPanel/Levels"}},
      {"MainMenu",
       {"MainMenuDialogs/PrivacyPanel/Box/Agree", "SelectionMenu/Home/Hunts", "SelectionMenu/SelectionPanel/Settings"}},
      {"CharacterStore", {}},
      {"LevelSelection", {}},
      {"LevelSelection", {"Canvas/Reset"}},
      {"LevelSelect", {}},
      {"ScriptedMenu", {}},
      {"ScriptedMenu", {"MenuCanvas/Consent/Accept"}},
      {"ScriptedMenu", {"MenuCanvas/Consent/Accept", "MenuCanvas/MainMenu/Play"}},
      {"ScriptedMenu", {"MenuCanvas/Consent/Accept", "MenuCanvas/MainMenu/Characters"}},
      {"ScriptedMenu", {"MenuCanvas/Consent/Accept", "MenuCanvas/MainMenu/Settings"}},
  };
  std::string found;
  for (const Screen& s : screens) {
    open(s.scene);
    std::string where = s.scene;
    for (const std::string& path : s.taps) {
      tap(path);
      w.runFor(0.1);
      where += " > " + path;
    }
    found += check(where);
  }
  EXPECT_TRUE(found.empty()) << found;
}

TEST_F(ThumbsAndEyes, EveryStateOfALevelOfBothFlows) {
  std::vector<level_states::FirstFlowState> states = level_states::firstFlowLevelStates();
  states.insert(states.begin() + 2, {"paused, settings", [this](engine::World&, GamePlayz& g) {
                                       g.OnPause(), tap("Canvas/WinPause/Settings");
                                     }});
  std::string found;
  for (const level_states::FirstFlowState& s : states) {
    open("GamePlay");
    s.enter(w, *GamePlayz::ins.get());
    w.runFrames(6);
    found += check(std::string("level 1, ") + s.name);
  }
  for (int level : {0, 1})
    for (const level_states::ScriptedState& s : level_states::scriptedLevelStates()) {
      open("ScriptedMenu");
      EXPECT_TRUE(succeeded(w.prefs().setInt("SelectedLevel", level)));
      ASSERT_TRUE(succeeded(w.loadSceneNow("Level1")));
      w.runFor(3);
      s.enter(w, *GamePlay_Script_Handler::gsh.get());
      w.runFrames(6);
      found += check("scripted level " + std::to_string(level) + ", " + s.name);
    }
  EXPECT_TRUE(found.empty()) << found;
}

TEST_F(ThumbsAndEyes, TheFitGrowsOnlyWhatTouchNeedsAndLeavesTheDesktopLayout) {
  open("LevelSelection");
  const engine::UiScaler phone = engine::UiScaler::forWindow(640, 360);
  w.services().app().setPlaysByTouch(false);
  const std::vector<UiElement> desktop = engine::collectWindowUi(w, phone);
  const std::vector<UiElement> plain = engine::collectUi(w, phone.canvasSize);
  ASSERT_EQ(desktop.size(), plain.size());
  for (size_t i = 0; i < plain.size(); ++i) {
    EXPECT_EQ(desktop[i].rect.x, plain[i].rect.x) << plain[i].object->path();
    EXPECT_EQ(desktop[i].rect.h, plain[i].rect.h) << plain[i].object->path();
  }
  // Two device pixels per CSS pixel: half as many reference units make 48 CSS pixels.
  const engine::UiFit one = engine::touchFit(phone, 1), two = engine::touchFit(phone, 2);
  EXPECT_FLOAT_EQ(one.minControl, 96);
  EXPECT_FLOAT_EQ(two.minControl, 192);
  EXPECT_FLOAT_EQ(one.minText, 24);
  const engine::UiFit notched = engine::touchFit(phone, 1, {0, 44, 21, 44});
  EXPECT_FLOAT_EQ(notched.safe.x, 88);
  EXPECT_FLOAT_EQ(notched.safe.y, 42);
  EXPECT_FLOAT_EQ(notched.safe.x + notched.safe.w, 1280 - 88);
  EXPECT_FLOAT_EQ(notched.safe.y + notched.safe.h, 720 - 16);
}

}  // namespace thumbs_and_eyes
