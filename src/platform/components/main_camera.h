#pragma once
// The main camera: the view game code means when it says "the camera"
// (orbits, zooms). The first enabled Camera on an active object tagged
// "MainCamera"; without one, the enabled camera the renderer would draw from
// (highest depth, first in scene order on a tie).
namespace engine {

class World;
class Camera;

/// The main camera of `world`, or null when the scene has none.
Camera* mainCamera(const World& world);

}  // namespace engine
