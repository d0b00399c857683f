/*
 * Plays one voice clip each time the agent on the same object goes from not fleeing to fleeing,
 * which update() detects by comparing with the previous frame.
 */
#include "predator/scared_running_sound.h"

#include "platform/npc/npc_controller.h"
#include "platform/reflection.h"

void ScaredRunningSound::reflect(engine::TypeBuilder<ScaredRunningSound>& t) {
  t.field("id", &ScaredRunningSound::id)
      .field("Male", &ScaredRunningSound::Male)
      .field("Female", &ScaredRunningSound::Female)
      .field("Asource", &ScaredRunningSound::Asource)
      .operation("Soundtype", &ScaredRunningSound::Soundtype);
}

void ScaredRunningSound::awake() {
  engine::AudioSource* source = gameObject().addComponent<engine::AudioSource>();
  source->loop = false;
  source->playOnAwake = false;
  Asource = engine::Ref<engine::AudioSource>(source);
}

void ScaredRunningSound::Soundtype() {
  // Other ids must leave here, since the choice below would give them the female clip.
  if (!Asource || (id != 0 && id != 1)) return;
  const engine::AudioClipRef& voice = id == 0 ? Male : Female;
  Asource->clip = voice;
  Asource->playOneShot(voice);
}

void ScaredRunningSound::update() {
  const auto* npc = getComponent<engine::NpcController>();
  bool fleeing = npc && !npc->hasDied() && !npc->isEnemy() && npc->currentTarget();
  if (fleeing && !fleeing_) Soundtype();
  // Stored every frame, so losing the target readies the scream for the next flight.
  fleeing_ = fleeing;
}
