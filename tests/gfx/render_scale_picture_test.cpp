// The render scale in pictures: a lowered scale still fills the whole frame
// with the scene (stretched, not drawn into a corner), while the interface
// and its text come out exactly as at full size. SDL's offscreen video
// driver gives a GL context without any display.
#ifdef PREDATOR_HAS_WINDOW

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/base/log.h"
#include "platform/components/render_scale.h"
#include "platform/gfx/game_client.h"
#include "platform/services/services.h"
#include "platform/world.h"
#include "screenshot_support.h"
#include "support/env_override.h"
#include "support/status_checks.h"
#include "support/temp_dir.h"

namespace {

using shots::greenish;
using shots::reddish;
using shots::Rgb;
using shots::skyish;

const std::string kAssets = std::string(PREDATOR_TEST_FIXTURES "/gfx/assets");

TEST(RenderScalePicture, TheSceneFillsTheFrameAndTheInterfaceStaysSharp) {
  EnvOverride env;
  env.set("SDL_VIDEODRIVER", "offscreen");
  engine::LogCapture log;
  TempDir dir;
  engine::World world;
  ASSERT_TRUE(world.loadBuildList(kAssets + "/scenes/build.json"));
  ASSERT_TRUE(succeeded(world.loadSceneNow("Probe")));
  world.runFrames(3);
  engine::gfx::ClientOptions options;
  options.dataDir = dir.path();
  options.assetDir = kAssets;
  options.offscreen = true;
  options.sound = false;
  auto client = std::make_unique<engine::gfx::GameClient>(world, options);
  if (engine::Status started = client->start(); !started)
    GTEST_SKIP() << "no GL context without a display here: " << started.error();

  auto shoot = [&](float scale) {
    world.services().get<engine::RenderScale>().setFixed(scale);
    client->renderOffscreen();
    const std::string file = dir.file("scene-" + std::to_string(int(scale * 100)) + ".png");
    EXPECT_TRUE(succeeded(client->writeScreenshot(file)));
    return shots::loadPicture(file);
  };
  const shots::Picture full = shoot(1.0f), half = shoot(0.5f);
  ASSERT_EQ(half.width, 1280);
  ASSERT_EQ(half.height, 720);

  // The red box straight ahead, sky above and grass below, as at full size.
  EXPECT_GT(half.count(600, 330, 680, 390, reddish), 0.95 * 80 * 60);
  EXPECT_TRUE(skyish(half.at(640, 8)));
  EXPECT_TRUE(skyish(half.at(1270, 8))) << "the top right corner is scene too";
  EXPECT_TRUE(greenish(half.at(640, 640)));
  const auto differs = [&](int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        Rgb a = full.at(x, y), b = half.at(x, y);
        n += a.r != b.r || a.g != b.g || a.b != b.b;
      }
    return n;
  };
  EXPECT_GT(differs(560, 300, 720, 420), 0) << "the box's edges are drawn at half the pixels";
  // The interface over the scene is the same pixel for pixel: the score
  // board and its text, a labelled button, a badge.
  EXPECT_EQ(differs(980, 30, 1240, 110), 0);
  EXPECT_EQ(differs(1060, 620, 1260, 700), 0) << "the labelled button";
  EXPECT_EQ(differs(20, 20, 120, 80), 0) << "the badge";

  // Back at full size the picture is what it was.
  const shots::Picture again = shoot(1.0f);
  EXPECT_EQ(again.rgb, full.rgb);
}

}  // namespace

#endif
