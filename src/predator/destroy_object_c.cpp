/*
 * Schedules the removal of its own object once, in start(); later changes to duration have no
 * effect.
 */
#include "predator/destroy_object_c.h"

#include <algorithm>

#include "platform/reflection.h"
#include "platform/world.h"

void DestroyObjectC::reflect(engine::TypeBuilder<DestroyObjectC>& t) { t.field("duration", &DestroyObjectC::duration); }

// A negative duration, such as -1, counts as 0.
void DestroyObjectC::start() { world().destroy(gameObject(), std::max(0.0f, duration)); }
