/*
 * Turns the stick, keys and button calls into changes of the player's settings and key bindings,
 * and shows the result on two pages. Settings, bindings and the slot waiting for a key stay in
 * PlayerSettingsService; the screen itself keeps the row, the slot in focus and the last stick
 * position. On a frame, update() first takes a pending ask for the keys page, then lets navigate()
 * act on input and refresh() redraw from the service.
 */
#include "platform/controls/settings_screen.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/controls/player_settings_service.h"
#include "platform/game_object.h"
#include "platform/input.h"
#include "platform/reflection.h"
#include "platform/services/services.h"
#include "platform/world.h"

namespace engine {

namespace {

// Rounds before the cast: a float a hair short, such as 69.99999, shows as 70% and not 69%.
std::string percent(float share) { return std::to_string(int(std::lround(share * 100))) + "%"; }

std::string capitalised(std::string_view name) {
  std::string s(name);
  if (!s.empty()) s[0] = char(std::toupper(static_cast<unsigned char>(s[0])));
  return s;
}

// Assigns on a difference alone, since refresh() comes here each frame while a page is up.
void setText(const Ref<Text>& text, const std::string& value) {
  if (text && text->text != value) text->text = value;
}

/// The next choice after `now` in `choices`, round.
template <class Choice>
Choice nextOf(std::span<const Choice> choices, Choice now) {
  auto at = std::find(choices.begin(), choices.end(), now);
  // The last choice and a value that is not in the list both lead to the first. `choices` must not
  // be empty, as front() is read then.
  return at == choices.end() || at + 1 == choices.end() ? choices.front() : *(at + 1);
}

float stepped(float value, int steps, float step, float low, float high) {
  // Rounding to a whole number of steps pulls an off-grid value back and stops float drift: 0.63
  // plus one step of 0.1 is 7.3 steps, so 7, so 0.7. The clamp comes last, so a step past an end
  // stays at that end.
  return std::clamp(std::round((value + float(steps) * step) / step) * step, low, high);
}

}  // namespace

void SettingsScreen::reflect(TypeBuilder<SettingsScreen>& t) {
  t.field("main", &SettingsScreen::main)
      .field("keys", &SettingsScreen::keys)
      .field("musicValue", &SettingsScreen::musicValue)
      .field("effectsValue", &SettingsScreen::effectsValue)
      .field("touchValue", &SettingsScreen::touchValue)
      .field("sizeValue", &SettingsScreen::sizeValue)
      .field("qualityValue", &SettingsScreen::qualityValue)
      .field("rowMarks", &SettingsScreen::rowMarks)
      .field("actionLabels", &SettingsScreen::actionLabels)
      .field("slots", &SettingsScreen::slots)
      .field("message", &SettingsScreen::message)
      .field("slotColor", &SettingsScreen::slotColor)
      .field("focusColor", &SettingsScreen::focusColor)
      .field("listeningColor", &SettingsScreen::listeningColor)
      .operation("open", &SettingsScreen::open)
      .operation("close", &SettingsScreen::close)
      .operation("music", &SettingsScreen::music)
      .operation("effects", &SettingsScreen::effects)
      .operation("touchMode", &SettingsScreen::touchMode)
      .operation("quality", &SettingsScreen::quality)
      .operation("touchSize", &SettingsScreen::touchSize)
      .operation("showKeys", &SettingsScreen::showKeys)
      .operation("hideKeys", &SettingsScreen::hideKeys)
      .operation("listenSlot", &SettingsScreen::listenSlot)
      .operation("resetKeys", &SettingsScreen::resetKeys);
}

PlayerSettingsService& SettingsScreen::service() { return world().services().get<PlayerSettingsService>(); }

void SettingsScreen::awake() {
  std::span<const ActionInfo> actions = actionTable();
  for (size_t i = 0; i < actionLabels.size() && i < actions.size(); ++i)
    setText(actionLabels[i], std::string(actions[i].label));
  setActive(main, false);
  setActive(keys, false);
}

void SettingsScreen::open() {
  row_ = 0;
  setActive(main, true);
  setActive(keys, false);
  refresh();
}

void SettingsScreen::close() {
  // Without this a wait begun on the keys page would outlast the page.
  service().stopListening();
  setActive(main, false);
  setActive(keys, false);
}

template <class Change>
void SettingsScreen::edit(Change change) {
  PlayerSettings s = service().settings();
  change(s);
  service().change(s);
  refresh();
}

void SettingsScreen::music(int steps) {
  edit([&](PlayerSettings& s) { s.musicVolume = stepped(s.musicVolume, steps, 0.1f, 0, 1); });
}

void SettingsScreen::effects(int steps) {
  edit([&](PlayerSettings& s) { s.effectsVolume = stepped(s.effectsVolume, steps, 0.1f, 0, 1); });
}

void SettingsScreen::touchMode() {
  edit([](PlayerSettings& s) { s.touchControls = nextOf(touchControlsModes(), s.touchControls); });
}

void SettingsScreen::quality() {
  edit([](PlayerSettings& s) { s.pictureQuality = nextOf(pictureQualities(), s.pictureQuality); });
}

void SettingsScreen::touchSize(int steps) {
  edit([&](PlayerSettings& s) { s.touchSize = stepped(s.touchSize, steps, 0.25f, kMinTouchSize, kMaxTouchSize); });
}

// Also reached from update() with both pages hidden; hideKeys() then leads to the main page, not
// back to the game.
void SettingsScreen::showKeys() {
  setActive(main, false);
  setActive(keys, true);
  refresh();
}

void SettingsScreen::hideKeys() {
  service().stopListening();
  setActive(keys, false);
  setActive(main, true);
  refresh();
}

void SettingsScreen::listenSlot(int index) {
  // The bounds and the split below follow the order of `slots`: with two slots per action, index 5
  // is slot 1 of action 2.
  if (index < 0 || index >= kActionCount * kSlotsPerAction) return;
  focus_ = index;
  service().listenFor({Action(index / kSlotsPerAction), index % kSlotsPerAction});
  refresh();
}

void SettingsScreen::resetKeys() {
  service().resetBindings();
  refresh();
}

void SettingsScreen::refresh() {
  PlayerSettingsService& svc = service();
  const PlayerSettings& s = svc.settings();
  setText(musicValue, percent(s.musicVolume));
  setText(effectsValue, percent(s.effectsVolume));
  setText(touchValue, capitalised(nameOf(s.touchControls)));
  setText(sizeValue, percent(s.touchSize));
  setText(qualityValue, capitalised(nameOf(s.pictureQuality)));
  const KeyBindings& bindings = svc.bindings();
  const auto& listening = svc.listening();
  // Stops at the shorter of the scene's list and the binding table; an unfilled entry is skipped
  // but keeps its index, so later slots still match their actions.
  for (size_t i = 0; i < slots.size() && i < size_t(kActionCount * kSlotsPerAction); ++i) {
    GameObject* slot = slots[i].get();
    if (!slot) continue;
    PlayerSettingsService::Slot which{Action(i / kSlotsPerAction), int(i % kSlotsPerAction)};
    bool waiting = listening && *listening == which;
    const std::string& key = bindings.keys(which.action)[size_t(which.slot)];
    for (GameObject* child : slot->transform().children())
      if (auto* label = child->getComponent<Text>()) {
        std::string shown = waiting ? "..." : key.empty() ? "-" : key;
        if (label->text != shown) label->text = shown;
      }
    // Waiting outranks focus, because listenSlot() puts the focus on the slot that waits.
    if (auto* image = slot->getComponent<Image>())
      image->color = waiting ? listeningColor : int(i) == focus_ ? focusColor : slotColor;
  }
  setText(message, svc.message());
  for (size_t i = 0; i < rowMarks.size(); ++i) setActive(rowMarks[i], int(i) == row_);
}

// The main page's rows, in order.
enum Row { kMusic, kEffects, kTouch, kSize, kQuality, kKeys, kDone, kRows };

void SettingsScreen::navigateMain(int vertical, int horizontal, bool press) {
  // Up is positive and rows count downwards, hence the minus; the ends stop rather than wrap.
  if (vertical) row_ = std::clamp(row_ - vertical, 0, int(kRows) - 1);
  // A press counts as one step up, so Jump on the music row at 70% gives 80%; with the stick
  // pushed too, the stick's direction wins.
  int step = horizontal ? horizontal : press ? 1 : 0;
  if (!step) return;
  switch (row_) {
    case kMusic:
      music(step);
      break;
    case kEffects:
      effects(step);
      break;
    case kTouch:
      // No direction is passed on: left and right both go to the next mode.
      touchMode();
      break;
    case kSize:
      touchSize(step);
      break;
    case kQuality:
      quality();
      break;
    case kKeys:
      if (press) showKeys();
      break;
    case kDone:
      if (press) close();
      break;
  }
}

void SettingsScreen::navigate() {
  TouchInput& in = world().input();
  PlayerSettingsService& svc = service();
  bool onKeys = keys && keys->activeInHierarchy();
  if (in.keyDown("Escape")) {
    in.consumeKey("Escape");  // not also the pause panel's or the main menu's
    // Escape undoes one layer at a time: the wait for a key, then the keys page, then the screen.
    if (svc.listening())
      svc.stopListening();
    else if (onKeys)
      hideKeys();
    else
      close();
    return;
  }
  // While a slot waits, the next key is meant for the binding, so it must not also move the focus
  // or press a slot.
  if (svc.listening()) return;
  // The stick (or the movement keys, which feed it) moves once per push.
  Vec2 stick{in.axis("Horizontal"), in.axis("Vertical")};
  // Counts the crossing of 0.5: 0.2 to 0.7 gives 1, 0.7 to 0.9 gives 0, and the stick must come
  // back to 0.5 or less before it counts again.
  auto pushed = [](float now, float before) {
    return std::abs(now) > 0.5f && std::abs(before) <= 0.5f ? (now > 0 ? 1 : -1) : 0;
  };
  int vertical = pushed(stick.y, lastStick_.y), horizontal = pushed(stick.x, lastStick_.x);
  lastStick_ = stick;
  bool press = in.buttonDown("Jump") || in.keyDown("Return");
  if (press) {
    in.consumeButton("Jump");
    in.consumeKey("Return");
  }
  if (!onKeys) {
    navigateMain(vertical, horizontal, press);
    return;
  }
  int count = kActionCount * kSlotsPerAction;
  // Up or down skips a whole action; with two slots per action, up from slot 1 gives -1, held at
  // 0.
  if (vertical) focus_ = std::clamp(focus_ - vertical * kSlotsPerAction, 0, count - 1);
  if (horizontal) focus_ = std::clamp(focus_ + horizontal, 0, count - 1);
  if (press) listenSlot(focus_);
}

void SettingsScreen::update() {
  // Taken before the visibility test, so the ask opens the page while the screen is closed.
  if (service().takeKeysPageAsk()) showKeys();
  bool shown = (main && main->activeInHierarchy()) || (keys && keys->activeInHierarchy());
  if (!shown) return;
  navigate();
  refresh();
}

}  // namespace engine
