// The model gallery as the renderer draws it: every model of the catalogue
// shows from each of its four sides (and the animated ones in each pose),
// none of them an empty or near-empty view. Only builds with the window
// client can draw.
#ifdef PREDATOR_HAS_WINDOW

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <regex>
#include <sstream>

#include "platform/scene_view/model_catalog.h"
#include "screenshot_support.h"
#include "support/temp_dir.h"

namespace {

TEST(ModelGallery, EveryModelIsDrawnFromEverySide) {
  if (!shots::xvfbAvailable()) GTEST_SKIP() << "xvfb-run is not installed";
  TempDir dir;
  std::filesystem::path out = dir.path() / "models";
  CapturedRun run = shots::underXvfb({MODEL_GALLERY_BINARY, out.string()}, dir.path());
  ASSERT_EQ(run.status, 0) << run.err;

  std::map<std::string, std::map<std::string, int>> covered;  // model -> view -> pixels
  std::istringstream lines(run.out);
  std::regex line(R"(^model (\S+) (\S+): (\d+) pixels$)");
  for (std::string text; std::getline(lines, text);)
    if (std::smatch m; std::regex_match(text, m, line)) covered[m[1]][m[2]] = std::stoi(m[3]);

  for (const engine::ModelInfo& info : engine::modelCatalog()) {
    std::string name(info.name);
    SCOPED_TRACE(name);
    EXPECT_TRUE(std::filesystem::is_regular_file(out / (name + ".png")));
    // The sky only tints the background it is drawn on.
    if (info.rig == engine::ModelRig::Sky) continue;
    for (const char* side : {"front", "left", "back", "right"}) {
      ASSERT_TRUE(covered[name].contains(side)) << side;
      // A view is 320 x 320 pixels; a model framed in it covers far more than 1%.
      EXPECT_GT(covered[name][side], 1000) << side;
    }
    bool animated = info.rig == engine::ModelRig::Biped || info.rig == engine::ModelRig::Quadruped;
    if (animated) {
      for (const char* pose : {"walk", "run", "attack", "dead"}) {
        EXPECT_GT(covered[name][pose], 1000) << pose;
      }
    }
  }
}

}  // namespace

#endif
