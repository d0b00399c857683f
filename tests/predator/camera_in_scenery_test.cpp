// The view never starts or sits inside scenery: in every level, at its start
// and through a few seconds of play, the camera is inside no solid collider.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/components/main_camera.h"
#include "platform/components/render_model.h"
#include "platform/scene_view/model_library.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "support/played_level.h"
#include "support/status_checks.h"

namespace {

/// The solid collider the camera stands in, or null.
engine::Collider* sceneryAroundCamera(PlayedLevel& level) {
  engine::Camera* cam = engine::mainCamera(level.w);
  engine::Physics* physics = engine::physicsOf(level.w);
  if (!cam || !physics) return nullptr;
  for (engine::Collider* c : physics->overlapSphere(cam->transform().position(), 0.1f))
    if (!c->isTrigger) return c;
  return nullptr;
}

class CameraInScenery : public ::testing::TestWithParam<LevelChoice> {};

TEST_P(CameraInScenery, NeverAtTheStartNorInPlay) {
  PlayedLevel level(GetParam().kind, GetParam().number);
  const std::string name = levelName(GetParam().kind, GetParam().number);
  ASSERT_NE(engine::mainCamera(level.w), nullptr);
  // Forward, then round to the right, then back toward the camera.
  const struct {
    std::vector<const char*> keys;
    double seconds;
  } moves[] = {{{}, 0.5}, {{"W"}, 1.5}, {{"D"}, 1.5}, {{"S"}, 1.5}};
  for (const auto& move : moves) {
    for (const char* k : move.keys) level.keys.keyDown(k);
    for (int f = 0; f < int(move.seconds * 60); ++f) {
      level.frame();
      if (engine::Collider* c = sceneryAroundCamera(level)) {
        ADD_FAILURE() << name << ": the camera is inside " << c->gameObject().path() << " at t=" << level.w.time().time;
        return;
      }
    }
    for (const char* k : move.keys) level.keys.keyUp(k);
  }
}

INSTANTIATE_TEST_SUITE_P(Levels, CameraInScenery, ::testing::ValuesIn(everyLevel()),
                         [](const auto& info) { return levelTestName(info.param); });

}  // namespace

namespace {

/// World-space box around an object's model (its placement applied to the model's bounds).
struct Box {
  engine::Vec3 lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
  bool contains(engine::Vec3 p, float margin) const {
    return p.x > lo.x - margin && p.x < hi.x + margin && p.y > lo.y - margin && p.y < hi.y + margin &&
           p.z > lo.z - margin && p.z < hi.z + margin;
  }
};

Box modelBox(const engine::GameObject& o, const engine::Model& m) {
  Box b;
  for (int i = 0; i < 8; ++i) {
    engine::Vec3 corner{i & 1 ? m.boundsMax.x : m.boundsMin.x, i & 2 ? m.boundsMax.y : m.boundsMin.y,
                        i & 4 ? m.boundsMax.z : m.boundsMin.z};
    engine::Vec3 w = o.transform().transformPoint(corner);
    b.lo = {std::min(b.lo.x, w.x), std::min(b.lo.y, w.y), std::min(b.lo.z, w.z)};
    b.hi = {std::max(b.hi.x, w.x), std::max(b.hi.y, w.y), std::max(b.hi.z, w.z)};
  }
  return b;
}

// Ground, sea and sky are what the camera moves over, not props.
bool isProp(const engine::MeshRenderer& r) {
  for (const char* ground : {"sky", "beach", "water", "ground", "road"})
    if (r.mesh == ground) return false;
  return true;
}

TEST(MenuCamera, OrbitsWithoutPassingThroughProps) {
  ShippedWorld world;
  ASSERT_TRUE(succeeded(world.loaded));
  ASSERT_TRUE(succeeded(world.w.loadSceneNow("MainMenu")));
  for (int frame = 0; frame < 40 * 60; frame += 1) {  // one whole orbit at 10 degrees a second
    world.w.runFrame();
    engine::Camera* cam = engine::mainCamera(world.w);
    ASSERT_NE(cam, nullptr);
    engine::Vec3 at = cam->transform().position();
    for (auto* r : world.w.findObjectsOfType<engine::MeshRenderer>()) {
      if (!isProp(*r)) continue;
      if (modelBox(r->gameObject(), engine::builtInModel(r->mesh)).contains(at, 0.3f)) {
        ADD_FAILURE() << "the menu camera passes through " << r->gameObject().path() << " at t=" << world.w.time().time;
        return;
      }
    }
  }
}

// What the camera keeps out of is the colliders; a building drawn larger than
// its collider would still swallow the view.
TEST(LevelScenery, EveryBuildingIsDrawnWithinItsCollider) {
  for (const char* scene : {"GamePlay", "Level1"}) {
    ShippedWorld world;
    ASSERT_TRUE(succeeded(world.loaded));
    ASSERT_TRUE(succeeded(world.w.loadSceneNow(scene)));
    for (auto* box : world.w.findObjectsOfType<engine::BoxCollider>(/*includeInactive=*/true)) {
      auto* r = box->gameObject().getComponent<engine::MeshRenderer>();
      if (box->isTrigger || !r || !isProp(*r)) continue;
      Box drawn = modelBox(box->gameObject(), engine::builtInModel(r->mesh));
      engine::Aabb solid = box->bounds();
      const float slack = 1.0f;
      EXPECT_TRUE(drawn.lo.x >= solid.min.x - slack && drawn.hi.x <= solid.max.x + slack &&
                  drawn.lo.z >= solid.min.z - slack && drawn.hi.z <= solid.max.z + slack &&
                  drawn.hi.y <= solid.max.y + slack)
          << scene << ": " << box->gameObject().path() << " is drawn " << drawn.hi.x - drawn.lo.x << " x "
          << drawn.hi.z - drawn.lo.z << " m, its collider is " << solid.max.x - solid.min.x << " x "
          << solid.max.z - solid.min.z << " m";
    }
  }
}

}  // namespace
