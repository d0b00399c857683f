// The game's animals: the wolves that hunt the player and the predator the
// player steers, as proportions of the engine's four-legged animal.
#include "models/models.h"
#include "platform/scene_view/model_builders.h"

namespace game::models {

using namespace engine;
using namespace engine::models;

void buildWolf(Model& m) {
  buildQuadruped(m, QuadrupedShape{.hipHeight = 0.5f,
                                   .bodyLength = 1.05f,
                                   .bodyWidth = 0.36f,
                                   .bodyDepth = 0.4f,
                                   .neckLength = 0.22f,
                                   .headLength = 0.32f,
                                   .headWidth = 0.26f,
                                   .snoutLength = 0.22f,
                                   .earLength = 0.13f,
                                   .tailLength = 0.5f,
                                   .legThickness = 0.068f,
                                   .coat = rgb(0x6e7078),
                                   .belly = rgb(0xe2ddd2),
                                   .paw = rgb(0x35353a),
                                   .nose = rgb(0x1a1a1c),
                                   .eye = rgb(0xf0c020),
                                   .bigJaw = false,
                                   .spines = false,
                                   .bushyTail = true,
                                   .shadowRadius = 0.55f});
}

// Uses the same builder as the wolf but is not a scaled copy of it: the hips are about 1.5 times
// as high (0.74 / 0.5), the body 1.9 times as long (2.0 / 1.05) and 2.6 times as wide (0.92 /
// 0.36), which makes it much stockier. Scaling buildWolf would therefore not give this shape. All
// three feature flags are the reverse of the wolf's.
void buildPredator(Model& m) {
  buildQuadruped(m, QuadrupedShape{.hipHeight = 0.74f,
                                   .bodyLength = 2.0f,
                                   .bodyWidth = 0.92f,
                                   .bodyDepth = 0.92f,
                                   .neckLength = 0.38f,
                                   .headLength = 0.62f,
                                   .headWidth = 0.6f,
                                   .snoutLength = 0.42f,
                                   .earLength = 0.22f,
                                   .tailLength = 1.2f,
                                   .legThickness = 0.155f,
                                   .coat = rgb(0xc08a4a),
                                   .belly = rgb(0xf0dcb4),
                                   .paw = rgb(0x2e2420),
                                   .nose = rgb(0x201814),
                                   .eye = rgb(0xffc020),
                                   .bigJaw = true,
                                   .spines = true,
                                   .bushyTail = false,
                                   .shadowRadius = 1.2f});
}

}  // namespace game::models
