#pragma once
// LeftRightAnimation: the steering lean of a rider or driver. Every frame
// its two flags pick one of three animator states ("leftturn", "rightturn",
// "ideal"), and the inverse-kinematics pass puts the hands on their grips.
// The first instance registers itself in `ins`.
#include "platform/component.h"
#include "platform/components/animator.h"
#include "platform/reflection_types.h"

class LeftRightAnimation : public engine::Component {
 public:
  static void reflect(engine::TypeBuilder<LeftRightAnimation>& t);

  /// The first registered instance, kept while it lives.
  static engine::Ref<LeftRightAnimation> ins;

  engine::Ref<engine::Animator> myAnimator;
  /// Hand targets; unset = no goal for that hand.
  engine::ObjectRef leftIk;   // given: beside rightIK
  engine::ObjectRef rightIK;  // given: beside leftIk
  int IK_rightWeight = 1;
  int IK_leftWeight = 1;
  bool right = false;
  /// Wins over `right`.
  bool left = false;

  /// Clears "ideal", "rightturn" and "leftturn".
  void disableAllAnimation();
  void Left();
  void Right();
  void Up();
  void Down();
  /// The hand goals; the animation controller's inverse-kinematics pass.
  void OnAnimatorIK(int layerIndex);

  void awake() override;
  void update() override;

 private:
  void only(const char* parameter);
};
