#pragma once
// SimpleTriggerHandler: turns contacts with the trigger volume on its object
// into editor events. A contact matches by the other object's tag
// (`withTag`), by being the very component `collisionWith` as its first
// scripted component (`withComponent`), or both (then its event runs twice);
// `isInRoot` tests the other object's topmost ancestor instead.
#include <string>

#include "platform/component.h"
#include "platform/reflection_types.h"

class SimpleTriggerHandler : public engine::Component {
 public:
  static void reflect(engine::TypeBuilder<SimpleTriggerHandler>& t);

  bool isInRoot = false;
  bool withTag = false;
  bool withComponent = false;
  engine::Ref<engine::Component> collisionWith;
  std::string collisionTag;
  engine::EventList onVolumeEnter;
  engine::EventList onVolumeStay;
  engine::EventList onVolumeExit;

  void onTriggerEnter(engine::Collider& other) override;
  void onTriggerStay(engine::Collider& other) override;
  void onTriggerExit(engine::Collider& other) override;

  /// The first component on `object` that is game or package behaviour rather
  /// than a built-in part of the engine (collider, body, renderer, camera,
  /// audio source, animator, interface element); null when there is none.
  static engine::Component* firstScriptedComponent(const engine::GameObject& object);

 private:
  void react(engine::Collider& other, const engine::EventList& event) const;
};
