#pragma once
// CPU geometry of the built-in models (names in model_catalog.h): flat-shaded
// triangles with a colour per vertex, split into parts that the procedural
// animation moves about their pivots. The GPU side uploads these once.
#include <string_view>
#include <vector>

#include "platform/math/math.h"
#include "platform/scene_view/model_catalog.h"

namespace engine {

/// What a part is, so the animation knows how to move it.
enum class PartRole {
  Whole,  // static models and bodies that move as one
  Body,
  Head,
  Tail,
  LegFrontLeft,
  LegFrontRight,
  LegBackLeft,
  LegBackRight,
  ArmLeft,
  ArmRight,
  WheelFront,
  WheelBack,
  // The lower bones of the limbs and the tail (each hangs from the one above).
  LegFrontLeftLower,
  LegFrontRightLower,
  LegBackLeftLower,
  LegBackRightLower,
  ArmLeftLower,
  ArmRightLower,
  TailTip,
};

struct ModelVertex {
  Vec3 position;
  Vec3 normal;
  Color color;
  /// 1 where MeshRenderer::color tints the vertex (body colour), else 0.
  float tinted = 0;
};

struct ModelPart {
  PartRole role = PartRole::Whole;
  /// Point the part turns about, in model space (at rest).
  Vec3 pivot{};
  /// Index of the part it hangs from (its bone's parent; always an earlier
  /// part), or -1 for one that follows the model's root.
  int parent = -1;
  /// Triangle list, three vertices per triangle, in model space.
  std::vector<ModelVertex> vertices;
};

struct Model {
  std::string_view name;
  ModelRig rig = ModelRig::Static;
  std::vector<ModelPart> parts;
  Vec3 boundsMin{}, boundsMax{};
  /// Radius of the blob shadow at scale 1 (0 = none).
  float shadowRadius = 0;
};

/// The model called `name`; the box for names the library lacks.
const Model& builtInModel(std::string_view name);

/// A coat for an animal's texture name: a base tint and a pattern.
struct Coat {
  enum class Pattern { Plain, Stripes, Spots };
  Color tint{1, 1, 1, 1};
  Pattern pattern = Pattern::Plain;
  Color patternColor{0.1f, 0.08f, 0.06f, 1};
};

/// Coat for a texture name. Words in the name choose it ("tiger", "zebra" or
/// "stripe" give stripes; "leopard", "cheetah", "jaguar" or "spot" give spots;
/// colour words like "black", "white", "brown", "grey", "gold", "red",
/// "blue", "green", "snow", "sand", "tawny" or "night" give the tint); other names get a steady tint
/// picked from their letters, so every distinct texture looks distinct.
Coat coatFor(std::string_view textureName);

}  // namespace engine
