#pragma once
// NpcProjectile: what an agent fires. It flies straight from where it was
// spawned toward the point its victim stood at, and lands the owner's attack
// when it comes within hitRadius of the victim. It is removed on a hit or
// after `lifetime` seconds.
#include "platform/component.h"
#include "platform/reflection_types.h"

namespace engine {

class NpcController;

class NpcProjectile : public Component {
 public:
  static void reflect(TypeBuilder<NpcProjectile>& t);

  float speed = 15;
  float hitRadius = 1;
  float lifetime = 4;

  /// Aims the projectile: it flies toward `victim`'s current position.
  void launch(NpcController& owner, GameObject& victim);

  void start() override;
  void update() override;

 private:
  void hit();
  Ref<Component> owner_;
  ObjectRef victim_;
  Vec3 direction_{0, 0, 1};
  double expiresAt_ = 0;
  bool done_ = false;
};

}  // namespace engine
