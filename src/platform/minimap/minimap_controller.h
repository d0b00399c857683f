#pragma once
// MinimapController: the minimap's view. It follows a target, shows the
// markers within `zoom` world units of it (markers beyond sit on the rim),
// optionally turns with the target, and, when its object carries a Camera,
// hangs that camera above the target looking down. It moves in late update.
#include <vector>

#include "platform/cameras/late_update.h"
#include "platform/minimap/minimap_marker.h"
#include "platform/missing_reference.h"
#include "platform/reflection_types.h"

namespace engine {

/// One icon to draw: map position -1..1 on both axes (y = up the map).
struct MinimapBlip {
  Ref<MinimapMarker> marker;
  Vec2 position;
  /// True when the marker lies beyond the map and was pulled onto the rim.
  bool onRim = false;
  SpriteRef icon;
  Color color;
  float size = 0;
  float opacity = 1;
};

class MinimapController : public LateUpdateBehaviour {
 public:
  static void reflect(TypeBuilder<MinimapController>& t);

  /// The object at the centre of the map.
  ObjectRef target;
  /// World units from the centre to the map's edge.
  float zoom = 60;
  /// Turn the map so the target's heading points up.
  bool rotateWithTarget = true;
  /// Height of the map camera above the target.
  float height = 80;

  /// Sets the follow target (null = none).
  void setFollowTarget(GameObject* object) { target = ObjectRef(object); }
  GameObject* followTarget() const { return target.get(); }
  /// Changes zoom, kept to at least 1 world unit.
  void setZoom(float worldUnits) { zoom = worldUnits < 1 ? 1 : worldUnits; }

  /// The icons to draw this frame, in scene order; empty without a target.
  std::vector<MinimapBlip> blips() const;

  void lateUpdate() override;

 private:
  MissingReferenceReport missingTarget_;
};

}  // namespace engine
