#pragma once
// PatrolBike: drives its object's navigation agent from waypoint to
// waypoint, sending the next one as soon as the agent is almost there, so
// bikes keep rolling through their corners.
#include <vector>

#include "platform/component.h"
#include "platform/navigation/nav_agent.h"
#include "platform/reflection_types.h"

class PatrolBike : public engine::Component {
 public:
  static void reflect(engine::TypeBuilder<PatrolBike>& t);

  /// Waypoints, visited in order and then from the start again.
  std::vector<engine::ObjectRef> points;
  /// The next waypoint to send.
  int destPoint = 0;
  /// The object's own agent, found before the first frame.
  engine::Ref<engine::NavMeshAgent> agent;

  /// Sends the agent to the next waypoint.
  void GotoNextPoint();

  void start() override;
  void update() override;
};
