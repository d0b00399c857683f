#pragma once
// Primitive shapes for building the model library: boxes, cylinders, cones,
// spheres and flat patches appended as flat-shaded triangles to a part.
// Normals point away from each primitive's centre, so no winding rules apply.
#include <vector>

#include "platform/scene_view/model_library.h"

namespace engine {

class ShapeBuilder {
 public:
  explicit ShapeBuilder(ModelPart& part) : out_(&part.vertices) {}

  /// Colour of what is added next; `tinted` marks it as body colour.
  ShapeBuilder& paint(Color c, bool tinted = false) {
    color_ = c;
    tinted_ = tinted;
    return *this;
  }
  /// Box of `size` centred at `centre`, turned by `rotation`.
  void box(Vec3 centre, Vec3 size, Quat rotation = Quat::identity());
  /// Frustum from `a` (radius ra) to `b` (radius rb) with `sides` sides; rb = 0 gives a cone.
  void tube(Vec3 a, Vec3 b, float ra, float rb, int sides);
  /// Ellipsoid with radii `radii` around `centre`.
  void sphere(Vec3 centre, Vec3 radii, int slices, int stacks);
  /// Horizontal square patch (top face only) at height y, normal up.
  void patch(float x0, float z0, float x1, float z1, float y);
  /// One triangle whose normal faces away from `inside`.
  void triangle(Vec3 a, Vec3 b, Vec3 c, Vec3 inside);

 private:
  void emit(Vec3 p, Vec3 n);
  std::vector<ModelVertex>* out_;
  Color color_{1, 1, 1, 1};
  bool tinted_ = false;
};

}  // namespace engine
