/*
 * Stores one won flag per hunt and makes two button components mirror state held elsewhere.
 * recordWin and won build their key through the same helper, so they agree on where a hunt's flag
 * lives.
 */
#include "scripted/hunt_badges.h"

#include <string>

#include "level/stored_settings.h"
#include "platform/audio.h"
#include "platform/components/ui.h"
#include "platform/reflection.h"
#include "platform/world.h"

namespace {

std::string wonKey(int level) { return std::string(game::stored_settings::kHuntWonPrefix) + std::to_string(level); }

}  // namespace

void game::hunt_badges::recordWin(engine::PreferenceStore& prefs, int level) {
  // A repeated win finds the flag already at 1 and writes nothing.
  if (!won(prefs, level)) game::stored_settings::write(prefs, wonKey(level), 1);
}

bool game::hunt_badges::won(const engine::PreferenceStore& prefs, int level) {
  return game::stored_settings::read(prefs, wonKey(level)) == 1;
}

void HuntBadges::reflect(engine::TypeBuilder<HuntBadges>& t) {
  t.field("level", &HuntBadges::level).field("stars", &HuntBadges::stars).field("padlock", &HuntBadges::padlock);
}

void HuntBadges::update() {
  if (stars) {
    bool shown = game::hunt_badges::won(world().prefs(), level);
    if (stars->activeSelf() != shown) stars->setActive(shown);
  }
  if (padlock) {
    auto* button = getComponent<engine::Button>();
    // Without a Button on this object shut is false, so the padlock is hidden.
    bool shut = button && !button->interactable;
    if (padlock->activeSelf() != shut) padlock->setActive(shut);
  }
}

void SoundSwitchLook::reflect(engine::TypeBuilder<SoundSwitchLook>& t) {
  t.field("whenHeard", &SoundSwitchLook::whenHeard)
      .field("mark", &SoundSwitchLook::mark)
      .field("litColor", &SoundSwitchLook::litColor)
      .field("idleColor", &SoundSwitchLook::idleColor);
}

void SoundSwitchLook::update() {
  // One comparison serves both switches: at volume 0 the one with whenHeard false gets false ==
  // false and is lit, the other gets false == true and is not.
  bool lit = (world().audio().listenerVolume() > 0) == whenHeard;
  if (auto* image = getComponent<engine::Image>()) image->color = lit ? litColor : idleColor;
  if (mark && mark->activeSelf() != lit) mark->setActive(lit);
}
