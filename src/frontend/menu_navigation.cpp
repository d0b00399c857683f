/*
 * Offers scene loading by name as an operation that controls in a scene can call.
 */
#include "frontend/menu_navigation.h"

#include "platform/reflection.h"
#include "platform/world.h"

void MenuNavigation::reflect(engine::TypeBuilder<MenuNavigation>& t) {
  t.operation("LoadScene", &MenuNavigation::LoadScene);
}

void MenuNavigation::LoadScene(const std::string& name) { world().loadScene(name); }
