#pragma once
// WaterSplash: on an animal, splashes when it enters water. When a trigger
// volume tagged `waterTag` ("SwimTrigger") takes it in, `splash` (a
// particle burst on the animal) plays once and the splash clip sounds as a
// one-shot on the animal's own audio source (added when missing), so the
// sound switch silences it like every other sound. Leaving the water and
// wading in again splashes again.
#include <string>

#include "platform/audio.h"
#include "platform/component.h"
#include "platform/components/render_model.h"
#include "platform/reflection_types.h"

class WaterSplash : public engine::Component {
 public:
  static void reflect(engine::TypeBuilder<WaterSplash>& t);

  /// The burst played on entering water; unset, the child named "Splash"
  /// (none: the sound alone).
  engine::Ref<engine::ParticleEffect> splash;
  /// Tag of the water volumes.
  std::string waterTag = "SwimTrigger";

  /// Times the animal went into water since the level started.
  int splashes() const { return splashes_; }

  void awake() override;
  void onTriggerEnter(engine::Collider& other) override;

 private:
  engine::Ref<engine::AudioSource> source_;
  int splashes_ = 0;
};
