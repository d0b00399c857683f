// The render scale: the scene's size for a frame, and how the automatic
// mode follows the frame time (down when frames are slow, back up when calm,
// slower to try again after a step up that did not hold).
#include "platform/components/render_scale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using engine::RenderScale;
using engine::SceneSize;

constexpr double kBudget = 1.0 / 60;

/// `seconds` of frames each taking `frame` seconds.
void play(RenderScale& s, double frame, double seconds) {
  for (double t = 0; t < seconds; t += frame) s.frameTook(frame, kBudget);
}

/// A renderer whose frames take `fixed` seconds plus `perScene` times the
/// share of the scene's pixels drawn.
struct Renderer {
  double fixed, perScene;
  double frame(const RenderScale& s) const { return fixed + perScene * s.scale() * s.scale(); }
};

/// `seconds` of frames on `renderer`; the share of them drawn below full size.
double play(RenderScale& s, Renderer renderer, double seconds) {
  double t = 0, lowered = 0;
  while (t < seconds) {
    const double frame = renderer.frame(s);
    if (s.scale() < RenderScale::kMax) lowered += frame;
    s.frameTook(frame, kBudget);
    t += frame;
  }
  return lowered / t;
}

TEST(RenderScale, SceneSizeFollowsTheScaleTheDensityCapAndThePixelCap) {
  struct Case {
    const char* what;
    float fixed;  // < 0: automatic
    long cap;
    int width, height;
    SceneSize expected;
    float density = 0;         // the density cap (0: none)
    float pixelsPerPoint = 1;  // the screen's
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const Case cases[] = {
      {"automatic starts at full size", -1, 0, 1280, 720, {1280, 720}},
      {"half", 0.5f, 0, 1280, 720, {640, 360}},
      {"three quarters, rounded", 0.75f, 0, 1281, 721, {961, 541}},
      {"below the least is the least", 0.1f, 0, 1280, 720, {640, 360}},
      {"above full is full", 3.0f, 0, 1280, 720, {1280, 720}},
      {"not a number is full", nan, 0, 1280, 720, {1280, 720}},
      {"a cap lowers a large screen, aspect kept", 1.0f, 1280 * 720, 2560, 1440, {1280, 720}},
      {"a cap above the scaled size changes nothing", 0.5f, 1280 * 720, 1280, 720, {640, 360}},
      {"an empty window still gets a pixel", 1.0f, 0, 0, 0, {1, 1}},
      {"three device pixels per point drawn at two", 1.0f, 0, 2532, 1170, {1688, 780}, 2, 3},
      {"the density cap times the scale", 0.5f, 0, 2532, 1170, {844, 390}, 2, 3},
      {"a screen at the density cap is not lowered", 1.0f, 0, 1280, 720, {1280, 720}, 2, 2},
      {"a screen below it neither", 1.0f, 0, 1280, 720, {1280, 720}, 2, 1},
      {"no density cap: every device pixel", 1.0f, 0, 2532, 1170, {2532, 1170}, 0, 3},
      {"a screen of unknown density is not lowered", 1.0f, 0, 2532, 1170, {2532, 1170}, 2, nan},
      {"a pixel cap below the density cap's size wins", 1.0f, 1280 * 720, 2796, 1290, {1413, 652}, 2, 3},
  };
  for (const Case& c : cases) {
    RenderScale s;
    if (c.fixed >= 0 || std::isnan(c.fixed)) s.setFixed(c.fixed);
    s.setPixelCap(c.cap);
    s.setDensityCap(c.density);
    EXPECT_EQ(s.sceneSize(c.width, c.height, c.pixelsPerPoint), c.expected) << c.what;
  }
}

TEST(RenderScale, AutomaticStepsDownWhileSlowAndNotBelowTheLeast) {
  RenderScale s;
  play(s, kBudget, 5);  // on budget: stays at full size
  EXPECT_FLOAT_EQ(s.scale(), 1.0f);
  double slowFor = 0;
  for (; s.scale() == 1.0f && slowFor < 5; slowFor += 0.03) s.frameTook(0.03, kBudget);
  EXPECT_FLOAT_EQ(s.scale(), 0.9f);
  EXPECT_LE(slowFor, 1.0) << "a second of slow frames is enough";
  play(s, Renderer{0.02, 0.04}, 10);  // each step makes frames shorter, none fast enough
  EXPECT_FLOAT_EQ(s.scale(), RenderScale::kMin);
}

TEST(RenderScale, AutomaticKeepsTheStepsThatPayAndTakesBackThoseThatDoNot) {
  struct Case {
    const char* what;
    Renderer renderer;
    float settled;       // the scale after a minute
    double mostLowered;  // at most this share of the minute below full size
  };
  const Case cases[] = {
      {"the scene's pixels are most of the frame: down until on budget", {0.004, 0.024}, 0.8f, 1.0},
      {"the scene's size changes nothing: full size, a try now and then", {0.03, 0}, 1.0f, 0.05},
      {"the scene's size changes too little to count", {0.03, 0.001}, 1.0f, 0.05},
  };
  for (const Case& c : cases) {
    RenderScale s;
    const double lowered = play(s, c.renderer, 60);
    EXPECT_FLOAT_EQ(s.scale(), c.settled) << c.what;
    EXPECT_LE(lowered, c.mostLowered) << c.what;
  }
}

TEST(RenderScale, AutomaticIgnoresLoadsAndAFewSlowFrames) {
  RenderScale s;
  for (int i = 0; i < 5; ++i) s.frameTook(0.5, kBudget);  // scene loads
  EXPECT_FLOAT_EQ(s.scale(), 1.0f);
  for (int i = 0; i < 300; ++i) s.frameTook(i % 4 == 0 ? 0.03 : kBudget, kBudget);  // one in four slow
  EXPECT_FLOAT_EQ(s.scale(), 1.0f);
}

TEST(RenderScale, AutomaticStepsBackUpWhenCalmAndWaitsLongerAfterAFailedTry) {
  RenderScale s;
  play(s, 0.03, 0.6);
  ASSERT_FLOAT_EQ(s.scale(), 0.9f);
  play(s, kBudget, 1.9);
  EXPECT_FLOAT_EQ(s.scale(), 0.9f) << "two calm seconds are needed";
  play(s, kBudget, 0.2);
  ASSERT_FLOAT_EQ(s.scale(), 1.0f);
  play(s, 0.03, 0.6);  // full size was too much after all
  ASSERT_FLOAT_EQ(s.scale(), 0.9f);
  play(s, kBudget, 3);
  EXPECT_FLOAT_EQ(s.scale(), 0.9f) << "the next try waits twice as long";
  play(s, kBudget, 1.1);
  EXPECT_FLOAT_EQ(s.scale(), 1.0f);
}

TEST(RenderScale, FixedScaleIgnoresFrameTimesAndAutomaticStartsAfresh) {
  RenderScale s;
  s.setPixelCap(1000);
  s.setDensityCap(2);
  s.setFixed(0.7f);
  play(s, 0.05, 5);
  EXPECT_FLOAT_EQ(s.scale(), 0.7f);
  EXPECT_FALSE(s.automatic());
  s.setAutomatic();
  EXPECT_TRUE(s.automatic());
  EXPECT_FLOAT_EQ(s.scale(), 1.0f);
  EXPECT_EQ(s.pixelCap(), 1000) << "the caps outlive a change of mode";
  EXPECT_FLOAT_EQ(s.densityCap(), 2);
}

}  // namespace
