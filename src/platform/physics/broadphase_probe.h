#pragma once
// A bare Bullet broadphase over plain boxes, with nothing of ours on top: the
// yardstick the trigger benchmark measures our trigger pass against.
#include <memory>
#include <vector>

#include "platform/physics/shape.h"

namespace engine {

class BroadphaseProbe {
 public:
  BroadphaseProbe();
  ~BroadphaseProbe();
  /// Adds a box; returns its index. Like our trigger pass, two boxes that
  /// are both solid never pair.
  int add(const Aabb& box, bool trigger);
  /// Moves box `index` to new bounds.
  void move(int index, const Aabb& box);
  /// Lets Bullet update its pair list; returns the number of pairs it holds.
  int update();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
