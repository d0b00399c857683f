// Steering as a player meets it, in both level kinds: a held direction moves
// the animal that way on screen, a side key turns it on a curve while it
// moves (never on the spot) and on the spot, at an animal's pace, while it
// stands; forward plus a side key on a wider arc, and the camera follows
// smoothly without turning the wish further.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/cameras/camera_math.h"
#include "platform/motors/character_motor.h"
#include "support/played_level.h"

namespace {

using engine::Vec3;

Vec3 flat(Vec3 v) { return {v.x, 0, v.z}; }

/// What holding some keys for a while did.
struct Track {
  float cameraHeading0 = 0;       // where the camera looked when the keys went down
  std::vector<Vec3> positions;    // every frame
  std::vector<float> headings;    // the animal's, every frame
  std::vector<float> cameraYaws;  // the camera's, every frame
  float headingAfter(double seconds) const { return headings[size_t(seconds * 60) - 1]; }
  Vec3 moved() const { return flat(positions.back() - positions.front()); }
  /// Least ground covered in any quarter second.
  float leastQuarterSecond() const {
    float least = 1e9f;
    for (size_t i = 15; i < positions.size(); ++i)
      least = std::min(least, engine::length(flat(positions[i] - positions[i - 15])));
    return least;
  }
  float largestCameraTurnPerFrame() const {
    float most = 0;
    for (size_t i = 1; i < cameraYaws.size(); ++i)
      most = std::max(most, std::fabs(engine::wrapDegrees(cameraYaws[i] - cameraYaws[i - 1])));
    return most;
  }
};

/// Holds `keys` from standing for `seconds`; `lift`, when given, goes up
/// again after `liftAfter` seconds while the others stay down.
Track hold(LevelKind kind, int number, std::vector<const char*> keys, double seconds = 3, const char* lift = nullptr,
           double liftAfter = 0) {
  PlayedLevel level(kind, number);
  level.play(1.0);  // the level settles, the camera sits behind the animal
  engine::GameObject* animal = level.animal();
  EXPECT_NE(animal, nullptr);
  Track t;
  if (!animal) return t;
  auto cameraYaw = [&] { return engine::steeringHeading(level.w, nullptr); };
  t.cameraHeading0 = cameraYaw();
  for (const char* k : keys) level.keys.keyDown(k);
  t.positions.push_back(animal->transform().position());
  for (int i = 0; i < int(seconds * 60); ++i) {
    if (lift && i == int(liftAfter * 60)) level.keys.keyUp(lift);
    level.frame();
    t.positions.push_back(animal->transform().position());
    t.headings.push_back(engine::headingOf(animal->transform()));
    t.cameraYaws.push_back(cameraYaw());
  }
  return t;
}

struct Kind {
  LevelKind kind;
  int level;
};

class Steering : public ::testing::TestWithParam<Kind> {};

TEST_P(Steering, ADirectionHeldMovesTheAnimalThatWayOnScreen) {
  struct Case {
    std::vector<const char*> keys;
    float turn;  // degrees from the camera's heading at the press
  };
  const Case cases[] = {{{"W"}, 0}, {{"S"}, 180}};
  for (const Case& c : cases) {
    Track t = hold(GetParam().kind, GetParam().level, c.keys);
    if (t.headings.empty()) continue;
    std::string what = levelName(GetParam().kind, GetParam().level) + ", key " + c.keys[0];
    EXPECT_NEAR(engine::wrapDegrees(t.headings.back() - (t.cameraHeading0 + c.turn)), 0, 15)
        << what << ": it ends up going that way";
    Vec3 want = engine::Quat::angleAxis(t.cameraHeading0 + c.turn, engine::Vec3::up()) * engine::Vec3{0, 0, 1};
    EXPECT_GT(engine::dot(t.moved(), want), 4.0f) << what << ": it moved that way";
    EXPECT_GT(t.leastQuarterSecond(), 0.6f) << what << ": it never turns on the spot";
    EXPECT_LT(t.largestCameraTurnPerFrame(), 4.0f) << what << ": the camera follows smoothly";
  }
}

TEST_P(Steering, ASideKeyHeldWhileUnderWayTurnsOnACurveNeverOnTheSpot) {
  for (float side : {1.0f, -1.0f}) {
    // Forward and the side key, then forward let go: the animal is moving
    // when the side key alone takes over.
    Track t = hold(GetParam().kind, GetParam().level, {"W", side > 0 ? "D" : "A"}, 3.5, "W", 0.5);
    if (t.headings.empty()) continue;
    std::string what = levelName(GetParam().kind, GetParam().level) + (side > 0 ? ", key D" : ", key A");
    // It keeps turning that way while it moves, round a circle wider than itself.
    float turned = 0;
    for (size_t i = 31; i < t.headings.size(); ++i) {
      float step = engine::wrapDegrees(t.headings[i] - t.headings[i - 1]) * side;
      EXPECT_GE(step, -0.5f) << what << ": it turned back at frame " << i;
      turned += step;
    }
    EXPECT_GT(turned, 150) << what;
    EXPECT_GT(t.leastQuarterSecond(), 0.6f) << what << ": it never turns on the spot";
    EXPECT_LT(t.largestCameraTurnPerFrame(), 4.0f) << what << ": the camera follows smoothly";
  }
}

TEST_P(Steering, ASideKeyHeldStandingStillTurnsOnTheSpotAtAnAnimalsPace) {
  for (float side : {1.0f, -1.0f}) {
    Track t = hold(GetParam().kind, GetParam().level, {side > 0 ? "D" : "A"});
    if (t.headings.empty()) continue;
    std::string what = levelName(GetParam().kind, GetParam().level) + (side > 0 ? ", key D" : ", key A");
    EXPECT_LT(engine::length(t.moved()), 0.3f) << what << ": it stays where it stood";
    float turned = 0;
    for (size_t i = 1; i < t.headings.size(); ++i) {
      float step = engine::wrapDegrees(t.headings[i] - t.headings[i - 1]) * side;
      EXPECT_GE(step, 0.0f) << what << ": it turned back at frame " << i;
      EXPECT_LT(step, 4.0f) << what << ": no spin at frame " << i;
      turned += step;
      if (i == 90) {
        EXPECT_GT(turned, 120) << what << ": it faces what was beside it well within 1.5 s";
        EXPECT_LT(turned, 240) << what << ": not faster than an animal turns";
      }
    }
    EXPECT_LT(t.largestCameraTurnPerFrame(), 4.0f) << what << ": the camera follows smoothly";
    EXPECT_LT(std::fabs(engine::wrapDegrees(t.cameraYaws.back() - t.headings.back())), 60)
        << what << ": the camera turns with it, so what it faces comes into view";
  }
}

TEST_P(Steering, ForwardAndASideKeyTurnOnAWiderArcThanTheSideKeyAlone) {
  Track side = hold(GetParam().kind, GetParam().level, {"W", "D"}, 3, "W", 0.5);
  Track arc = hold(GetParam().kind, GetParam().level, {"W", "D"});
  if (side.headings.empty() || arc.headings.empty()) return;
  // Degrees turned per metre travelled once under way: the arc's curvature.
  auto curvature = [](const Track& t) {
    float turned = engine::wrapDegrees(t.headingAfter(3) - t.headingAfter(1.5));
    float travelled = engine::length(flat(t.positions[180] - t.positions[90]));
    return turned / travelled;
  };
  EXPECT_GT(curvature(side), curvature(arc) * 1.2f);
  EXPECT_GT(curvature(arc), 1.0f) << "forward plus a side key still curves";
}

INSTANTIATE_TEST_SUITE_P(Levels, Steering,
                         ::testing::Values(Kind{LevelKind::FirstFlow, 1}, Kind{LevelKind::Scripted, 0}),
                         [](const auto& info) {
                           return info.param.kind == LevelKind::FirstFlow ? "FirstFlow" : "Scripted";
                         });

TEST(Steering, BothLevelKindsTurnAlike) {
  Track first = hold(LevelKind::FirstFlow, 1, {"D"}, 1);
  Track scripted = hold(LevelKind::Scripted, 0, {"D"}, 1);
  ASSERT_FALSE(first.headings.empty() || scripted.headings.empty());
  for (double s : {0.1, 0.25, 0.5})
    EXPECT_NEAR(engine::wrapDegrees(first.headingAfter(s) - first.cameraHeading0),
                engine::wrapDegrees(scripted.headingAfter(s) - scripted.cameraHeading0), 8)
        << "after " << s << " s";
}

}  // namespace
