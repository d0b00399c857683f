#pragma once
// Animator model: named parameters (bool, float, int, trigger), the state
// last played, and inverse-kinematics hand goals. The renderer turns these
// into procedural motion; game code and tests read them back.
#include <map>
#include <string>
#include <string_view>

#include "platform/component.h"
#include "platform/reflection_types.h"

namespace engine {

enum class AvatarGoal { LeftHand, RightHand, LeftFoot, RightFoot };

struct IkGoal {
  Vec3 position{};
  Quat rotation{};
  float positionWeight = 0;
  float rotationWeight = 0;
};

class Animator : public Component {
 public:
  static void reflect(TypeBuilder<Animator>& t);

  void setBool(std::string_view name, bool v) { bools_[std::string(name)] = v; }
  bool getBool(std::string_view name) const;
  void setFloat(std::string_view name, float v) { floats_[std::string(name)] = v; }
  float getFloat(std::string_view name) const;
  void setInteger(std::string_view name, int v) { ints_[std::string(name)] = v; }
  int getInteger(std::string_view name) const;
  void setTrigger(std::string_view name) { triggers_[std::string(name)] = true; }
  void resetTrigger(std::string_view name) { triggers_.erase(std::string(name)); }
  /// True while a trigger is set and not yet consumed.
  bool triggerSet(std::string_view name) const;
  /// Consumes a trigger (the renderer does when it starts the motion).
  bool consumeTrigger(std::string_view name);

  /// Plays a state by name at once.
  void play(std::string_view state);
  void crossFade(std::string_view state, float seconds) { play(state); }
  const std::string& currentState() const { return state_; }
  /// Game time at which the current state began.
  double stateStartTime() const { return stateStart_; }

  void setIKPosition(AvatarGoal g, Vec3 p) { goal(g).position = p; }
  void setIKRotation(AvatarGoal g, Quat r) { goal(g).rotation = r; }
  void setIKPositionWeight(AvatarGoal g, float w) { goal(g).positionWeight = w; }
  void setIKRotationWeight(AvatarGoal g, float w) { goal(g).rotationWeight = w; }
  const IkGoal& ikGoal(AvatarGoal g) const { return goals_[int(g)]; }

  /// Playback speed multiplier.
  float speed = 1;
  /// State played when the component wakes.
  std::string defaultState;
  void awake() override;

 private:
  IkGoal& goal(AvatarGoal g) { return goals_[int(g)]; }
  std::map<std::string, bool, std::less<>> bools_, triggers_;
  std::map<std::string, float, std::less<>> floats_;
  std::map<std::string, int, std::less<>> ints_;
  std::string state_;
  double stateStart_ = 0;
  IkGoal goals_[4];
};

}  // namespace engine
