/*
 * Turns props by a rate times the frame time, with the rate taken from a field or fixed in the
 * code.
 */
#include "cosmetic/spinners.h"

#include "platform/reflection.h"
#include "platform/world.h"

void Rotator::reflect(engine::TypeBuilder<Rotator>& t) { t.field("rotationsPerMinute", &Rotator::rotationsPerMinute); }

// The default 10 gives 60 degrees per second, a full turn every 6 seconds.
void Rotator::update() {
  // One turn per minute is 6 degrees per second.
  transform().rotate({rotationsPerMinute * 6 * world().time().deltaTime, 0, 0});
}

void rotator::reflect(engine::TypeBuilder<rotator>&) {}

void rotator::update() { transform().rotate(engine::Vec3{0, 0, -1} * (world().time().deltaTime * 10)); }

void GroundRotate::reflect(engine::TypeBuilder<GroundRotate>&) {}

void GroundRotate::start() { localTransform = &transform(); }

void GroundRotate::update() {
  // The true argument selects world axes, so a tilted disc still turns about the vertical.
  if (localTransform) localTransform->rotate(engine::Vec3{0, 5, 0} * world().time().deltaTime, true);
}
