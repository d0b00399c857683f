#include "predator/patrol_bike.h"

#include "platform/base/log.h"
#include "platform/reflection.h"
#include "platform/world.h"

namespace {
// Within this of a waypoint the next one is sent.
constexpr float kHandOverDistance = 0.5f;
}  // namespace

void PatrolBike::reflect(engine::TypeBuilder<PatrolBike>& t) {
  t.field("points", &PatrolBike::points)
      .field("destPoint", &PatrolBike::destPoint)
      .field("agent", &PatrolBike::agent)
      .operation("GotoNextPoint", &PatrolBike::GotoNextPoint);
}

void PatrolBike::start() {
  agent = engine::Ref<engine::NavMeshAgent>(getComponent<engine::NavMeshAgent>());
  if (!agent) {
    engine::log("PatrolBike on " + gameObject().path() + ": no NavMeshAgent; skipped");
    return;
  }
  // With braking on, the agent would slow down before each waypoint.
  agent->autoBraking = false;
  GotoNextPoint();
}

void PatrolBike::GotoNextPoint() {
  if (points.empty() || !agent) return;
  if (destPoint < 0 || destPoint >= int(points.size())) destPoint = 0;
  if (engine::GameObject* point = points[destPoint].get()) agent->setDestination(point->transform().position());
  // Moves on even when the slot was empty; with 3 points the index runs 0, 1, 2, 0.
  destPoint = (destPoint + 1) % int(points.size());
}

void PatrolBike::update() {
  if (!agent) return;
  // While a path is being computed, the remaining distance does not yet describe the new
  // destination.
  if (!agent->pathPending() && agent->remainingDistance() < kHandOverDistance) GotoNextPoint();
}
