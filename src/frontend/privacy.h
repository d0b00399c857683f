#pragma once
// The privacy-consent panel of the main menu: shown until the player has
// agreed once ("Policy" 2), with a link to the policy and a way to quit.
#include "platform/component.h"
#include "platform/reflection_types.h"

class privacy : public engine::Component {
 public:
  static void reflect(engine::TypeBuilder<privacy>& t);

  /// The consent panel.
  engine::ObjectRef priv_Policy;  // given

  void start() override;
  /// Stores the consent. The panel stays up: the agree button hides it.
  void Agree();
  /// Opens the privacy-policy page.
  void link();
  /// Quits the application.
  void Exit();
};
