#pragma once
// The scripted hunts are listed twice: in the scripted menu (hunts 1 to 5,
// open up to "TotalLevel_Unlocked", which the flow handler raises when the
// newest open hunt is won) and in the selection menu's "Hunt levels"
// (Training and the hunts, open up to button index "TotalLevelsUnlocked",
// which the flows' own components never write). These two scene components
// keep both lists opening together:
//
//   HuntWinUnlock   on the level scene's complete panel: when the panel
//                   opens, the selection menu opens the next hunt as well,
//                   and the hunt won is recorded for its stars (hunt_badges.h)
//   UnlockNextHunt  the scripted menu's "Unlock next (video)": a finished
//                   rewarded video opens the next hunt in both lists
//
// Both only ever open buttons; a hunt once open stays open.
#include "platform/component.h"
#include "platform/reflection_types.h"

namespace engine {
class PreferenceStore;
}

namespace game::hunt_unlocks {

/// Opens the selection menu's level buttons up to `index` (button index =
/// level object index, 0 is Training) in `prefs`; never closes one.
void openSelectionMenuUpTo(engine::PreferenceStore& prefs, int index);

}  // namespace game::hunt_unlocks

class HuntWinUnlock : public engine::Component {
 public:
  static void reflect(engine::TypeBuilder<HuntWinUnlock>& t);

  /// The panel opened: the level won ("SelectedLevel") opens the next one.
  void onEnable() override;
};

class UnlockNextHunt : public engine::Component {
 public:
  static void reflect(engine::TypeBuilder<UnlockNextHunt>& t);

  /// Opens the hunt after the last open one in both lists and refreshes the
  /// scripted menu's level buttons; once every hunt is open, a log line only.
  void unlockNext();
};
