/*
 * Both components move the selection menu's stored count through openSelectionMenuUpTo, which
 * writes only a larger index, so a repeated or late call cannot lower it. A win leaves the
 * scripted menu's own count to the flow handler, while unlockNext raises both counts itself.
 */
#include "scripted/hunt_unlocks.h"

#include <algorithm>
#include <string>

#include "level/stored_settings.h"
#include "platform/base/log.h"
#include "platform/reflection.h"
#include "platform/world.h"
#include "scripted/hunt_badges.h"
#include "scripted/menu_script_handler.h"

using game::stored_settings::SelectedLevel;
using game::stored_settings::TotalLevel_Unlocked;
using game::stored_settings::TotalLevelsUnlocked;

void game::hunt_unlocks::openSelectionMenuUpTo(engine::PreferenceStore& prefs, int index) {
  if (index > game::stored_settings::read(prefs, TotalLevelsUnlocked))
    game::stored_settings::write(prefs, TotalLevelsUnlocked, index);
}

void HuntWinUnlock::reflect(engine::TypeBuilder<HuntWinUnlock>&) {}

void HuntWinUnlock::onEnable() {
  // Whether or not the flow handler has raised "TotalLevel_Unlocked" for this
  // win yet, what the scripted menu has open is open here too.
  int won = game::stored_settings::read(world().prefs(), SelectedLevel);
  // SelectedLevel still names the hunt just won, because the flow handler's nextButton raises it
  // only when the player moves on.
  game::hunt_badges::recordWin(world().prefs(), won);
  // Winning hunt 3 with 3 open gives max(4, 3) = 4; replaying hunt 1 with 4 open gives max(2, 4) =
  // 4.
  game::hunt_unlocks::openSelectionMenuUpTo(
      world().prefs(), std::max(won + 1, game::stored_settings::read(world().prefs(), TotalLevel_Unlocked)));
}

void UnlockNextHunt::reflect(engine::TypeBuilder<UnlockNextHunt>& t) {
  t.operation("unlockNext", &UnlockNextHunt::unlockNext);
}

void UnlockNextHunt::unlockNext() {
  MenuScript_Handler* menu = MenuScript_Handler::msh.get();
  if (!menu) {
    engine::log("UnlockNextHunt: no scripted menu in this scene; nothing unlocked");
    return;
  }
  int open = game::stored_settings::read(world().prefs(), TotalLevel_Unlocked);
  int hunts = int(menu->totalLevels.size());
  // With 5 hunts, an open count of 4 becomes 5 and the next call stops here.
  if (open >= hunts) {
    engine::log("UnlockNextHunt: every hunt is already open");
    return;
  }
  game::stored_settings::write(world().prefs(), TotalLevel_Unlocked, open + 1);
  // Scripted hunt n is the selection menu's button n.
  game::hunt_unlocks::openSelectionMenuUpTo(world().prefs(), open + 1);
  engine::log("UnlockNextHunt: hunt " + std::to_string(open + 1) + " is open");
  menu->showLevelSelection();
}
