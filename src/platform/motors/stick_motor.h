#pragma once
// StickMotor: the scripted flow's character mover. Through the same step as
// CharacterMotor (StickWalk, ground_mover.h) it walks the CharacterController
// from the "Horizontal"/"Vertical" axes, relative to the camera the level
// gives it in `cameraTransform`, steers on the same curves and applies
// gravity; the "Jump" button jumps when it stands on ground. Key R switches
// between walking and running (the scripted characters have no animation
// driver to do it), and the "Run" button held also runs.
//
// Animator float "Speed" when an Animator is present.
#include "platform/component.h"
#include "platform/motors/ground_mover.h"
#include "platform/reflection_types.h"

namespace engine {

class StickMotor : public Component {
 public:
  static void reflect(TypeBuilder<StickMotor>& t);

  /// The camera steered relative to (the main camera when unset).
  ObjectRef cameraTransform;
  float speed = 5;
  float runSpeed = 9;
  /// Run instead of walking; key R flips it.
  bool run = false;
  float gravity = 20;
  /// Upward speed of a jump.
  float jumpSpeed = 7;
  float turnSpeed = 540;
  /// False: the stick is ignored.
  bool controlEnabled = true;

  /// Sets the camera steered relative to.
  void setCamera(GameObject* cameraObject) { cameraTransform = ObjectRef(cameraObject); }
  Vec3 velocity() const { return walk_.velocity(); }
  /// Heading in degrees the stick is read relative to now.
  float steeringFrame() const { return walk_.steeringFrame(); }

  void update() override;

 private:
  StickWalk walk_;
};

}  // namespace engine
