#pragma once
// Patrol: walks its object straight from waypoint to waypoint and round
// again, facing where it goes. Jet-skis use it; disabling it (a wreck)
// leaves the object where it is.
#include <vector>

#include "platform/component.h"
#include "platform/navigation/nav_agent.h"
#include "platform/reflection_types.h"

class Patrol : public engine::Component {
 public:
  static void reflect(engine::TypeBuilder<Patrol>& t);

  /// Waypoints, visited in order and then from the start again.
  std::vector<engine::ObjectRef> points;
  /// The waypoint walked to now; the first one before the first frame.
  engine::ObjectRef Destination;
  /// Units per second.
  float speed = 10;
  int destPoint = 0;
  /// Scene data only; the walker does not navigate.
  engine::Ref<engine::NavMeshAgent> agent;
  /// While set the walker neither moves nor advances.
  bool trigger = false;

  /// Targets the next waypoint, wrapping to the first after the last.
  void GotoNextPoint();

  void start() override;
  void update() override;
};
