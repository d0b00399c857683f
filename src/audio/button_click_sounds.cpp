/*
 * Finds the buttons below its object and gives each one click listener. awake() settles the clip
 * and the source; hookButtons() then runs from start() and every update(), with hooked_
 * remembering which buttons are done.
 */
#include "audio/button_click_sounds.h"

#include <algorithm>
#include <string>

#include "audio/game_clips.h"
#include "platform/game_object.h"
#include "platform/reflection.h"

void ButtonClickSounds::reflect(engine::TypeBuilder<ButtonClickSounds>& t) {
  t.field("clip", &ButtonClickSounds::clip).operation("Click", &ButtonClickSounds::Click);
}

void ButtonClickSounds::awake() {
  if (clip.empty()) clip = engine::AudioClipRef{std::string(game::audio::kButtonClick)};
  engine::AudioSource* source = getComponent<engine::AudioSource>();
  if (!source) source = gameObject().addComponent<engine::AudioSource>();
  source_ = engine::Ref<engine::AudioSource>(source);
}

void ButtonClickSounds::Click() {
  if (source_) source_->playOneShot(clip);
}

void ButtonClickSounds::hookButtons() {
  std::erase_if(hooked_, [](const engine::Ref<engine::Button>& b) { return !b; });
  for (engine::Button* button : gameObject().getComponentsInChildren<engine::Button>(true)) {
    // Without this check every frame would add another listener, and one press would click many
    // times.
    if (std::any_of(hooked_.begin(), hooked_.end(), [&](const auto& b) { return b.get() == button; })) continue;
    // Captures a Ref instead of `this`, so a button that outlives this component does nothing here
    // when pressed.
    engine::Ref<ButtonClickSounds> self(this);
    button->onClick.addListener([self] {
      if (self) self->Click();
    });
    hooked_.emplace_back(button);
  }
}
