// Which view the world is drawn from.
#include <gtest/gtest.h>

#include "platform/components/render_model.h"
#include "platform/minimap/minimap_controller.h"
#include "platform/scene_view/view_point.h"
#include "platform/world.h"

namespace engine {
namespace {

// Leaving out `at` puts the camera at the origin. The returned reference lets a test disable the
// camera, or its object, after it is made.
Camera& camera(World& w, const char* name, int depth, Vec3 at = {}) {
  GameObject& o = w.createObject(name);
  o.transform().setPosition(at);
  Camera* c = o.addComponent<Camera>();
  c->depth = depth;
  return *c;
}

TEST(ViewPoint, TheEnabledCameraWithTheHighestDepthWins) {
  World w;
  camera(w, "Low", 0, {1, 0, 0});
  Camera& high = camera(w, "High", 5, {2, 0, 0});
  // Off and Inactive at 9 and Map at 50 all outrank High at 5, so if one of them were not passed
  // over, it would win.
  Camera& off = camera(w, "Off", 9);
  off.setEnabled(false);
  Camera& inactive = camera(w, "Inactive", 9);
  inactive.gameObject().setActive(false);
  Camera& map = camera(w, "Map", 50);
  map.gameObject().addComponent<MinimapController>();  // the minimap's own camera is not the view
  // Same depth as High but created later and placed elsewhere, so the check on `high` also settles
  // that the earlier camera keeps a tie.
  camera(w, "Tie", 5, {3, 0, 0});
  ViewPoint v = chooseViewPoint(w);
  EXPECT_EQ(v.camera, &high);
  EXPECT_EQ(v.position, (Vec3{2, 0, 0}));
}

TEST(ViewPoint, WithoutACameraTheViewFollowsThePlayerFromBehind) {
  World w;
  GameObject& hero = w.createObject("Hero");
  hero.setTag("Player");
  hero.transform().setPosition({10, 0, 10});
  hero.transform().setRotation(Quat::euler({0, 90, 0}));  // facing +X
  ViewPoint v = chooseViewPoint(w);
  EXPECT_EQ(v.camera, nullptr);
  EXPECT_LT(v.position.x, 10);  // behind it
  EXPECT_GT(v.position.y, 1);   // above it
  Vec3 toHero = normalize(hero.transform().position() - v.position);
  // The dot product of two unit vectors is the cosine of the angle between them; 0.95 allows about
  // 18 degrees off the hero.
  EXPECT_GT(dot(v.rotation * Vec3::forward(), toHero), 0.95f);

  World empty;
  ViewPoint over = chooseViewPoint(empty);
  EXPECT_GT(dot(over.rotation * Vec3::forward(), normalize(Vec3{} - over.position)), 0.99f);
}

}  // namespace
}  // namespace engine
