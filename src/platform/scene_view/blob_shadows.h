#pragma once
// Blob shadows: a soft dark patch under every shadow-casting model, laid on
// the highest ground tile ("ground", "beach", "road", "plane") below the
// model's lowest point. A model over no tile gets its patch at its own feet;
// the patch fades as the model rises above the ground. Static models get a
// disc; creatures and vehicles an ellipse the shape of their footprint,
// turned with them (an animal's shadow is long, a person's round).
#include <vector>

#include "platform/math/math.h"

namespace engine {

class World;

struct BlobShadow {
  Vec3 centre;
  /// Radius of the disc it stands in for (the larger half-axis).
  float radius;
  /// Half-axes of the ellipse on the ground, across and along the model.
  Vec3 axisAcross, axisAlong;
  /// Darkness 0..1.
  float strength;
};

/// Appends the shadows of the active, enabled MeshRenderers that cast shadows.
void collectBlobShadows(const World& world, std::vector<BlobShadow>& out);

}  // namespace engine
