/*
 * Moves or turns an object every frame through a handle held by the shared base, and handles the
 * end of a fly-out panel. The effects fetch the transform through singleTransform on each update,
 * so a replacement takes effect at the next one.
 */
#include "cosmetic/somobile_fx.h"

#include "platform/components/clip_animation.h"
#include "platform/reflection.h"
#include "platform/world.h"

engine::Transform* SOmobileFX_Abstract::singleTransform() const {
  engine::GameObject* o = _singleTransform.get();
  return o ? &o->transform() : nullptr;
}

// Null empties the handle, which leaves the effect idle.
void SOmobileFX_Abstract::setSingleTransform(engine::Transform* t) {
  _singleTransform = t ? t->gameObject().ref() : engine::ObjectRef{};
}

// An override in a derived class must call this one, or the handle stays empty and the effect does
// nothing.
void SOmobileFX_Abstract::awake() {
  _singleTransform = gameObject().ref();
  _singleRenderer = getComponent<engine::MeshRenderer>();
}

void SOmobileFX_MoveBy::reflect(engine::TypeBuilder<SOmobileFX_MoveBy>& t) {
  t.field("moveby", &SOmobileFX_MoveBy::moveby);
}

void SOmobileFX_MoveBy::update() {
  engine::Transform* t = singleTransform();
  if (!t) return;
  // The rotation turns the step from the object's own axes into world axes.
  t->translate(t->rotation() * (moveby * world().time().deltaTime));
}

void SOmobileFX_Rotate::reflect(engine::TypeBuilder<SOmobileFX_Rotate>& t) {
  t.field("rotation", &SOmobileFX_Rotate::rotation);
}

void SOmobileFX_Rotate::update() {
  if (engine::Transform* t = singleTransform()) t->rotate(rotation * world().time().deltaTime);
}

void SOMobileFXFlyOutGUI::reflect(engine::TypeBuilder<SOMobileFXFlyOutGUI>& t) {
  t.field("animatedObject", &SOMobileFXFlyOutGUI::animatedObject)
      .operation("FlyOutEnded", &SOMobileFXFlyOutGUI::FlyOutEnded);
}

void SOMobileFXFlyOutGUI::FlyOutEnded() {
  if (animatedObject)
    if (auto* clips = animatedObject->getComponent<engine::Animation>()) clips->play();
  // Removal is scheduled even when no clip was found to play.
  world().destroy(gameObject(), kRemoveAfterSeconds);
}
