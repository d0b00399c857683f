#pragma once
// Blink: makes a warning impossible to miss. While its object is active the
// alpha of its Text and Image swings between `lowAlpha` and full, `rate`
// times a second, on real time (a slowed level still blinks).
#include "platform/component.h"
#include "platform/reflection_types.h"

class Blink : public engine::Component {
 public:
  static void reflect(engine::TypeBuilder<Blink>& t);

  /// Blinks per second.
  float rate = 2;
  /// Alpha share at the dim end of a blink (0..1).
  float lowAlpha = 0.25f;

  void onEnable() override;
  void update() override;

 private:
  void apply();
  float phase_ = 0;
};
