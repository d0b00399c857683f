// No interface element of a shipped scene lies over another it should not:
// buttons, texts (by the extent of their words), the minimap and the touch
// controls, in every scene of both flows and in each level's states (play,
// pause, success, failure), and none lies beyond the screen's edges. The
// headless layout is the one the window draws (ui_layout.h), so the check is
// exact for boxes; it is made at the reference size and at the shapes of
// wide phones, whose canvas is wider and lower.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "facts/level_table.h"
#include "level/game_playz.h"
#include "scripted/gameplay_script_handler.h"
#include "platform/controls/touch_controls.h"
#include "platform/interface/minimap_view.h"
#include "platform/interface/ui_layout.h"
#include "support/level_states.h"
#include "support/shipped_game.h"
#include "support/status_checks.h"

namespace {

using engine::GameObject;
using engine::UiElement;
using engine::UiRect;

/// The canvases checked: the reference, and phones from 640x360 to 932x430.
const std::vector<std::pair<const char*, engine::Vec2>> kShapes = {
    {"1280x720", {1280, 720}},
    {"640x360 phone", engine::UiScaler::forWindow(640, 360).canvasSize},
    {"844x390 phone", engine::UiScaler::forWindow(844, 390).canvasSize},
    {"932x430 phone", engine::UiScaler::forWindow(932, 430).canvasSize},
};
engine::Vec2 kCanvas{1280, 720};  // the one being checked

/// A thing on screen that must not overlap another.
struct Part {
  std::string what;
  UiRect rect;
  const GameObject* object = nullptr;  // null for the minimap and touch controls
  const engine::Button* owner = nullptr;
};

bool overlap(const UiRect& a, const UiRect& b) {
  constexpr float kSlack = 1;  // touching edges are fine
  return a.x + kSlack < b.x + b.w && b.x + kSlack < a.x + a.w && a.y + kSlack < b.y + b.h && b.y + kSlack < a.y + a.h;
}

bool isAncestor(const GameObject* a, const GameObject* b) {
  for (const GameObject* o = b ? b->transform().parent() : nullptr; o; o = o->transform().parent())
    if (o == a) return true;
  return false;
}

/// The box the words of a text take inside its rectangle: about 0.55 of the
/// font size per character on one line, as wide as the box at most.
UiRect wordsOf(const UiElement& e) {
  const engine::Text& t = *e.text;
  float size = float(t.fontSize);
  float lines = 1 + float(std::count(t.text.begin(), t.text.end(), '\n'));
  float w = std::min(e.rect.w, 0.55f * size * float(t.text.size()));
  if (w >= e.rect.w - 1)
    lines = std::max(lines, std::ceil(0.55f * size * float(t.text.size()) / std::max(e.rect.w, 1.0f)));
  float h = std::min(e.rect.h, lines * size * 1.15f);
  float x = t.alignment == 0 ? e.rect.x : t.alignment == 2 ? e.rect.x + e.rect.w - w : e.rect.x + (e.rect.w - w) / 2;
  return {x, e.rect.y + (e.rect.h - h) / 2, w, h};
}

/// A full-screen backdrop (a panel or cover) drawn after `index` hides what lies before it.
bool coveredByLaterBackdrop(const std::vector<UiElement>& list, size_t index) {
  for (size_t j = index + 1; j < list.size(); ++j) {
    const UiElement& e = list[j];
    if (!e.image || e.image->color.a < 0.5f || e.button) continue;
    if (e.rect.w * e.rect.h < 0.9f * kCanvas.x * kCanvas.y) continue;
    if (!isAncestor(e.object, list[index].object)) return true;
  }
  return false;
}

/// What is drawn; with `covered`, also what a later backdrop hides for now.
std::vector<Part> partsOnScreen(engine::World& w, bool covered = false) {
  std::vector<UiElement> list = engine::collectUi(w, kCanvas);
  std::vector<Part> parts;
  for (size_t i = 0; i < list.size(); ++i) {
    const UiElement& e = list[i];
    if (!covered && coveredByLaterBackdrop(list, i)) continue;
    if (e.button && e.owner == e.button) parts.push_back({"button " + e.object->path(), e.rect, e.object, e.button});
    if (e.text && !e.text->text.empty() && e.text->color.a > 0.05f)
      parts.push_back({"text " + e.object->path() + " \"" + e.text->text + "\"", wordsOf(e), e.object, e.owner});
  }
  for (const engine::MinimapView& m : engine::minimapViews(w, kCanvas)) parts.push_back({"minimap", m.rect});
  engine::TouchLayout t = engine::touchLayout(w, kCanvas);
  if (t.stickShown && !t.stickFromScene)
    parts.push_back(
        {"touch stick",
         {t.stickCentre.x - t.stickRadius, t.stickCentre.y - t.stickRadius, 2 * t.stickRadius, 2 * t.stickRadius}});
  if (t.attackShown && !t.attackFromScene) parts.push_back({"touch attack", t.attack});
  if (t.jumpShown) parts.push_back({"touch jump", t.jump});
  return parts;
}

/// The buttons and touch controls that reach beyond the screen's edges.
std::string beyondTheEdges(const std::vector<Part>& parts) {
  constexpr float kSlack = 1;
  std::string out;
  for (const Part& p : parts) {
    if (p.what.rfind("button ", 0) != 0 && p.what.rfind("touch ", 0) != 0) continue;
    const UiRect& r = p.rect;
    if (r.x < -kSlack || r.y < -kSlack || r.x + r.w > kCanvas.x + kSlack || r.y + r.h > kCanvas.y + kSlack)
      out += "  " + p.what + " reaches beyond the screen\n";
  }
  return out;
}

/// Every pair of parts that overlap although neither belongs to the other.
std::string clashes(engine::World& w) {
  std::vector<Part> parts = partsOnScreen(w);
  std::string out;
  for (size_t i = 0; i < parts.size(); ++i)
    for (size_t j = i + 1; j < parts.size(); ++j) {
      const Part& a = parts[i];
      const Part& b = parts[j];
      if (a.object && b.object &&
          (a.object == b.object || isAncestor(a.object, b.object) || isAncestor(b.object, a.object)))
        continue;
      if (a.owner && a.owner == b.owner) continue;  // a button's own label and icons
      if (overlap(a.rect, b.rect)) out += "  " + a.what + " overlaps " + b.what + "\n";
    }
  return out + beyondTheEdges(parts);
}

/// `clashes` on every shape, each with its name.
std::string clashesOnEveryShape(engine::World& w) {
  std::string out;
  for (const auto& [name, canvas] : kShapes) {
    kCanvas = canvas;
    if (std::string c = clashes(w); !c.empty()) out += " " + std::string(name) + ":\n" + c;
  }
  kCanvas = kShapes[0].second;
  return out;
}

class InterfaceLayout : public ShippedGameTest {
 protected:
  void open(const std::string& scene) {
    ASSERT_TRUE(succeeded(w.loadSceneNow(scene)));
    w.runFor(0.5);
  }
};

TEST_F(InterfaceLayout, NoSceneOfEitherFlowHasElementsOverEachOther) {
  std::string found;
  for (const engine::BuildList::Entry& scene : w.buildList().scenes) {
    open(scene.name);
    w.runFor(3.5);  // past loading covers and start-up gauges
    std::string c = clashesOnEveryShape(w);
    if (!c.empty()) found += scene.name + ":\n" + c;
  }
  EXPECT_TRUE(found.empty()) << found;
}

TEST_F(InterfaceLayout, EveryPanelOfEverySceneKeepsItsButtonsOnTheScreenOfEveryShape) {
  std::string found;
  for (const engine::BuildList::Entry& scene : w.buildList().scenes) {
    open(scene.name);
    // The panels a scene opens later: the inactive children of its canvases
    // (a canvas the scene hides is shown for its panels: the other flow's menu).
    std::vector<GameObject*> panels;
    for (GameObject* root : w.roots()) {
      if (!root->getComponent<engine::Canvas>()) continue;
      for (GameObject* child : root->transform().children())
        if (!child->activeSelf()) panels.push_back(child);
    }
    for (GameObject* panel : panels) {
      GameObject* canvas = panel->transform().parent();
      const bool canvasShown = canvas && canvas->activeSelf();
      if (canvas) canvas->setActive(true);
      panel->setActive(true);
      for (const auto& [name, canvas] : kShapes) {
        kCanvas = canvas;
        if (std::string c = beyondTheEdges(partsOnScreen(w, true)); !c.empty())
          found += scene.name + ", " + panel->path() + ", " + name + ":\n" + c;
      }
      kCanvas = kShapes[0].second;
      panel->setActive(false);
      if (canvas) canvas->setActive(canvasShown);
    }
  }
  EXPECT_TRUE(found.empty()) << found;
}

TEST_F(InterfaceLayout, NoPanelOfTheMenusHasElementsOverEachOther) {
  // The panels a player opens from each menu's first screen, by the buttons
  // that open them.
  struct Screen {
    const char* scene;
    std::vector<std::string> taps;
  };
  const Screen screens[] = {
      {"MainMenu", {"SelectionMenu/Home/Hunts"}},
      {"MainMenu", {"SelectionMenu/Home/Hunts", "SelectionMenu/SelectionPanel/Levels"}},
      {"MainMenu", {"SelectionMenu/Home/Hunts", "SelectionMenu/SelectionPanel/Settings"}},
      {"ScriptedMenu", {}},
      {"ScriptedMenu", {"MenuCanvas/Consent/Accept"}},
      {"ScriptedMenu", {"MenuCanvas/Consent/Accept", "MenuCanvas/MainMenu/Play"}},
      {"ScriptedMenu", {"MenuCanvas/Consent/Accept", "MenuCanvas/MainMenu/Characters"}},
      {"MainMenu", {"MainMenuCanvas/MainPanel/Settings"}},
      {"MainMenu", {"MainMenuCanvas/MainPanel/Settings", "SettingsScreen/Main/Keys", "SettingsScreen/Keys/Slot4_0"}},
      {"ScriptedMenu", {"MenuCanvas/Consent/Accept", "MenuCanvas/MainMenu/Settings"}},
      {"GamePlay", {"Canvas/MobileInput/Pause", "Canvas/WinPause/Settings"}},
  };
  std::string found;
  for (const Screen& s : screens) {
    w.services().setPrefs(nullptr);
    EXPECT_TRUE(succeeded(w.prefs().setInt("CurrentLevel", 1)));
    w.setTimeScale(1);
    open(s.scene);
    w.runFor(2.5);  // past the loading screen
    std::string where = s.scene;
    for (const std::string& path : s.taps) {
      tap(path);
      w.runFor(0.1);
      where += " > " + path;
    }
    std::string c = clashesOnEveryShape(w);
    if (!c.empty()) found += where + ":\n" + c;
  }
  EXPECT_TRUE(found.empty()) << found;
}

TEST_F(InterfaceLayout, EveryButtonAndTextOfTheMenusIsOnAPhonesScreen) {
  // A phone held sideways is wider than the reference shape: at 19.5:9 the
  // interface's canvas is shorter (ui_layout.h), and nothing may fall off it.
  const engine::Vec2 phone = engine::UiScaler::forWindow(2340, 1080).canvasSize;
  struct Screen {
    const char* scene;
    std::vector<std::string> taps;
  };
  const Screen screens[] = {
      {"MainMenu", {"MainMenuDialogs/PrivacyPanel/Box/Agree"}},
      {"MainMenu", {"SelectionMenu/Home/Hunts"}},
      {"MainMenu", {"SelectionMenu/Home/Hunts", "SelectionMenu/SelectionPanel/Levels"}},
      {"MainMenu", {"MainMenuCanvas/MainPanel/Settings"}},
      {"MainMenu", {"MainMenuCanvas/MainPanel/Settings", "SettingsScreen/Main/Keys"}},
      {"ScriptedMenu", {}},
      {"ScriptedMenu", {"MenuCanvas/Consent/Accept"}},
      {"ScriptedMenu", {"MenuCanvas/Consent/Accept", "MenuCanvas/MainMenu/Play"}},
      {"ScriptedMenu", {"MenuCanvas/Consent/Accept", "MenuCanvas/MainMenu/Characters"}},
  };
  std::string found;
  for (const Screen& s : screens) {
    w.services().setPrefs(nullptr);
    w.setTimeScale(1);
    open(s.scene);
    w.runFor(2.5);
    std::string where = s.scene;
    for (const std::string& path : s.taps) {
      tap(path);
      w.runFor(0.1);
      where += " > " + path;
    }
    for (const UiElement& e : engine::collectUi(w, phone)) {
      bool shown = (e.button && e.owner == e.button) || (e.text && !e.text->text.empty() && e.text->color.a > 0.05f);
      if (!shown) continue;
      UiRect r = e.text && !(e.button && e.owner == e.button) ? wordsOf(e) : e.rect;
      if (r.x < -1 || r.y < -1 || r.x + r.w > phone.x + 1 || r.y + r.h > phone.y + 1)
        found += where + ": " + e.object->path() + " off the screen\n";
    }
  }
  EXPECT_TRUE(found.empty()) << found;
}

TEST_F(InterfaceLayout, NoLevelOfTheFirstFlowHasElementsOverEachOtherInAnyState) {
  std::string found;
  for (int level = 1; level <= game::level_table::kLevelCount; ++level)
    for (const level_states::FirstFlowState& s : level_states::firstFlowLevelStates()) {
      EXPECT_TRUE(succeeded(w.prefs().setInt("CurrentLevel", level)));
      w.setTimeScale(1);
      open("GamePlay");
      ASSERT_NE(GamePlayz::ins.get(), nullptr) << "level " << level;
      s.enter(w, *GamePlayz::ins.get());
      std::string c = clashesOnEveryShape(w);
      if (!c.empty()) found += "level " + std::to_string(level) + ", " + s.name + ":\n" + c;
    }
  EXPECT_TRUE(found.empty()) << found;
}

TEST_F(InterfaceLayout, NoScriptedLevelHasElementsOverEachOtherFromObjectiveToOutcome) {
  // Also the loading screen the level opens on, before its objective: nothing entered.
  std::vector<level_states::ScriptedState> states = level_states::scriptedLevelStates();
  states.insert(states.begin() + 1, {"loading", nullptr});
  std::string found;
  for (int level = 0; level < 6; ++level)
    for (const level_states::ScriptedState& s : states) {
      EXPECT_TRUE(succeeded(w.prefs().setInt("SelectedLevel", level)));
      w.setTimeScale(1);
      open("Level1");
      if (s.enter) {
        w.runFor(3);  // loading screen, then the objective (or the cut scene)
        s.enter(w, *GamePlay_Script_Handler::gsh.get());
      }
      std::string c = clashesOnEveryShape(w);
      if (!c.empty()) found += "scripted level " + std::to_string(level) + ", " + s.name + ":\n" + c;
    }
  EXPECT_TRUE(found.empty()) << found;
}

}  // namespace
