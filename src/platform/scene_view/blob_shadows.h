#pragma once
// Blob shadows: a soft dark disc under every shadow-casting model, laid on
// the highest ground tile ("ground", "beach", "road", "plane") below the
// model's lowest point. A model over no tile gets its disc at its own feet;
// the disc fades as the model rises above the ground.
#include <vector>

#include "platform/math.h"

namespace engine {

class World;

struct BlobShadow {
  Vec3 centre;
  float radius;
  /// Darkness 0..1.
  float strength;
};

/// Appends the shadows of the active, enabled MeshRenderers that cast shadows.
void collectBlobShadows(const World& world, std::vector<BlobShadow>& out);

}  // namespace engine
