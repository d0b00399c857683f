#pragma once
// Force: the animal's push zone. Props that touch it are shoved the way the
// animal faces, with a fixed lift: a first kick by kind ("Moveables",
// "Fence", "Ball"), then a gentle push every physics step while they stay.
// Movables and fences lose the touching collider 2 s after the first kick.
#include "level/game_playz.h"
#include "platform/component.h"
#include "platform/physics/collider.h"
#include "platform/reflection_types.h"
#include "predator/missing_part_log.h"

class Force : public engine::Component {
 public:
  static void reflect(engine::TypeBuilder<Force>& t);

  /// The object tagged "Player", found before the first frame; steers every push.
  engine::ObjectRef player;
  engine::Ref<GamePlayz> gplay;  // given

  /// The push for lift `lift` and strength `strength`: (f.x, lift, f.z) * strength,
  /// f being the animal's forward direction now.
  engine::Vec3 pushVector(float lift, float strength) const;

  void start() override;
  void onTriggerEnter(engine::Collider& other) override;
  void onTriggerStay(engine::Collider& other) override;

 private:
  engine::Sequence firstContact(engine::Ref<engine::Collider> touching);
  /// Adds the push to the body the collider moves with.
  void push(engine::Collider& touching, float lift, float strength);

  game::predator::MissingPartLog missing_{"Force"};
};
