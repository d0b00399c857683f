#pragma once
// A flat field with physics, and helpers that put agents and a player on it.
#include <functional>
#include <vector>

#include "platform/components/animator.h"
#include "platform/navigation/nav_agent.h"
#include "platform/npc/npc_controller.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/world.h"

namespace test {

/// Installs a hook for the test's lifetime and puts the previous one back.
class ScopedNpcHooks {
 public:
  ScopedNpcHooks(engine::NpcController::AttackLandedHook landed, engine::NpcController::DeathHook death)
      : landed_(engine::NpcController::setAttackLandedHook(std::move(landed))),
        death_(engine::NpcController::setDeathHook(std::move(death))) {}
  ~ScopedNpcHooks() {
    engine::NpcController::setAttackLandedHook(std::move(landed_));
    engine::NpcController::setDeathHook(std::move(death_));
  }

 private:
  engine::NpcController::AttackLandedHook landed_;
  engine::NpcController::DeathHook death_;
};

struct Field {
  engine::World w;

  Field() {
    engine::installPhysics(w);
    engine::GameObject& ground = w.createObject("Ground");
    ground.transform().setPosition({0, -0.5f, 0});
    ground.addComponent<engine::BoxCollider>()->size = {200, 1, 200};
  }

  engine::GameObject& player(engine::Vec3 at) {
    engine::GameObject& p = w.createObject("Player");
    p.setTag("Player");
    p.transform().setPosition(at);
    return p;
  }

  /// An agent with a NavMeshAgent, a capsule and an Animator; `configure`
  /// sets fields before the agent wakes, as a scene file would.
  engine::NpcController& agent(const char* name, const char* tag, engine::Vec3 at,
                               const std::function<void(engine::NpcController&)>& configure = {}) {
    engine::GameObject& o = w.createObject(name);
    o.setActive(false);
    o.setTag(tag);
    o.transform().setPosition(at);
    o.addComponent<engine::NavMeshAgent>();
    auto* body = o.addComponent<engine::CapsuleCollider>();
    body->center = {0, 1, 0};
    o.addComponent<engine::Animator>();
    auto* npc = o.addComponent<engine::NpcController>();
    if (configure) configure(*npc);
    o.setActive(true);
    return *npc;
  }
};

}  // namespace test
