/*
 * Turns a level icon's object name into a level number and sets the icon's look from the
 * persistent progress. start() picks the layout from the progress component's zigzag and icons
 * flags; both layouts go through dress(), which has levelNumber() check the number before it
 * indexes the per-level vectors. Play() works from the name alone and needs no progress: it stores
 * the level, then opens the loading screen.
 */
#include "level/levels.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "facts/given.h"
#include "level/level_manger.h"
#include "level/stored_settings.h"
#include "platform/base/log.h"
#include "platform/reflection.h"
#include "platform/world.h"

void Levels::reflect(engine::TypeBuilder<Levels>& t) {
  t.field("Unlock", &Levels::Unlock)
      .field("btn", &Levels::btn)
      .field("LevelNo", &Levels::LevelNo)
      .field("Stars", &Levels::Stars)
      .field("CurrentLevel", &Levels::CurrentLevel)
      .field("LockIcon", &Levels::LockIcon)
      .operation("InitializeLevel", &Levels::InitializeLevel)
      .operation("InitializeIcons", &Levels::InitializeIcons)
      .operation("Play", &Levels::Play);
}

void Levels::start() {
  // Set before the progress check, so it happens either way: the loading screen waits in scaled
  // time, and at a scale of 0 that wait would not end.
  world().setTimeScale(1);
  LevelManger* progress = LevelManger::ins.get();
  if (!progress) {
    engine::log("level icon " + gameObject().name() + ": no progress to show");
    return;
  }
  // Both flags set dress every icon twice, the list look last.
  if (progress->zigzag) InitializeLevel();
  if (progress->icons) InitializeIcons();
}

void Levels::InitializeLevel() { dress(false); }

void Levels::InitializeIcons() { dress(true); }

namespace {

/// The level number an icon's name spells in decimal digits, or nothing.
std::optional<int> parseLevelName(const std::string& name) {
  int n = 0;
  auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), n);
  // The whole name must be the number: "12" gives 12, but "12a" leaves a rest, "Level3" and an
  // empty name do not parse, and "0" or "-4" is below 1.
  if (ec != std::errc{} || end != name.data() + name.size() || n < 1) return std::nullopt;
  return n;
}

}  // namespace

std::optional<int> Levels::levelNumber() const {
  const std::string& name = gameObject().name();
  LevelManger* progress = LevelManger::ins.get();
  // The shorter vector sets the limit, so a number that passes is a valid place in both; without
  // progress the limit is 0 and every number is refused.
  size_t known = progress ? std::min(progress->Levels.size(), progress->Stars.size()) : 0;
  std::optional<int> n = parseLevelName(name);
  if (!n || size_t(*n) > known) {
    engine::log("level icon \"" + name + "\" is not a level number from 1 to " + std::to_string(known));
    return std::nullopt;
  }
  return n;
}

void Levels::dress(bool withPicture) {
  if (LevelNo) LevelNo->setText(gameObject().name());
  std::optional<int> n = levelNumber();
  if (!n) return;  // stays locked
  // Needs no null check: levelNumber() has already returned nothing if ins is empty.
  LevelManger& progress = *LevelManger::ins;
  size_t index = size_t(*n - 1);
  // The picture list is scene data and may be shorter than the level list; an icon past its end
  // keeps the template's picture.
  if (withPicture && btn && index < progress.icon.size())
    if (auto* image = btn->getComponent<engine::Image>()) image->sprite = progress.icon[index];
  int stars = progress.Stars[index];
  if (!withPicture) game::given::log(stars);

  Unlock = progress.Levels[index];
  if (Unlock) {
    if (LockIcon) LockIcon->setActive(false);
    if (btn) btn->interactable = true;
    if (LevelNo) LevelNo->gameObject().setActive(true);
  }
  // Every level shows the stars it earned; the current level also its marker
  // (drawn below the icon, the stars above it, so both read).
  if (progress.currentLevel == *n && CurrentLevel) CurrentLevel->setActive(true);
  for (int i = 0; i < stars && size_t(i) < Stars.size(); ++i)
    if (Stars[size_t(i)]) Stars[size_t(i)]->setActive(true);
}

void Levels::Play() {
  std::optional<int> n = parseLevelName(gameObject().name());
  if (!n) {
    engine::log("level icon \"" + gameObject().name() + "\" is not a level number");
    return;
  }
  game::stored_settings::chooseListLevel(world().prefs(), *n);
  world().loadScene("Loading");
}
