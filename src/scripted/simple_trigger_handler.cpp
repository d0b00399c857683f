/*
 * Routes the three trigger callbacks into one matching routine, each passing its own event list,
 * so enter, stay and exit share the same filters. The routine first settles which object to test,
 * then runs the tag test and the component test independently of each other; with both flags off,
 * no event is invoked. The component test depends on a type check that separates engine parts from
 * scripted behaviour.
 */
#include "scripted/simple_trigger_handler.h"

#include "platform/audio.h"
#include "platform/components/animator.h"
#include "platform/components/render_model.h"
#include "platform/components/ui.h"
#include "platform/game_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/reflection.h"

namespace {

// dynamic_cast also matches derived classes, so a subclass of a listed type counts as built in. A
// component type absent from this list counts as scripted and can become the result of
// firstScriptedComponent.
bool isBuiltInPart(const engine::Component& c) {
  using namespace engine;
  return dynamic_cast<const Collider*>(&c) || dynamic_cast<const Rigidbody*>(&c) ||
         dynamic_cast<const MeshRenderer*>(&c) || dynamic_cast<const Camera*>(&c) ||
         dynamic_cast<const ParticleEffect*>(&c) || dynamic_cast<const AudioSource*>(&c) ||
         dynamic_cast<const Animator*>(&c) || dynamic_cast<const Canvas*>(&c) ||
         dynamic_cast<const RectTransform*>(&c) || dynamic_cast<const Image*>(&c) || dynamic_cast<const Text*>(&c) ||
         dynamic_cast<const Button*>(&c) || dynamic_cast<const Toggle*>(&c);
}

}  // namespace

void SimpleTriggerHandler::reflect(engine::TypeBuilder<SimpleTriggerHandler>& t) {
  t.field("isInRoot", &SimpleTriggerHandler::isInRoot)
      .field("withTag", &SimpleTriggerHandler::withTag)
      .field("withComponent", &SimpleTriggerHandler::withComponent)
      .field("collisionWith", &SimpleTriggerHandler::collisionWith)
      .field("collisionTag", &SimpleTriggerHandler::collisionTag)
      .field("onVolumeEnter", &SimpleTriggerHandler::onVolumeEnter)
      .field("onVolumeStay", &SimpleTriggerHandler::onVolumeStay)
      .field("onVolumeExit", &SimpleTriggerHandler::onVolumeExit);
}

engine::Component* SimpleTriggerHandler::firstScriptedComponent(const engine::GameObject& object) {
  // The order of components() decides: with a collider, script A and script B in that order, A is
  // returned and B is never looked at.
  for (const auto& c : object.components())
    if (!isBuiltInPart(*c)) return c.get();
  return nullptr;
}

void SimpleTriggerHandler::onTriggerEnter(engine::Collider& other) { react(other, onVolumeEnter); }

void SimpleTriggerHandler::onTriggerStay(engine::Collider& other) { react(other, onVolumeStay); }

void SimpleTriggerHandler::onTriggerExit(engine::Collider& other) { react(other, onVolumeExit); }

void SimpleTriggerHandler::react(engine::Collider& other, const engine::EventList& event) const {
  engine::GameObject* tested = &other.gameObject();
  // Climbs until parent() is null, so an object without a parent is tested itself.
  if (isInRoot)
    while (engine::GameObject* parent = tested->transform().parent()) tested = parent;
  if (withTag && tested->compareTag(collisionTag)) event.invoke();
  // An empty reference equals an object with no scripted component at all.
  if (withComponent && engine::Ref<engine::Component>(firstScriptedComponent(*tested)) == collisionWith) event.invoke();
}
