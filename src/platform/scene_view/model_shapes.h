#pragma once
// Shapes for building the model library, appended as triangles to a part:
// flat-shaded boxes, cylinders, cones, spheres and patches, and smooth-shaded
// lofts (a tube of elliptic cross-sections along a spine) and blobs for
// creatures. Normals point away from each shape's centre; every triangle is
// wound counter-clockwise seen from outside, so back faces can be culled.
#include <initializer_list>
#include <vector>

#include "platform/scene_view/model_library.h"

namespace engine {

/// One cross-section of a loft: an ellipse around a spine point, `halfWidth`
/// across (sideways) and `halfHeight` up, in the plane square to the spine.
struct Ring {
  Vec3 centre;
  float halfWidth, halfHeight;
};

class ShapeBuilder {
 public:
  explicit ShapeBuilder(ModelPart& part) : out_(&part.vertices) {}

  /// Colour of what is added next; `tinted` marks it as body colour.
  ShapeBuilder& paint(Color c, bool tinted = false) {
    color_ = c;
    tinted_ = tinted;
    twoTone_ = false;
    return *this;
  }
  /// Two-tone colour for smooth shapes: `top` (body colour when `tinted`)
  /// on faces turned up, `under` (never tinted) on faces turned down, blended
  /// around the line where the normal's height is `line` (-1..1).
  ShapeBuilder& paintTwoTone(Color top, Color under, float line = -0.25f, bool tinted = true) {
    color_ = top;
    under_ = under;
    line_ = line;
    tinted_ = tinted;
    twoTone_ = true;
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

  /// Smooth tube through `rings` (two or more) with `sides` points around,
  /// closed at both ends by rounded caps.
  void loft(const std::vector<Ring>& rings, int sides);
  void loft(std::initializer_list<Ring> rings, int sides) { loft(std::vector<Ring>(rings), sides); }
  /// Smooth ellipsoid with radii `radii` around `centre`.
  void blob(Vec3 centre, Vec3 radii, int slices = 10, int stacks = 7);
  /// One smooth-shaded triangle with a normal per corner.
  void smooth(Vec3 a, Vec3 na, Vec3 b, Vec3 nb, Vec3 c, Vec3 nc) { smoothTriangle({a, na}, {b, nb}, {c, nc}); }
  /// Smooth tapered limb from `a` (radius ra) to `b` (radius rb), round at both ends.
  void limb(Vec3 a, Vec3 b, float ra, float rb, int sides = 7);

 private:
  struct Corner {
    Vec3 position, normal;
  };
  void emit(Vec3 p, Vec3 n);
  void smoothTriangle(Corner a, Corner b, Corner c);
  std::vector<ModelVertex>* out_;
  Color color_{1, 1, 1, 1}, under_{1, 1, 1, 1};
  float line_ = -0.25f;
  bool tinted_ = false, twoTone_ = false;
};

}  // namespace engine
