#include "predator/patrol.h"

#include <algorithm>

#include "platform/reflection.h"
#include "platform/world.h"

namespace {
// Closer than this counts as having reached a waypoint.
constexpr float kArrivalDistance = 2.5f;  // given
}  // namespace

void Patrol::reflect(engine::TypeBuilder<Patrol>& t) {
  t.field("points", &Patrol::points)
      .field("Destination", &Patrol::Destination)
      .field("speed", &Patrol::speed)
      .field("destPoint", &Patrol::destPoint)
      .field("agent", &Patrol::agent)
      .field("trigger", &Patrol::trigger)
      .operation("GotoNextPoint", &Patrol::GotoNextPoint);
}

void Patrol::start() {
  if (!points.empty()) Destination = points.front();
}

void Patrol::GotoNextPoint() {
  if (points.empty()) return;
  destPoint += 1;
  trigger = false;
  if (destPoint < int(points.size())) {
    Destination = points[destPoint];
  } else {
    // With three points the index runs 0, 1, 2 and then back to 0.
    destPoint = 0;
    Destination = points.front();
  }
}

void Patrol::update() {
  // A route whose waypoint is gone has nowhere to go.
  if (!Destination) return;
  engine::Vec3 here = transform().position();
  engine::Vec3 there = Destination->transform().position();
  float gap = engine::distance(there, here);
  if (gap < kArrivalDistance && !trigger) {
    // `GotoNextPoint` clears this flag again unless the route is empty; the arrival frame itself
    // makes no move.
    trigger = true;
    GotoNextPoint();
    return;
  }
  if (destPoint < int(points.size()) && !trigger) {
    transform().lookAt(there);
    float step = speed * world().time().deltaTime;
    // At speed 10 and a frame of 0.02 s the step is 0.2, so a gap of 4 shrinks by a twentieth; a
    // step longer than the gap lands on the waypoint instead of passing it.
    transform().setPosition(gap <= step ? there : here + (there - here) * (step / gap));
  }
}
