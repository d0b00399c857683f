#pragma once
// Scene changes that menu controls make on their own, where no game
// component does it (the main menu's play control leads to the store).
#include <string>

#include "platform/component.h"
#include "platform/reflection_types.h"

class MenuNavigation : public engine::Component {
 public:
  static void reflect(engine::TypeBuilder<MenuNavigation>& t);
  /// Asks for the scene `name` at the end of the frame.
  void LoadScene(const std::string& name);
};
