// The minimap follows its target, places markers around it and drops
// removed markers at once or after their fade.
#include <gtest/gtest.h>

#include "camera_test_support.h"
#include "platform/components/render_model.h"
#include "platform/minimap/minimap_controller.h"

using namespace engine;

namespace {

// Places a hero, a map and markers in a World, then checks the list that blips() returns: how many
// there are, where they sit, whether they are on the rim and how opaque they are. MapRig's members
// are built in the order they are declared, so w must stay first and mapObj before map. The tests
// ask for blips directly after a change, running frames only where time has to pass or the map
// camera has to move.
struct MapRig {
  World w;
  GameObject& mapObj = w.createObject("MMCam");
  MinimapController* map = mapObj.addComponent<MinimapController>();
  GameObject& hero = w.createObject("Hero");

  MapRig() {
    map->zoom = 10;
    map->setFollowTarget(&hero);
  }
  MinimapMarker* markerAt(const char* name, Vec3 p) {
    GameObject& o = w.createObject(name);
    o.transform().setPosition(p);
    return o.addComponent<MinimapMarker>();
  }
};

TEST(Minimap, MarkersSitAroundTheTargetAndTurnWithIt) {
  MapRig rig;
  rig.hero.transform().setPosition({100, 0, 100});
  rig.markerAt("Ahead", {100, 0, 105});
  rig.markerAt("Right", {105, 0, 100});
  // Far lies 60 behind the hero; at zoom 10 that would be -6, so it is held at the rim as -1,
  // while the markers 5 away read 0.5.
  rig.markerAt("Far", {100, 0, 40});
  struct Case {
    float heading;
    Vec2 ahead, right, far;
  };
  // At heading 90 the hero faces +X, so Ahead at +Z moves to its left {-0.5, 0}, Right at +X comes
  // to the top {0, 0.5} and Far at -Z goes to the right rim {1, 0}.
  for (Case c : {Case{0, {0, 0.5f}, {0.5f, 0}, {0, -1}}, Case{90, {-0.5f, 0}, {0, 0.5f}, {1, 0}}}) {
    rig.hero.transform().setRotation(Quat::angleAxis(c.heading, Vec3::up()));
    auto blips = rig.map->blips();
    ASSERT_EQ(blips.size(), 3u);
    // The indices rely on blips coming back in the order the markers were made.
    for (auto [i, want] : {std::pair{0, c.ahead}, std::pair{1, c.right}, std::pair{2, c.far}}) {
      EXPECT_NEAR(blips[i].position.x, want.x, 1e-4f) << "heading " << c.heading << " blip " << i;
      EXPECT_NEAR(blips[i].position.y, want.y, 1e-4f) << "heading " << c.heading << " blip " << i;
    }
    EXPECT_TRUE(blips[2].onRim);
    EXPECT_FALSE(blips[0].onRim);
  }
}

TEST(Minimap, ImmediateRemovalTakesTheMarkerOffAtOnce) {
  MapRig rig;
  MinimapMarker* prey = rig.markerAt("Prey", {1, 0, 1});
  rig.markerAt("Other", {2, 0, 2});
  rig.w.runFrame();
  prey->remove(true);
  // No frame runs between the removal and this call, so the list itself must already leave the
  // marker out.
  auto blips = rig.map->blips();
  ASSERT_EQ(blips.size(), 1u);
  EXPECT_EQ(blips[0].marker->gameObject().name(), "Other");
  EXPECT_TRUE(prey->removed());
}

TEST(Minimap, GentleRemovalFadesThenGoes) {
  MapRig rig;
  MinimapMarker* prey = rig.markerAt("Prey", {1, 0, 1});
  prey->fadeSeconds = 1;
  rig.w.runFrame();
  prey->remove(false);
  rig.w.runFor(0.5);
  auto blips = rig.map->blips();
  ASSERT_EQ(blips.size(), 1u);
  // Half of a one-second fade has passed, hence 0.5; the tolerance leaves room for frame steps.
  EXPECT_NEAR(blips[0].opacity, 0.5f, 0.05f);
  prey->remove(true);  // an immediate removal cuts the fade short
  EXPECT_TRUE(rig.map->blips().empty());
}

TEST(Minimap, FollowTargetCanChangeAndTheMapCameraHangsAboveIt) {
  MapRig rig;
  rig.mapObj.addComponent<Camera>();
  rig.map->height = 50;
  GameObject& other = rig.w.createObject("Other");
  other.transform().setPosition({7, 0, -3});
  rig.map->setFollowTarget(&other);
  rig.w.runFrame();
  EXPECT_EQ(rig.map->followTarget(), &other);
  EXPECT_TRUE(nearlyEqual(rig.mapObj.transform().position(), {7, 50, -3}));
  EXPECT_TRUE(nearlyEqual(rig.mapObj.transform().forward(), {0, -1, 0}, 1e-4f));
  rig.map->setFollowTarget(nullptr);
  EXPECT_TRUE(rig.map->blips().empty());
}

}  // namespace
