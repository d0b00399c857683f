#include "frontend/shop.h"
#include "platform/reflection.h"
