#pragma once
// Swim: notices the animal entering and leaving water volumes (tagged
// "SwimTrigger") and says so on the log. The swimming look itself
// (particles, animation, speed) is the scene's.
#include "platform/component.h"
#include "platform/components/animator.h"
#include "platform/physics/character_controller.h"
#include "platform/reflection_types.h"

class Swim : public engine::Component {
 public:
  static void reflect(engine::TypeBuilder<Swim>& t);

  engine::Ref<engine::CharacterController> controller;
  /// Own animation controller, found before the first frame.
  engine::Ref<engine::Animator> anim;
  engine::ObjectRef SwimParticles;

  void start() override;
  void onTriggerEnter(engine::Collider& other) override;
  void onTriggerExit(engine::Collider& other) override;
};
