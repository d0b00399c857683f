#pragma once
// Where the world is seen from: the enabled Camera with the highest depth
// (first in scene order on a tie; a minimap's own camera never counts), or,
// in a scene without one, a view from behind and above the object tagged
// "Player", or else a view over the scene's origin.
#include "platform/math/math.h"

namespace engine {

class World;
class Camera;

struct ViewPoint {
  Vec3 position{};
  Quat rotation{};
  float fieldOfView = 60;
  float nearClip = 0.1f;
  float farClip = 500;
  /// The camera the view comes from, or null for a fallback view.
  const Camera* camera = nullptr;
};

/// The view the world is drawn from this frame.
ViewPoint chooseViewPoint(const World& world);

}  // namespace engine
