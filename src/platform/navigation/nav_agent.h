#pragma once
// NavMeshAgent: walks its object over the ground to a destination, around
// solid scenery, keeping its feet on the ground height.
//
// A new destination is planned at the next physics step (pathPending() until
// then); the agent then follows the path's corners, turning at angularSpeed,
// speeding up and slowing down at `acceleration`, and (with autoBraking)
// braking so that it stops at the destination. A destination off the ground
// (in a wall, in a closed pen) gets a path to the nearest reachable spot
// (pathStatus() Partial). The agent arrives within stoppingDistance of the
// path's end: the path is dropped and remainingDistance() is what is left.
// Agents move in every physics step, before the simulation (see navigation.h).
#include <vector>

#include "platform/physics/mover.h"
#include "platform/reflection_types.h"

namespace engine {

enum class PathStatus { Complete, Partial, Invalid };

class NavMeshAgent : public Mover {
 public:
  static void reflect(TypeBuilder<NavMeshAgent>& t);

  /// Top speed, m/s.
  float speed = 3.5f;
  /// Turning speed, degrees per second.
  float angularSpeed = 120;
  /// Speed change per second, m/s^2 (0 = at once).
  float acceleration = 8;
  /// Arrival distance to the destination.
  float stoppingDistance = 0;
  /// Brake to arrive at the destination; off, the agent keeps its speed to the end.
  bool autoBraking = true;
  /// Clearance kept from scenery and other agents.
  float radius = 0.5f;
  float height = 2;
  /// Height of the object's origin above the ground.
  float baseOffset = 0;
  /// The agent neither moves nor turns while stopped (its path is kept).
  bool isStopped = false;
  /// Whether the agent writes its position and rotation to the transform.
  bool updatePosition = true;
  bool updateRotation = true;

  /// Asks for a path to `target`; false when the agent is not active.
  bool setDestination(Vec3 target);
  /// The destination last asked for (the agent's position when none).
  Vec3 destination() const;
  /// True from setDestination until the path is planned.
  bool pathPending() const { return pending_; }
  /// True while the agent follows a path.
  bool hasPath() const { return hasPath_; }
  /// Distance left along the path (once arrived: to where the path ended);
  /// infinity while a path is pending; 0 when no destination was ever set.
  float remainingDistance() const;
  PathStatus pathStatus() const { return status_; }
  /// Stops moving (keeps the path). Same as isStopped = true.
  void stop() { isStopped = true; }
  /// Moves on along the path. Same as isStopped = false.
  void resume() { isStopped = false; }
  /// Drops the path and the pending request.
  void resetPath();
  /// Current velocity, m/s.
  Vec3 velocity() const { return velocity_; }
  /// Puts the agent at `position` (on the ground), dropping its path.
  bool warp(Vec3 position);
  /// The corners of the current path, from the agent's next corner to the end.
  std::vector<Vec3> pathCorners() const;
  /// The corner the agent steers to now (its position when there is none).
  Vec3 steeringTarget() const;

  void onEnable() override;
  void onDisable() override;

 private:
  friend class Navigation;
  void Stop() { stop(); }
  void Resume() { resume(); }
  Vec3 destination_{};
  bool hasDestination_ = false;
  bool pending_ = false;
  bool hasPath_ = false;
  PathStatus status_ = PathStatus::Invalid;
  std::vector<Vec3> corners_;  // remaining corners; the last is the path's end
  size_t nextCorner_ = 0;
  Vec3 velocity_{};
  float arrivedRemaining_ = 0;  // distance to the destination when the path ended
  float stuckTime_ = 0;
  float bestRemaining_ = 0;
  bool replan_ = false;   // plan again quietly (scenery changed, or no progress)
  Quat facedRotation_{};  // the rotation last written, once turned fully to...
  Vec3 facedHeading_{};   // ...this heading (zero while still turning)
  bool badValuesReported_ = false;
  int entry_ = -1;
  uint32_t navigationId_ = 0;
};

}  // namespace engine
