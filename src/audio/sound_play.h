#pragma once
// SoundPlay: plays the audio source on its own object when a button bound to
// OnClick is pressed.
#include "platform/component.h"
#include "platform/reflection_types.h"

class SoundPlay : public engine::Component {
 public:
  static void reflect(engine::TypeBuilder<SoundPlay>& t);
  /// Plays this object's audio source from its beginning.
  void OnClick();
};
