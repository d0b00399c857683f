#pragma once
// Dresses a showcase animal in the coat it has in the level (the level
// controller textures its predator per animal; the store shows the same).
#include "platform/component.h"
#include "platform/reflection_types.h"

class ShowcaseCoat : public engine::Component {
 public:
  static void reflect(engine::TypeBuilder<ShowcaseCoat>& t);
  /// The coat texture, as named in the level controller's texture list.
  engine::TextureRef coat;
  void awake() override;
};
