// Renders the model gallery: every model of the catalogue from four sides
// (and the animated ones in four poses), one PNG per model, and prints how
// many pixels each view covers. Run under Xvfb:
//   xvfb-run -a -s "-screen 0 1280x720x24" build/release/src/model_gallery docs/gallery/models
#include <cstdio>
#include <string>
#include <vector>

#include "game_module.h"
#include "platform/gfx/model_gallery.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: model_gallery OUTPUT-DIRECTORY\n");
    return 2;
  }
  game::installGameModule();  // the game's models join the catalogue
  std::vector<engine::gfx::GalleryView> views;
  if (engine::Status drawn = engine::gfx::renderModelGallery(argv[1], views); !drawn) {
    std::fprintf(stderr, "model_gallery: %s\n", drawn.error().c_str());
    return 1;
  }
  for (const auto& v : views) std::printf("model %s %s: %d pixels\n", v.model.c_str(), v.view.c_str(), v.coveredPixels);
  return 0;
}
