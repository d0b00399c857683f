#pragma once
// Keeps a following camera out of scenery: when a solid collider stands
// between the point the camera looks at and where it wants to be, the camera
// comes forward to just in front of it. The followed object's own colliders
// (and those of its children) never count.
#include "platform/math/math.h"

namespace engine {

class World;
class GameObject;

/// Distance kept in front of what blocks the view, metres.
inline constexpr float kCameraClearance = 0.4f;

/// Where the camera may stand on the way from `look` to `wanted` (`wanted`
/// itself when nothing solid is in between, or the world has no physics).
Vec3 clearCameraPosition(World& world, Vec3 look, Vec3 wanted, const GameObject* followed);

}  // namespace engine
