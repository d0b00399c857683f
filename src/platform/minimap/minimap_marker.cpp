/*
 * Fades a removed marker by storing when removal began and how long it lasts; opacity is worked
 * out from the world clock on request, so no per-frame update is needed.
 */
#include "platform/minimap/minimap_marker.h"

#include <algorithm>

#include "platform/reflection.h"
#include "platform/world.h"

namespace engine {

void MinimapMarker::reflect(TypeBuilder<MinimapMarker>& t) {
  t.field("icon", &MinimapMarker::icon)
      .field("color", &MinimapMarker::color)
      .field("size", &MinimapMarker::size)
      .field("fadeSeconds", &MinimapMarker::fadeSeconds)
      .operation("remove", &MinimapMarker::removeOp);
}

void MinimapMarker::remove(bool immediate) {
  // A repeated call does not restart the fade.
  if (!removed_) {
    removed_ = true;
    removedAt_ = world().time().time;
    fade_ = immediate ? 0 : std::max(0.0f, fadeSeconds);
  } else if (immediate) {
    fade_ = 0;  // cuts a running fade short
  }
}

float MinimapMarker::opacity() const {
  if (!removed_) return 1;
  if (fade_ <= 0) return 0;
  // With fade_ 0.5 and 0.2 s passed, gone is 0.4 and the result 0.6.
  float gone = float(world().time().time - removedAt_) / fade_;
  return std::clamp(1.0f - gone, 0.0f, 1.0f);
}

}  // namespace engine
