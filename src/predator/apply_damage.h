#pragma once
// ApplyDamage: the attack object. It flies straight along its own
// relativeDirection and damages the first agent it touches whose tag is in
// PlayerAttack::ins->HitTags, then removes itself. Anything else it passes
// through; a miss is removed by the lifetime the scene gives the object.
//
// Touching is swept, not only sampled at physics steps: on its first frame
// the path from the attacker's body to where the bite starts is searched (an
// enemy closer than the attack point is hit), and every frame's flight is
// searched too, so a fast bite never passes through an enemy between steps.
#include "platform/component.h"
#include "platform/reflection_types.h"

class ApplyDamage : public engine::Component {
 public:
  static void reflect(engine::TypeBuilder<ApplyDamage>& t);

  /// Copied where the object hits, when set.
  engine::TemplateRef hitOtherEffect;
  /// Units per second.
  float Speed = 20;
  /// Flight direction in the object's own frame.
  engine::Vec3 relativeDirection{0, 0, 1};

  void start() override;
  void update() override;
  void onTriggerEnter(engine::Collider& other) override;

 private:
  // Hits `struck` when it is a listed agent; true when it did.
  bool strike(engine::GameObject& struck);
  // Strikes the first listed agent along the segment, at the bite's width.
  void sweep(engine::Vec3 from, engine::Vec3 to);

  // Removal waits for the end of the frame; a second agent touched in the
  // same physics step must not be hit by the same bite.
  bool spent_ = false;
};
