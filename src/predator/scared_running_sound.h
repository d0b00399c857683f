#pragma once
// ScaredRunningSound: the scream of a fleeing bystander, male (id 0) or
// female (id 1). It screams when its agent starts to flee (the agent takes
// a threat as its target), and whenever an animation or agent event calls
// Soundtype.
#include "platform/audio.h"
#include "platform/component.h"
#include "platform/reflection_types.h"

class ScaredRunningSound : public engine::Component {
 public:
  static void reflect(engine::TypeBuilder<ScaredRunningSound>& t);

  /// 0 = male voice, 1 = female voice; any other value is silent.
  int id = 0;
  engine::AudioClipRef Male;
  engine::AudioClipRef Female;
  /// Added to the object when the component is created.
  engine::Ref<engine::AudioSource> Asource;  // given

  /// Plays the scream of this voice.
  void Soundtype();  // given

  void awake() override;
  void update() override;

 private:
  bool fleeing_ = false;
};
