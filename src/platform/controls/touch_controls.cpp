/*
 * Lays the touch controls out on the canvas and tracks which finger holds which. touchLayout()
 * works from the scene afresh on each call and keeps nothing; its result is handed to fingerDown()
 * and fingerMoved(). TouchControls remembers the fingers on controls until they lift, and the
 * buttons tapped until clearTaps(); releaseAll() drops both.
 */
#include "platform/controls/touch_controls.h"

#include <algorithm>
#include <cmath>

#include "platform/interface/minimap_view.h"
#include "platform/interface/ui_layout.h"
#include "platform/world.h"

namespace engine {

namespace {

constexpr float kMargin = 40;
constexpr float kStickRadius = 110;
constexpr float kAttackSize = 170;
constexpr float kJumpSize = 120;
constexpr float kRunSize = 110;
constexpr float kGap = 24;

/// The named scene object, active or not, searched among every root's tree.
GameObject* findNamed(const World& world, std::string_view name) {
  // Depth first from the back of the list: of two objects with one name, the one under the later
  // root or later sibling is found.
  std::vector<GameObject*> stack = world.roots();
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    if (o->name() == name) return o;
    for (GameObject* c : o->transform().children()) stack.push_back(c);
  }
  return nullptr;
}

}  // namespace

TouchLayout touchLayout(const World& world, Vec2 canvas) {
  TouchLayout t;
  // A fresh layout shows nothing, so fingerDown() takes no finger with it.
  if (!world.findWithTag("Player") || world.timeScale() == 0) return t;
  // A shade over the whole screen is a panel up (paused, the outcome, the
  // settings): no control lies over it.
  for (const UiElement& e : collectUi(world, canvas))
    if (e.image && !e.button && e.image->color.a >= 0.5f && e.rect.w * e.rect.h >= 0.9f * canvas.x * canvas.y) return t;
  t.stickRadius = kStickRadius;
  t.stickCentre = {kMargin + kStickRadius, kMargin + kStickRadius};
  t.attack = {canvas.x - kMargin - kAttackSize, kMargin, kAttackSize, kAttackSize};
  t.stickShown = t.attackShown = t.jumpShown = t.runShown = true;
  // An inactive "Joystick" still counts: it hides the stick instead of bringing back the default
  // one.
  if (GameObject* stick = findNamed(world, "Joystick")) {
    t.stickShown = stick->activeInHierarchy();
    t.stickFromScene = true;
    if (stick->getComponent<RectTransform>()) {
      UiRect r = layoutRect(*stick, canvas);
      t.stickCentre = {r.x + r.w / 2, r.y + r.h / 2};
      t.stickRadius = std::max(20.0f, std::min(r.w, r.h) / 2);
    }
  }
  if (GameObject* attack = findNamed(world, "AttackBtn")) {
    t.attackShown = attack->activeInHierarchy();
    t.attackFromScene = true;
    if (attack->getComponent<RectTransform>()) t.attack = layoutRect(*attack, canvas);
  }
  // Run to the left of the attack button, wherever it is; jump above it, or
  // where the minimap leaves room on a wide, low screen: above run, else
  // left of run.
  t.run = {t.attack.x - kGap - kRunSize, t.attack.y, kRunSize, kRunSize};
  // In order of choice. On a 1920 by 1080 canvas with the default attack button at x 1710, run is
  // at x 1576 and the jump places start at (1760, 234), (1566, 174) and (1432, 40).
  const UiRect places[] = {
      {t.attack.x + t.attack.w - kJumpSize, t.attack.y + t.attack.h + kGap, kJumpSize, kJumpSize},
      {t.run.x + t.run.w - kJumpSize, t.run.y + t.run.h + kGap, kJumpSize, kJumpSize},
      {t.run.x - kGap - kJumpSize, t.run.y, kJumpSize, kJumpSize},
  };
  std::vector<MinimapView> maps = minimapViews(world, canvas);
  auto clear = [&](const UiRect& r) {
    return std::none_of(maps.begin(), maps.end(), [&](const MinimapView& m) {
      return r.x < m.rect.x + m.rect.w && m.rect.x < r.x + r.w && r.y < m.rect.y + m.rect.h && m.rect.y < r.y + r.h;
    });
  };
  // Stays if a minimap overlaps all three places.
  t.jump = places[2];
  for (const UiRect& r : places)
    if (clear(r)) {
      t.jump = r;
      break;
    }
  return t;
}

Vec2 stickDeflection(const TouchLayout& layout, Vec2 p) {
  if (layout.stickRadius <= 0) return {};
  Vec2 d{(p.x - layout.stickCentre.x) / layout.stickRadius, (p.y - layout.stickCentre.y) / layout.stickRadius};
  float len = std::sqrt(d.x * d.x + d.y * d.y);
  // Past the rim the direction is kept and the length cut to 1: at radius 110, 55 to the right
  // gives 0.5 and 220 gives 1.
  return len > 1 ? Vec2{d.x / len, d.y / len} : d;
}

bool TouchControls::fingerDown(long id, Vec2 p, const TouchLayout& layout) {
  // The stick is tried first, so where its catch area overlaps a button the stick wins.
  float dx = p.x - layout.stickCentre.x, dy = p.y - layout.stickCentre.y;
  // The stick catches a finger a little beyond its rim: thumbs land loosely.
  if (layout.stickShown && dx * dx + dy * dy <= std::pow(layout.stickRadius * 1.4f, 2)) {
    fingers_[id] = {Control::Stick, stickDeflection(layout, p)};
    return true;
  }
  if (layout.attackShown && layout.attack.contains(p.x, p.y)) {
    fingers_[id] = {Control::Attack, {}};
    // Remembered apart from the finger, so a lift before the frame is fed does not lose the tap.
    tapped_.insert(Control::Attack);
    return true;
  }
  if (layout.jumpShown && layout.jump.contains(p.x, p.y)) {
    fingers_[id] = {Control::Jump, {}};
    tapped_.insert(Control::Jump);
    return true;
  }
  if (layout.runShown && layout.run.contains(p.x, p.y)) {
    fingers_[id] = {Control::Run, {}};
    tapped_.insert(Control::Run);
    return true;
  }
  return false;
}

void TouchControls::fingerMoved(long id, Vec2 p, const TouchLayout& layout) {
  auto it = fingers_.find(id);
  // A finger on a button keeps it even after sliding off; only the stick's finger has a deflection
  // to follow.
  if (it != fingers_.end() && it->second.control == Control::Stick) it->second.deflection = stickDeflection(layout, p);
}

void TouchControls::fingerUp(long id) { fingers_.erase(id); }

Vec2 TouchControls::stick() const {
  // The map is ordered by id, so of two fingers on the stick the lower id steers.
  for (auto& [id, f] : fingers_)
    if (f.control == Control::Stick) return f.deflection;
  return {};
}

bool TouchControls::holdsControl(Control c) const {
  for (auto& [id, f] : fingers_)
    if (f.control == c) return true;
  return false;
}

}  // namespace engine
