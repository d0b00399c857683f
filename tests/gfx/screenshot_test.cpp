// The program's own pictures: `predator --screenshot` under Xvfb, probed
// pixel by pixel. Fixture scenes check exact placement; every scene of the
// game's build list is checked against the interface model it was drawn
// from, so a panel or button that is missing, misplaced or miscoloured shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <sstream>

#include "game_module.h"
#include "platform/ad_services/ads.h"
#include "platform/controls/touch_controls.h"
#include "platform/interface/minimap_view.h"
#include "platform/interface/ui_layout.h"
#include "platform/resources.h"
#include "platform/runtime/runtime.h"
#include "platform/services/app_services.h"
#include "platform/services/services.h"
#include "platform/world.h"
#include "screenshot_support.h"
#include "support/status_checks.h"
#include "support/temp_dir.h"

namespace {

using shots::Rgb;

const std::string kFixtureAssets = std::string(PREDATOR_TEST_FIXTURES "/gfx/assets");

#define SKIP_WITHOUT_XVFB() \
  if (!shots::xvfbAvailable()) GTEST_SKIP() << "xvfb-run is not installed"

using shots::greenish;
using shots::reddish;
using shots::skyish;

TEST(Screenshot, FixtureSceneDrawsTheWorldAndInterfaceWhereTheyBelong) {
  SKIP_WITHOUT_XVFB();
  TempDir dir;
  shots::Shot s = shots::shoot({"--assets", kFixtureAssets, "--scene", "Probe", "--frames", "3"}, dir.path());
  if (shots::noWindowIn(s)) GTEST_SKIP() << "built without a window";
  ASSERT_EQ(s.status, 0) << s.err;
  const shots::Picture& p = s.picture;
  ASSERT_EQ(p.width, 1280);
  ASSERT_EQ(p.height, 720);

  // World: the red box straight ahead, sky above, grass below.
  EXPECT_TRUE(reddish(p.at(640, 360)));
  EXPECT_GT(p.count(600, 330, 680, 390, reddish), 0.95 * 80 * 60);
  EXPECT_TRUE(skyish(p.at(640, 8)));
  EXPECT_TRUE(greenish(p.at(640, 640)));

  // Interface: a blue badge top left, a half-filled yellow bar bottom left,
  // a green button bottom right and a greyed one beside it, a score board.
  EXPECT_TRUE(shots::near(p.at(70, 50), {0, 0, 255}));
  EXPECT_TRUE(shots::near(p.at(120, 660), {255, 255, 0}));
  EXPECT_TRUE(shots::near(p.at(215, 660), {255, 255, 0}));
  EXPECT_FALSE(shots::near(p.at(230, 660), {255, 255, 0}, 60));
  EXPECT_TRUE(shots::near(p.at(1072, 632), {0, 204, 0}));
  Rgb locked = p.at(852, 632);
  EXPECT_FALSE(shots::near(locked, {0, 204, 0}, 30)) << "a disabled button is greyed, not like the one beside it";
  EXPECT_GT(p.count(980, 30, 1240, 110, [](Rgb c) { return c.r > 200 && c.g > 200 && c.b > 200; }), 300)
      << "the score text";
  EXPECT_GT(p.count(980, 30, 1240, 110, [](Rgb c) { return c.r < 20 && c.g < 20 && c.b < 20; }), 10000) << "its board";
  // A disabled canvas draws nothing.
  EXPECT_EQ(p.count(0, 0, 1280, 720, [](Rgb c) { return c.r > 200 && c.g < 60 && c.b > 200; }), 0);
}

TEST(Screenshot, AnUnknownModelIsABoxWithOneLineAndTheViewFollowsThePlayer) {
  SKIP_WITHOUT_XVFB();
  TempDir dir;
  shots::Shot s = shots::shoot({"--assets", kFixtureAssets, "--scene", "Fallback", "--frames", "3"}, dir.path());
  if (shots::noWindowIn(s)) GTEST_SKIP() << "built without a window";
  ASSERT_EQ(s.status, 0) << s.err;
  std::string line = "no model named \"no-such-model\"";
  size_t first = s.err.find(line);
  EXPECT_NE(first, std::string::npos) << s.err;
  EXPECT_EQ(s.err.find(line, first + 1), std::string::npos) << "reported once";
  // Seen from behind and above, the animal stands in the middle of the picture.
  const shots::Picture& p = s.picture;
  int animal = p.count(560, 300, 720, 560, [](Rgb c) { return !greenish(c) && !skyish(c); });
  EXPECT_GT(animal, 2000);
  EXPECT_GT(shots::brightnessSpread(p), 10);
}

// The demo a player can watch: --autoplay plays in the window as it does
// headless, and the window's log lines read as a headless run's ("log: ...").
TEST(Screenshot, TheAutoplayPlaysInTheWindowAndItsLogLinesReadAsHeadless) {
  SKIP_WITHOUT_XVFB();
  TempDir dir;
  shots::Shot s = shots::shoot({"--scene", "GamePlay", "--autoplay", "--frames", "900"}, dir.path());
  if (shots::noWindowIn(s)) GTEST_SKIP() << "built without a window";
  ASSERT_EQ(s.status, 0) << s.err;
  EXPECT_NE(s.err.find("log: autoplay: level 1 won"), std::string::npos) << s.err;
  std::istringstream lines(s.err);
  for (std::string line; std::getline(lines, line);) EXPECT_TRUE(line.starts_with("log: ")) << line;
}

TEST(Screenshot, TouchOptionShowsTheOnScreenControlsFromTheStart) {
  SKIP_WITHOUT_XVFB();
  TempDir plainDir, touchDir;
  const std::vector<std::string> args{"--assets", kFixtureAssets, "--scene", "Fallback", "--frames", "3"};
  shots::Shot plain = shots::shoot(args, plainDir.path());
  if (shots::noWindowIn(plain)) GTEST_SKIP() << "built without a window";
  std::vector<std::string> withTouch = args;
  withTouch.push_back("--touch");
  shots::Shot touch = shots::shoot(withTouch, touchDir.path());
  ASSERT_EQ(plain.status, 0) << plain.err;
  ASSERT_EQ(touch.status, 0) << touch.err;

  engine::World w;
  EXPECT_TRUE(succeeded(w.loadSceneFileNow(kFixtureAssets + "/scenes/fallback.json")));
  engine::TouchLayout layout = engine::touchLayout(w, {1280, 720});
  ASSERT_TRUE(layout.stickShown && layout.attackShown && layout.jumpShown) << "the scene has a player";
  auto centre = [](const engine::UiRect& r) { return engine::Vec2{r.x + r.w / 2, r.y + r.h / 2}; };
  for (engine::Vec2 c : {layout.stickCentre, centre(layout.attack), centre(layout.jump)}) {
    int x = int(c.x), y = 719 - int(c.y);
    SCOPED_TRACE(testing::Message() << "control at " << x << "," << y);
    EXPECT_FALSE(shots::near(plain.picture.at(x, y), touch.picture.at(x, y), 20)) << "not drawn with --touch";
  }
  EXPECT_TRUE(shots::near(plain.picture.at(640, 100), touch.picture.at(640, 100))) << "the rest is the same picture";
}

/// The opaque, plain images of the interface model and where a probe may
/// look at each without anything drawn over it.
struct Probe {
  std::string path;
  int x, y;  // picture pixel
  Rgb expected;
};

std::vector<Probe> interfaceProbes(engine::World& w, int& candidates) {
  std::vector<engine::UiElement> list = engine::collectUi(w, {1280, 720});
  std::vector<engine::MinimapView> maps = engine::minimapViews(w, {1280, 720});
  std::vector<Probe> probes;
  // Close to a corner: labels sit in the middle of their boxes, and a
  // button's rounded corner still covers a point this far in.
  constexpr float kInset = 5;
  for (size_t i = 0; i < list.size(); ++i) {
    const engine::UiElement& e = list[i];
    if (!e.image || e.image->color.a < 1 || e.rect.w < 3 * kInset || e.rect.h < 3 * kInset) continue;
    engine::UiRect shown = e.rect;  // what a filled bar shows: its filled share
    if (e.image->filled) {
      if (e.image->fillMethod == int(engine::FillMethod::Radial)) continue;
      if (e.image->fillMethod == int(engine::FillMethod::Horizontal))
        shown.w *= e.image->fillAmount();
      else
        shown.h *= e.image->fillAmount();
      if (shown.w < 3 * kInset || shown.h < 3 * kInset) continue;
    }
    engine::Color c = e.image->color;
    if (!e.image->sprite.empty()) {
      const engine::Sprite* s = w.resources().sprite(e.image->sprite.name);
      if (!s || !s->file.empty() || s->color.a < 1) continue;
      c = {c.r * s->color.r, c.g * s->color.g, c.b * s->color.b, 1};
    }
    if (e.owner && !e.owner->interactable) continue;
    ++candidates;
    const engine::Vec2 corners[] = {{shown.x + kInset, shown.y + kInset},
                                    {shown.x + shown.w - kInset, shown.y + kInset},
                                    {shown.x + kInset, shown.y + shown.h - kInset},
                                    {shown.x + shown.w - kInset, shown.y + shown.h - kInset}};
    for (engine::Vec2 pt : corners) {
      if (pt.x < 1 || pt.y < 1 || pt.x > 1279 || pt.y > 719) continue;
      bool covered = false;
      for (size_t j = i + 1; j < list.size() && !covered; ++j)
        covered = (list[j].image || !list[j].text) && list[j].rect.contains(pt.x, pt.y);
      for (const engine::MinimapView& m : maps) covered = covered || m.rect.contains(pt.x, pt.y);
      if (covered) continue;
      auto byte = [](float v) { return int(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
      probes.push_back({e.object->path(), int(pt.x), 719 - int(pt.y), {byte(c.r), byte(c.g), byte(c.b)}});
      break;  // one clean corner is enough
    }
  }
  return probes;
}

class GameScene : public testing::TestWithParam<std::string> {};

TEST_P(GameScene, IsDrawnWithItsInterfaceInPlace) {
  SKIP_WITHOUT_XVFB();
  // Long enough for the loading covers of the scripted level and the menu
  // to lift, short enough to stay inside the level's first advert.
  constexpr int kFrames = 150;
  TempDir dir;
  shots::Shot s = shots::shoot({"--scene", GetParam(), "--frames", std::to_string(kFrames)}, dir.path());
  if (shots::noWindowIn(s)) GTEST_SKIP() << "built without a window";
  ASSERT_EQ(s.status, 0) << s.err;
  const shots::Picture& p = s.picture;
  ASSERT_EQ(p.width, 1280);
  EXPECT_GT(shots::brightnessSpread(p), 3) << "a flat picture";
  EXPECT_LT(p.count(0, 0, 1280, 720, [](Rgb c) { return c.r + c.g + c.b < 24; }), 0.9 * 1280 * 720)
      << "a black picture";

  // The same scene, run as many frames in this process, says what must show.
  TempDir data;
  engine::GameRuntime runtime(game::gameModule());
  ASSERT_TRUE(succeeded(runtime.boot({data.path().string(), "", GetParam()})));
  runtime.world().runFrames(kFrames);
  if (runtime.world().services().get<engine::AdServices>().showing()) {
    // An advert covers the game: its dark backdrop fills the edges.
    EXPECT_TRUE(shots::near(p.at(4, 400), {10, 13, 20}, 8));
    return;
  }
  int candidates = 0;
  std::vector<Probe> probes = interfaceProbes(runtime.world(), candidates);
  if (candidates > 0) {
    EXPECT_FALSE(probes.empty()) << "opaque images, all covered?";
  }
  std::string misses;
  for (const Probe& pr : probes) {
    Rgb got = p.at(pr.x, pr.y);
    if (!shots::near(got, pr.expected, 8))
      misses += pr.path + " at (" + std::to_string(pr.x) + "," + std::to_string(pr.y) + ") is " +
                std::to_string(got.r) + "," + std::to_string(got.g) + "," + std::to_string(got.b) + " instead of " +
                std::to_string(pr.expected.r) + "," + std::to_string(pr.expected.g) + "," +
                std::to_string(pr.expected.b) + "\n";
  }
  EXPECT_TRUE(misses.empty()) << probes.size() << " probes:\n" << misses;
  std::cout << GetParam() << ": " << probes.size() << " interface probes\n";
}

std::vector<std::string> buildListScenes() {
  engine::World w;
  EXPECT_TRUE(succeeded(w.loadBuildList(std::string(PREDATOR_ASSET_DIR "/scenes/build.json"))));
  std::vector<std::string> names;
  for (const auto& e : w.buildList().scenes) names.push_back(e.name);
  return names;
}

INSTANTIATE_TEST_SUITE_P(BuildList, GameScene, testing::ValuesIn(buildListScenes()),
                         [](const testing::TestParamInfo<std::string>& i) { return i.param; });

}  // namespace
