#pragma once
// Marker component of the store scene's shop root; it has no behaviour.
#include "platform/component.h"
#include "platform/reflection_types.h"

class Shop : public engine::Component {
 public:
  static void reflect(engine::TypeBuilder<Shop>& t) {}
};
