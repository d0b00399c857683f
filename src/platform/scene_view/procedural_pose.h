#pragma once
// Procedural animation: turns an animator's parameters and an object's
// motion into poses of the model's parts. Nothing here is keyframed; each
// motion is a short curve of time.
//
//   Cues     read from the Animator: "movement", "isRunning", "Speed",
//            "Attack"/"attack1"/"attack2", "Dead", "Revive", "hurt", "jump",
//            "leftturn"/"rightturn", "horizontal"; also the state last played
//            (a state named like "jump", "hurt", "attack", "eat", "dead" or
//            "die" starts that motion). Triggers are consumed when read.
//   Motion   measured from the object's position and heading between frames,
//            so agents that never touch their animator still walk and lean.
//   Gait     the legs' cycle advances with the ground covered (one stride
//            per `strideLength` metres), so steps match the speed; animals
//            trot while walking and bound when running; knees and elbows
//            bend as their leg swings forward.
//   Poses    legs swing and the body bobs while moving (faster when running),
//            the head lunges on an attack and nods while it is held (eating),
//            the body flinches and flashes red when hurt, hops on a jump,
//            leans into turns, and lies down when dead until revived.
#include <string>

#include "platform/math/math.h"
#include "platform/scene_view/model_library.h"

namespace engine {

class Animator;

/// What the animator asks for this frame.
struct AnimationCues {
  bool moving = false;
  bool running = false;
  bool attacking = false;
  bool dead = false;
  bool revive = false;
  bool hurt = false;
  bool jump = false;
  /// -1 turning left .. 1 turning right.
  float turn = 0;
};

/// Placement of one part about its pivot (rotation first, then offset), in model space.
struct PartPose {
  Quat rotation = Quat::identity();
  Vec3 offset{};
};

class PoseTracker {
 public:
  /// Reads this frame's cues from `animator` (triggers are consumed).
  void observe(Animator& animator);
  /// Sets the cues directly (objects without an animator keep the defaults).
  void setCues(const AnimationCues& cues) { cues_ = cues; }
  const AnimationCues& cues() const { return cues_; }

  /// Advances by `dt` game seconds with the object's world position and
  /// heading (degrees); `strideLength` is the ground one gait cycle covers.
  void update(Vec3 position, float headingDegrees, float dt, float strideLength = 1.5f);
  /// Ground one gait cycle of `model` covers (from its leg length).
  static float strideLengthOf(const Model& model);

  /// Pose of the whole model about its origin.
  PartPose root(const Model& model) const;
  /// Pose of one part about its pivot.
  PartPose part(const Model& model, PartRole role) const;
  /// Strength of the red hurt flash, 0..1.
  float hurtFlash() const;
  /// 0 standing .. 1 lying down dead.
  float deadBlend() const { return deadBlend_; }
  /// Smoothed ground speed in world units per second.
  float speed() const { return speed_; }
  /// Smoothed stride strength, 0 still .. 1 running.
  float stride() const { return stride_; }
  /// True while the legs run (bound) rather than walk.
  bool running() const { return running_; }

 private:
  /// Phase of a quadruped's leg in the gait cycle.
  float legPhase(bool front, bool left) const;
  AnimationCues cues_, previous_;
  std::string lastState_;
  double lastStateStart_ = -1;
  bool stateJump_ = false, stateHurt_ = false, stateAttack_ = false, stateDead_ = false;

  bool started_ = false;
  Vec3 lastPosition_{};
  float lastHeading_ = 0;
  float speed_ = 0, yawRate_ = 0, lean_ = 0;
  float time_ = 0, gait_ = 0, stride_ = 0, wheelAngle_ = 0;
  bool dying_ = false, running_ = false;
  float deadBlend_ = 0;
  float attackT_ = -1, hurtT_ = -1, jumpT_ = -1;
};

}  // namespace engine
