#pragma once
// On-screen touch controls for level scenes: a movement stick at the lower
// left, an attack button at the lower right, a jump button above it and a
// run/walk button to its left.
//
//   Placement   a scene object named "Joystick" or "AttackBtn" with a
//               RectTransform places that control on its rectangle, and
//               hides it while the object is inactive (the game offers the
//               attack button only in some levels). Without such objects the controls take their
//               default places.
//   Level       the controls show only in scenes with an object tagged "Player",
//               and not while the game stands still (time scale 0) or a
//               panel's shade covers the screen (paused, the outcome, settings).
//   Fingers     a finger that lands on a control keeps it until lifted; the
//               stick follows it (deflection 0..1 reaches the rim), fingers
//               elsewhere are left to the interface. The mouse counts as a
//               finger on the controls the scene draws itself.
#include <map>
#include <optional>
#include <set>

#include "platform/components/ui.h"
#include "platform/math/math.h"

namespace engine {

class World;

struct TouchLayout {
  Vec2 stickCentre{};
  float stickRadius = 0;
  UiRect attack{}, jump{}, run{};
  bool stickShown = false, attackShown = false, jumpShown = false, runShown = false;
  /// The scene draws these controls itself ("Joystick", "AttackBtn").
  bool stickFromScene = false, attackFromScene = false;
  /// The touch layer draws its own attack button (shown, and not the scene's).
  bool attackDrawn() const { return attackShown && !attackFromScene; }
};

/// Where the controls are on a canvas of `canvasSize` reference units.
TouchLayout touchLayout(const World& world, Vec2 canvasSize);

/// Stick deflection for a finger at `point`: the offset from the centre over
/// the radius, at most 1 long; y up.
Vec2 stickDeflection(const TouchLayout& layout, Vec2 point);

class TouchControls {
 public:
  /// A finger landed at `point` (reference units); true when a control took it.
  bool fingerDown(long id, Vec2 point, const TouchLayout& layout);
  /// A finger moved.
  void fingerMoved(long id, Vec2 point, const TouchLayout& layout);
  /// A finger lifted (or was cancelled).
  void fingerUp(long id);
  /// Lets go of every finger.
  void releaseAll() {
    fingers_.clear();
    tapped_.clear();
  }

  Vec2 stick() const;
  bool attackHeld() const { return holdsControl(Control::Attack); }
  bool jumpHeld() const { return holdsControl(Control::Jump); }
  bool runHeld() const { return holdsControl(Control::Run); }
  /// Held now, or tapped since the last clearTaps(): what a frame feeds the
  /// game, so a tap within one frame still counts.
  bool attackHeldOrTapped() const { return attackHeld() || tapped_.contains(Control::Attack); }
  bool jumpHeldOrTapped() const { return jumpHeld() || tapped_.contains(Control::Jump); }
  bool runHeldOrTapped() const { return runHeld() || tapped_.contains(Control::Run); }
  /// Forgets the taps; the client calls it once their frame has been fed.
  void clearTaps() { tapped_.clear(); }
  /// Fingers on controls, for drawing the stick knob.
  bool active() const { return !fingers_.empty(); }
  /// True while finger `id` holds a control.
  bool holds(long id) const { return fingers_.contains(id); }

 private:
  enum class Control { Stick, Attack, Jump, Run };
  struct Finger {
    Control control;
    Vec2 deflection;
  };
  bool holdsControl(Control c) const;
  std::map<long, Finger> fingers_;
  std::set<Control> tapped_;
};

}  // namespace engine
