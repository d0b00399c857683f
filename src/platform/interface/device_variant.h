#pragma once
// What a piece of the interface is on the device the game runs on: hidden in
// a web page (a button that would quit, which a page cannot do), or another
// text when the player plays by touch (a hint that speaks of the stick, not
// of keys), or hidden then (the key bindings, of no use to a thumb). Checked when it is enabled and again each frame, since touch may
// begin in the middle of a scene.
#include <string>

#include "platform/component.h"
#include "platform/math/math.h"
#include "platform/reflection_types.h"

namespace engine {

class DeviceVariant : public Component {
 public:
  static void reflect(TypeBuilder<DeviceVariant>& t);

  /// Deactivates the object in the browser build.
  bool hideInBrowser = false;
  /// Deactivates the object once the player plays by touch.
  bool hideOnTouch = false;
  /// The object's Text while the player plays by touch; empty keeps the text.
  std::string touchText;
  /// While the player plays by touch the RectTransform takes `touchPosition`
  /// (and `touchRectSize` unless it is 0 x 0): where a screen laid out for a
  /// mouse needs another arrangement for thumbs (touch_fit.h).
  bool touchPlaced = false;
  Vec2 touchPosition{}, touchRectSize{};
  /// With touchAnchored, the anchors move too (to another corner).
  bool touchAnchored = false;
  Vec2 touchAnchorMin{}, touchAnchorMax{};

  void onEnable() override { apply(); }
  void update() override { apply(); }

 private:
  void apply();
  void place(bool byTouch);
  std::string ownText_;  // the text from the scene, for when touch is not in use
  Vec2 ownPosition_{}, ownSize_{}, ownAnchorMin_{}, ownAnchorMax_{};  // likewise the RectTransform's
  bool touchShown_ = false;
};

}  // namespace engine
