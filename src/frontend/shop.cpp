#include "frontend/shop.h"
#include "platform/reflection.h"

PREDATOR_COMPONENT(Shop);
