// Draws the game's icon at the sizes phones and desktops ask for, into
// app/icons/ (kept in the tree: the browser build and `cmake --install` use
// them). Run under Xvfb:
//   xvfb-run -a -s "-screen 0 1280x720x24" build/release/src/app_icon app/icons
#include <cstdio>
#include <string>

#include "game_module.h"
#include "platform/gfx/app_icon.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: app_icon OUTPUT-DIRECTORY\n");
    return 2;
  }
  game::installGameModule();  // the predator's model joins the catalogue
  for (int size : {192, 512}) {
    std::string file = std::string(argv[1]) + "/predator-" + std::to_string(size) + ".png";
    if (engine::Status drawn = engine::gfx::renderAppIcon(file, size); !drawn) {
      std::fprintf(stderr, "app_icon: %s\n", drawn.error().c_str());
      return 1;
    }
    std::printf("%s\n", file.c_str());
  }
  return 0;
}
