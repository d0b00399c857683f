#pragma once
// Mover: a component that carries its object over the ground by itself (a
// navigation agent). Colliders on a mover's object or below it ride along
// with it: they are never baked into the ground. A mover that comes or goes
// tells the physics (Physics::moversChanged).
#include "platform/component.h"

namespace engine {

class Mover : public Component {};

}  // namespace engine
