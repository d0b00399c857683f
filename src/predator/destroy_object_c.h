#pragma once
// DestroyObjectC: removes its object `duration` game seconds after its first
// frame (spent effects, attack objects that missed).
#include "platform/component.h"
#include "platform/reflection_types.h"

class DestroyObjectC : public engine::Component {  // given
 public:
  static void reflect(engine::TypeBuilder<DestroyObjectC>& t);

  /// Seconds until the object is destroyed.
  float duration = 0;

  void start() override;
};
