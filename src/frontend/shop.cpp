#include "frontend/shop.h"

PREDATOR_COMPONENT(Shop);
