#pragma once
// PlayArea: the ground a level may be played on, a rectangle in x and z.
//
//   Walls    when created it puts four solid, unseen walls on its object just
//            outside the rectangle, `wallHeight` high, so nothing that walks
//            or swims (character controllers, agents) can leave it
//   Rescue   every physics step, an object tagged "Player" found outside the
//            rectangle or fallen more than `fallDepth` below it is put back
//            at the nearest point inside, at the rectangle's height (a safety
//            net for teleports and tunnelling; the walls do the real work)
#include "platform/component.h"
#include "platform/reflection_types.h"

namespace engine {

class PlayArea : public Component {
 public:
  static void reflect(TypeBuilder<PlayArea>& t);

  /// Corners of the rectangle in world x and z (y is the ground height).
  Vec3 min{-50, 0, -50};
  Vec3 max{50, 0, 50};
  float wallHeight = 40;
  float wallThickness = 4;
  /// How far below the ground a player may fall before it is put back.
  float fallDepth = 30;

  /// True when `p` lies inside the rectangle (any height).
  bool contains(Vec3 p) const { return p.x >= min.x && p.x <= max.x && p.z >= min.z && p.z <= max.z; }
  /// The nearest point inside the rectangle, at `p`'s height.
  Vec3 clamp(Vec3 p) const;

  void awake() override;
  void fixedUpdate() override;
};

}  // namespace engine
