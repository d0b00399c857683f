#pragma once
// MinimapMarker: puts its object on the minimap as an icon. Removing it takes
// the icon off, at once or after a short fade.
#include "platform/component.h"
#include "platform/reflection_types.h"

namespace engine {

class MinimapMarker : public Component {
 public:
  static void reflect(TypeBuilder<MinimapMarker>& t);

  /// Icon drawn on the map ("" = a dot).
  SpriteRef icon;
  /// Tint of the icon.
  Color color{1, 0.2f, 0.2f, 1};
  /// Icon size in map pixels.
  float size = 12;
  /// Seconds a non-immediate removal fades over.
  float fadeSeconds = 0.5f;

  /// Takes the marker off the map: at once when `immediate`, else after fadeSeconds.
  void remove(bool immediate);
  /// Operation form for editor events ("remove" with a bool).
  void removeOp(bool immediate) { remove(immediate); }
  /// True once the marker is off the map (or fading out).
  bool removed() const { return removed_; }
  /// 1 while shown, falling to 0 during a fade, 0 once off the map.
  float opacity() const;
  /// True when the map draws it.
  bool visibleOnMap() const { return isActiveAndEnabled() && opacity() > 0; }

 private:
  bool removed_ = false;
  double removedAt_ = 0;
  float fade_ = 0;
};

}  // namespace engine
