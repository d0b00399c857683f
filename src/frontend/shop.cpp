#include "frontend/shop.h"

