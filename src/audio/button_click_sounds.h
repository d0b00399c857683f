#pragma once
// ButtonClickSounds: every button under its object clicks when pressed, with
// no per-button wiring (the first flow's menus and level panels). Buttons
// that appear later (level icons, list entries) are picked up on the next
// frame. The click plays on the component's own source, so the sound switch
// silences it like every other sound.
#include <vector>

#include "platform/audio.h"
#include "platform/component.h"
#include "platform/components/ui.h"
#include "platform/reflection_types.h"

class ButtonClickSounds : public engine::Component {
 public:
  static void reflect(engine::TypeBuilder<ButtonClickSounds>& t);

  /// The click (default: the game's own).
  engine::AudioClipRef clip;

  /// Plays the click once.
  void Click();

  void awake() override;
  void start() override { hookButtons(); }
  void update() override { hookButtons(); }

 private:
  void hookButtons();
  engine::Ref<engine::AudioSource> source_;
  std::vector<engine::Ref<engine::Button>> hooked_;
};
