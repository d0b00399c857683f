#pragma once
// What a piece of the interface is on the device the game runs on: hidden in
// a web page (a button that would quit, which a page cannot do), or another
// text when the player plays by touch (a hint that speaks of the stick, not
// of keys), or hidden then (the key bindings, of no use to a thumb). Checked when it is enabled and again each frame, since touch may
// begin in the middle of a scene.
#include <string>

#include "platform/component.h"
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

  void onEnable() override { apply(); }
  void update() override { apply(); }

 private:
  void apply();
  std::string ownText_;  // the text from the scene, for when touch is not in use
  bool touchShown_ = false;
};

}  // namespace engine
