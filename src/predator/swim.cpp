/*
 * Logs a line when the object enters or leaves a tagged trigger, depending on whether the particle
 * object is active. The handlers test opposite states, inactive on entry and active on exit, and
 * neither changes it.
 */
#include "predator/swim.h"

#include "facts/game_tags.h"
#include "facts/given.h"
#include "platform/reflection.h"

void Swim::reflect(engine::TypeBuilder<Swim>& t) {
  t.field("controller", &Swim::controller).field("anim", &Swim::anim).field("SwimParticles", &Swim::SwimParticles);
}

void Swim::start() { anim = engine::Ref<engine::Animator>(getComponent<engine::Animator>()); }

void Swim::onTriggerEnter(engine::Collider& other) {
  if (other.gameObject().compareTag(game::tags::SwimTrigger) && SwimParticles && !SwimParticles->activeSelf())
    game::given::log("Swimming");
}

void Swim::onTriggerExit(engine::Collider& other) {
  if (other.gameObject().compareTag(game::tags::SwimTrigger) && SwimParticles && SwimParticles->activeSelf())
    game::given::log("Swimming");
}
