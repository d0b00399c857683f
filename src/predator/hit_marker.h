#pragma once
// HitMarker: where a hit on the animal came from. The agents' bites often
// land from behind the camera, so each landed attack
//   - lights a marker at the screen edge toward the attacker (`edge`, with an
//     arrow in `arrow` pointing off screen), which keeps following the
//     attacker while it fades over `seconds`;
//   - makes the attacker's minimap icon stand out (bigger, flashing) for as
//     long.
// The NPC hook reports each landed attack through HitMarker::report; a
// scene without the component shows nothing. It runs on real time, like the
// other level feedback, so a slowed level still shows it.
#include <string_view>

#include "platform/component.h"
#include "platform/components/ui.h"
#include "platform/minimap/minimap_marker.h"
#include "platform/reflection_types.h"

class HitMarker : public engine::Component {
 public:
  static void reflect(engine::TypeBuilder<HitMarker>& t);

  /// The marker placed at the screen edge; shown while a hit is fresh.
  engine::ObjectRef edge;
  /// Text on the marker that points off screen toward the attacker (may be unset).
  engine::Ref<engine::Text> arrow;
  /// Seconds a marker stays after a hit.
  float seconds = 2.0f;

  /// Shows a landed attack of `attacker` on `victim` through the scene's marker, if any.
  static void report(engine::World& world, engine::GameObject& attacker, engine::GameObject& victim);
  /// Shows a landed attack here.
  void hit(engine::GameObject& attacker, engine::GameObject& victim);

  /// True while the marker of the last hit shows.
  bool showing() const;
  /// Where the last attacker stands as seen from the camera, degrees: 0 ahead
  /// (the top edge), 90 right, 180 behind (the bottom edge), -90 left.
  float bearing() const { return bearing_; }
  /// The edge the marker sits on now: "top", "bottom", "left" or "right".
  std::string_view side() const { return side_; }

  void update() override;

 private:
  void place();
  void restoreIcon();

  engine::ObjectRef attacker_;
  engine::ObjectRef victim_;
  float age_ = 1e9f;
  float bearing_ = 0;
  std::string_view side_ = "top";
  engine::Ref<engine::MinimapMarker> icon_;
  engine::Color iconColour_{};
  float iconSize_ = 0;
};
