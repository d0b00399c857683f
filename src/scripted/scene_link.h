#pragma once
// SceneLink: a button target that loads one named scene (the way between the
// two menu flows, which no game component offers).
#include <string>

#include "platform/component.h"
#include "platform/reflection_types.h"

class SceneLink : public engine::Component {
 public:
  static void reflect(engine::TypeBuilder<SceneLink>& t);

  std::string sceneName;

  /// Loads `sceneName` at the end of the frame.
  void open();
};
