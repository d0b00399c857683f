#pragma once
// Late update: components that must move after everything else moved in the
// frame (cameras, the minimap view).
//
// The world runs the components' update() hooks, then its frame systems, in
// the update phase. LateUpdateSystem is a frame system: it calls lateUpdate()
// of every enabled LateUpdateBehaviour after all update() hooks of the frame,
// so a camera sees the position its target reached in this frame. Systems run
// in the order they were added; a system added after this one (for example
// one that moves objects itself) runs after the cameras.
#include <vector>

#include "platform/component.h"
#include "platform/world.h"
#include "platform/world_internal.h"

namespace engine {

/// A component with a late-update hook.
class LateUpdateBehaviour : public Component {
 public:
  /// Called every frame after every update() hook (scaled frame time in world().time()).
  virtual void lateUpdate() = 0;
  /// Subclasses that override these must call them.
  void onEnable() override;
  void onDisable() override;
};

class LateUpdateSystem : public FrameSystem {
 public:
  /// The world's late-update system, added on first use.
  static LateUpdateSystem& of(World& world);
  void add(LateUpdateBehaviour& c);
  void remove(LateUpdateBehaviour& c);
  void update(float dt) override;

 private:
  std::vector<Ref<Component>> members_;
  bool dirty_ = false;
};

}  // namespace engine
