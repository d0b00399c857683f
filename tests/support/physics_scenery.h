#pragma once
// Scenery and stepping shared by the physics tests.
#include "platform/physics/collider.h"
#include "platform/world.h"

/// A static box collider named `name`, centred at `center`.
inline engine::GameObject& placeBox(engine::World& w, const char* name, engine::Vec3 center, engine::Vec3 size) {
  engine::GameObject& o = w.createObject(name);
  o.transform().setPosition(center);
  o.addComponent<engine::BoxCollider>()->size = size;
  return o;
}

/// Runs exactly one physics step.
inline void oneStep(engine::World& w) { w.runFrame(w.time().fixedDeltaTime); }
