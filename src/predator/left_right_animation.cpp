#include "predator/left_right_animation.h"
#include "platform/reflection.h"

engine::Ref<LeftRightAnimation> LeftRightAnimation::ins;

void LeftRightAnimation::reflect(engine::TypeBuilder<LeftRightAnimation>& t) {
  t.field("myAnimator", &LeftRightAnimation::myAnimator)
      .field("leftIk", &LeftRightAnimation::leftIk)
      .field("rightIK", &LeftRightAnimation::rightIK)
      .field("IK_rightWeight", &LeftRightAnimation::IK_rightWeight)
      .field("IK_leftWeight", &LeftRightAnimation::IK_leftWeight)
      .field("right", &LeftRightAnimation::right)
      .field("left", &LeftRightAnimation::left)
      .operation("disableAllAnimation", &LeftRightAnimation::disableAllAnimation)
      .operation("Left", &LeftRightAnimation::Left)
      .operation("Right", &LeftRightAnimation::Right)
      .operation("Up", &LeftRightAnimation::Up)
      .operation("Down", &LeftRightAnimation::Down)
      .operation("OnAnimatorIK", &LeftRightAnimation::OnAnimatorIK);
}

void LeftRightAnimation::awake() {
  // A later instance leaves before the animator lookup, so a `myAnimator` not set by the scene
  // stays null until the first `OnAnimatorIK`.
  if (ins) return;
  ins = engine::Ref<LeftRightAnimation>(this);
  myAnimator = engine::Ref<engine::Animator>(getComponent<engine::Animator>());
}

void LeftRightAnimation::disableAllAnimation() {
  if (!myAnimator) return;
  myAnimator->setBool("ideal", false);
  myAnimator->setBool("rightturn", false);
  myAnimator->setBool("leftturn", false);
}

// Clearing all three flags first keeps the states exclusive: going from left to right leaves
// "leftturn" false and "rightturn" true.
void LeftRightAnimation::only(const char* parameter) {
  disableAllAnimation();
  if (myAnimator) myAnimator->setBool(parameter, true);
}

// These four calls last until the next `update`, which picks the state again from `left` and
// `right`; set those flags for a lasting lean.
void LeftRightAnimation::Left() { only("leftturn"); }
void LeftRightAnimation::Right() { only("rightturn"); }
void LeftRightAnimation::Up() { only("ideal"); }
void LeftRightAnimation::Down() { only("ideal"); }

void LeftRightAnimation::update() {
  if (myAnimator) {
    if (left)
      only("leftturn");
    else if (right)
      only("rightturn");
    else
      only("ideal");
  }
  // Our animation model has no per-layer callback of its own: the hands are
  // placed once a frame, after the steering state is known.
  OnAnimatorIK(0);
}

void LeftRightAnimation::OnAnimatorIK(int) {
  if (!myAnimator) {
    // A later instance gets its controller here and places hands from the next pass.
    myAnimator = engine::Ref<engine::Animator>(getComponent<engine::Animator>());
    return;
  }
  using engine::AvatarGoal;
  // An unset target skips all four calls, so that hand's weights and pose stay as they were on the
  // animator.
  auto place = [this](AvatarGoal goal, const engine::ObjectRef& target, int weight) {
    if (!target) return;
    myAnimator->setIKPositionWeight(goal, float(weight));
    myAnimator->setIKRotationWeight(goal, float(weight));
    myAnimator->setIKPosition(goal, target->transform().position());
    myAnimator->setIKRotation(goal, target->transform().rotation());
  };
  place(AvatarGoal::RightHand, rightIK, IK_rightWeight);
  place(AvatarGoal::LeftHand, leftIk, IK_leftWeight);
}
