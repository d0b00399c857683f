#pragma once
// AutoAttack: the predator's catch zone. Whatever enters the trigger volume
// is judged by its tag: counted people ("Respawn") and bystanders
// ("Noscore") are killed and eaten, jet-skis ("JetSki") and bikes ("Bike")
// are wrecked; anything else is ignored. Counted catches lower the level's
// goal counter and ask the level controller whether the level is won.
#include "platform/components/animator.h"
#include "platform/component.h"
#include "platform/reflection_types.h"
#include "level/game_playz.h"
#include "predator/missing_part_log.h"

class AutoAttack : public engine::Component {
 public:
  static void reflect(engine::TypeBuilder<AutoAttack>& t);

  engine::ObjectRef DeathPoint;
  /// The object tagged "Player", found before the first frame.
  engine::ObjectRef Player;
  engine::TemplateRef BloodParticles;
  engine::TemplateRef ExplodeParticles;
  engine::TemplateRef FireParticles;
  /// The normal follow camera and the cinematic one shown on the last catch.
  engine::ObjectRef Maincam;
  engine::ObjectRef LerpCam;
  /// The on-screen stick, hidden while eating.
  engine::ObjectRef Joystick;
  engine::Ref<engine::Animator> anim;
  engine::Ref<GamePlayz> GP;

  /// Eating animation for 2 s with the stick hidden.
  engine::Sequence StartEating();
  /// Cinematic camera for 4.667 s.
  engine::Sequence LerpCamAnim();
  /// Lowers the goal counter 3 s after a vehicle was wrecked; drops the wreck.
  engine::Sequence CountEnemiescall(engine::ObjectRef obj);  // given

  void start() override;
  void onTriggerEnter(engine::Collider& other) override;

 private:
  void catchCountedPerson(engine::GameObject& prey);
  void catchBystander(engine::GameObject& prey);
  void wreckJetSki(engine::GameObject& vehicle);
  void wreckBike(engine::GameObject& vehicle);
  /// Copies `effect` onto `target`, so that it follows the body.
  void attachEffect(const engine::TemplateRef& effect, engine::GameObject& target);
  void removeMarker(engine::GameObject& prey);
  void showCinematicIfLast();
  /// Dims the stick for a meal (it stays shown and working), or restores it.
  void dimStick(bool dim);

  game::predator::MissingPartLog missing_{"AutoAttack"};
  bool stickDimmed_ = false;
  float stickAlpha_ = 1;
};
