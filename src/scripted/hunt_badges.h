#pragma once
// What a hunt's level button wears, as the first flow's level icons do:
//
//   HuntBadges       on a level button of either hunt list: shows `stars`
//                    once hunt `level` (level object index, 0 Training) has
//                    been won, and `padlock` (optional) while the button
//                    cannot be pressed
//   SoundSwitchLook  on one of the scripted menu's two sound buttons: lit
//                    in `litColor` with its `mark` shown while the sound is
//                    in the state it stands for (`whenHeard`: heard or
//                    silent), else `idleColor`
//
// Both follow what they show every frame, so a button reads right whoever
// changed the state.
#include "platform/component.h"
#include "platform/handle.h"
#include "platform/math/math.h"
#include "platform/reflection_types.h"

namespace engine {
class PreferenceStore;
}

namespace game::hunt_badges {

/// Records that hunt `level` has been won (it then wears its stars).
void recordWin(engine::PreferenceStore& prefs, int level);
/// True once hunt `level` has been won.
bool won(const engine::PreferenceStore& prefs, int level);

}  // namespace game::hunt_badges

class HuntBadges : public engine::Component {
 public:
  static void reflect(engine::TypeBuilder<HuntBadges>& t);

  int level = 0;
  engine::ObjectRef stars;
  engine::ObjectRef padlock;

  void onEnable() override { update(); }
  void update() override;
};

class SoundSwitchLook : public engine::Component {
 public:
  static void reflect(engine::TypeBuilder<SoundSwitchLook>& t);

  bool whenHeard = true;
  engine::ObjectRef mark;
  engine::Color litColor{0.2f, 0.65f, 0.3f, 1};
  engine::Color idleColor{0.15f, 0.45f, 0.8f, 1};

  void onEnable() override { update(); }
  void update() override;
};
