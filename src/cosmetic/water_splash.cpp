/*
 * Answers contact with a tagged trigger by counting it, playing a particle burst and sounding a
 * clip. Awake finds or adds what onTriggerEnter needs; without a burst, contacts still count and
 * sound.
 */
#include "cosmetic/water_splash.h"

#include "audio/game_clips.h"
#include "platform/game_object.h"
#include "platform/physics/collider.h"
#include "platform/reflection.h"
#include "platform/transform.h"

void WaterSplash::reflect(engine::TypeBuilder<WaterSplash>& t) {
  t.field("splash", &WaterSplash::splash).field("waterTag", &WaterSplash::waterTag);
}

// The child search runs only when splash is unset, and with several matching children the last one
// is kept.
void WaterSplash::awake() {
  engine::AudioSource* source = getComponent<engine::AudioSource>();
  if (!source) source = gameObject().addComponent<engine::AudioSource>();
  source_ = engine::Ref<engine::AudioSource>(source);
  // A copied character names no path of its own: its child "Splash" serves.
  if (!splash)
    for (engine::GameObject* child : transform().children())
      if (child->name() == "Splash")
        if (auto* burst = child->getComponent<engine::ParticleEffect>())
          splash = engine::Ref<engine::ParticleEffect>(burst);
}

void WaterSplash::onTriggerEnter(engine::Collider& other) {
  if (!other.gameObject().compareTag(waterTag)) return;
  ++splashes_;
  if (splash) {
    // Activated before playing, so a burst object kept inactive until the first contact can still
    // show.
    splash->gameObject().setActive(true);
    splash->play();
  }
  if (source_) source_->playOneShot(engine::AudioClipRef{std::string(game::audio::kSplash)});
}
