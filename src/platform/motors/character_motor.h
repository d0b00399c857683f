#pragma once
// CharacterMotor: walks its object's CharacterController from the stick.
//
// The "Horizontal" and "Vertical" axes steer relative to the camera's heading
// (stick up = away from the camera), at walkSpeed, or runSpeed while `run` is
// set or the "Run" button is held. Gravity pulls the character down; the
// "Jump" button jumps when it stands on ground. The character walks along its
// heading and turns toward the stick's direction on a curve; `turnSpeed`
// caps the turn rate. With controlEnabled false the stick is ignored (the
// character stops, gravity still acts). The step is StickWalk
// (ground_mover.h), which StickMotor shares.
//
// Animator floats, when an Animator is present: "Speed" (planar speed) and
// bool "Grounded".
#include "platform/component.h"
#include "platform/motors/ground_mover.h"
#include "platform/reflection_types.h"

namespace engine {

class CharacterMotor : public Component {
 public:
  static void reflect(TypeBuilder<CharacterMotor>& t);

  /// False: the character cannot be steered.
  bool controlEnabled = true;
  /// Camera whose heading the stick is relative to (the main camera when unset).
  ObjectRef camera;
  float walkSpeed = 4;
  float runSpeed = 8;
  /// Run instead of walking (the "Run" button held also runs).
  bool run = false;
  /// Downward acceleration, units per second squared.
  float gravity = 20;
  /// Upward speed of a jump.
  float jumpSpeed = 7;
  /// Degrees per second the character turns toward its walk direction.
  float turnSpeed = 720;

  /// Sets the camera steered relative to.
  void setCamera(GameObject* cameraObject) { camera = ObjectRef(cameraObject); }
  /// Velocity of the last step (units per second).
  Vec3 velocity() const { return walk_.velocity(); }
  /// True when the last move ended on ground.
  bool grounded() const { return walk_.grounded(); }
  /// Heading in degrees the stick is read relative to now.
  float steeringFrame() const { return walk_.steeringFrame(); }

  void update() override;

 private:
  StickWalk walk_;
};

}  // namespace engine
