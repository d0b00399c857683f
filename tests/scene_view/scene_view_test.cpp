// Blob shadows, minimap placement and the drawing matrices.
#include <gtest/gtest.h>

#include "platform/components/render_model.h"
#include "platform/interface/minimap_view.h"
#include "platform/minimap/minimap_controller.h"
#include "platform/minimap/minimap_marker.h"
#include "platform/scene_view/blob_shadows.h"
#include "platform/scene_view/mat4.h"
#include "platform/world.h"

namespace engine {
namespace {

// Hands back the renderer so that a caller can change it in place, as the "Off" walker does with
// castShadows, or keep it and turn its object later, as the wolf test does. The reference points
// into `w` and must not be used after that world is gone.
MeshRenderer& mesh(World& w, const char* name, const char* model, Vec3 at, Vec3 scale = Vec3::one()) {
  GameObject& o = w.createObject(name);
  o.transform().setPosition(at);
  o.transform().setLocalScale(scale);
  MeshRenderer* r = o.addComponent<MeshRenderer>();
  r->mesh = model;
  return *r;
}

// The checks read the shadows by index, so creation order matters: s[0] is Walker, s[1] OnDeck,
// s[2] UnderRoof and s[3] Flying. A new shadow caster placed between them would shift the indices.
TEST(BlobShadows, LieOnTheHighestTileBelowAndFadeWithHeight) {
  World w;
  mesh(w, "Beach", "beach", {0, 0, 0}, {100, 1, 100});
  mesh(w, "Deck", "ground", {20, 2, 0}, {10, 1, 10});
  mesh(w, "Roof", "ground", {0, 8, 30}, {10, 1, 10});
  mesh(w, "Walker", "person", {0, 0, 0});
  mesh(w, "OnDeck", "person", {20, 2, 0});
  mesh(w, "UnderRoof", "person", {0, 0, 30});
  mesh(w, "Flying", "person", {0, 3, -20});
  mesh(w, "Off", "person", {5, 0, 5}).castShadows = false;
  mesh(w, "Sea", "water", {0, 0, 0}, {100, 1, 100});
  std::vector<BlobShadow> s;
  collectBlobShadows(w, s);
  // Nine objects go in and five drop out: three tiles, the water and the walker with castShadows
  // off.
  ASSERT_EQ(s.size(), 4u);  // no shadow for tiles, water or a renderer that casts none
  EXPECT_NEAR(s[0].centre.y, 0, 0.05);
  EXPECT_NEAR(s[1].centre.y, 2, 0.05);  // on the deck it stands on
  EXPECT_NEAR(s[2].centre.y, 0, 0.05);  // not on the roof above it
  EXPECT_NEAR(s[3].centre.y, 0, 0.05);
  // Both shadows lie on the beach, but Flying is 3 units above it while Walker stands on it, so
  // height alone accounts for the weaker one.
  EXPECT_LT(s[3].strength, s[0].strength);
  EXPECT_EQ(s[3].centre.z, -20);
}

TEST(BlobShadows, CreaturesCastTheirFootprintTurnedWithThem) {
  World w;
  mesh(w, "Beach", "beach", {0, 0, 0}, {100, 1, 100});
  MeshRenderer& wolf = mesh(w, "Wolf", "wolf", {0, 0, 0});
  mesh(w, "Crate", "crate", {10, 0, 0});
  std::vector<BlobShadow> s;
  collectBlobShadows(w, s);
  ASSERT_EQ(s.size(), 2u);
  // Long along the wolf's heading (+Z), narrow across it; the crate's is round.
  EXPECT_GT(length(s[0].axisAlong), 1.8f * length(s[0].axisAcross));
  // When one component is as long as the whole vector, the other two are near zero. The absolute
  // value lets the axis point either way along the heading.
  EXPECT_NEAR(std::fabs(s[0].axisAlong.z), length(s[0].axisAlong), 1e-3);
  EXPECT_NEAR(length(s[1].axisAlong), length(s[1].axisAcross), 1e-4);
  // Turned to face +X, the shadow turns with it.
  wolf.transform().setRotation(Quat::angleAxis(90, Vec3::up()));
  // Emptied first so that s[0] can only come from the second pass, after the turn.
  s.clear();
  collectBlobShadows(w, s);
  EXPECT_NEAR(std::fabs(s[0].axisAlong.x), length(s[0].axisAlong), 1e-3);
}

// `w` has to stay the first member: the initialisers of `hero` and `canvas` call it, and members
// are built in the order they are declared.
struct MapScene {
  World w;
  GameObject& hero = w.createObject("Hero");
  MinimapController* map;
  GameObject& canvas = w.createObject("MapCanvas");
  MapScene() {
    canvas.addComponent<Canvas>();
    map = w.createObject("Minimap").addComponent<MinimapController>();
    // With a fixed map, east stays to the right whatever way the hero faces, which the icon
    // position checked below depends on.
    map->rotateWithTarget = false;
    // At zoom 50 the prey, 25 units away, lies at 25 / 50 = 0.5 of the way to the edge.
    map->zoom = 50;
    map->setFollowTarget(&hero);
    GameObject& prey = w.createObject("Prey");
    prey.transform().setPosition({25, 0, 0});  // half way to the edge, to the east
    prey.addComponent<MinimapMarker>();
  }
  GameObject& element(const char* name, GameObject& parent, UiRect r) {
    GameObject& o = w.createObject(name, &parent);
    auto* rt = o.addComponent<RectTransform>();
    // Anchors and pivot all at the lower left corner make anchoredPosition that corner and
    // sizeDelta the plain size, so `r` reads as a rectangle measured from the parent's corner.
    rt->anchorMin = rt->anchorMax = rt->pivot = {0, 0};
    rt->anchoredPosition = {r.x, r.y};
    rt->sizeDelta = {r.w, r.h};
    return o;
  }
};

TEST(MinimapView, SitsOnTheMapCanvasAndHidesWithIt) {
  MapScene m;
  GameObject& frame = m.element("Frame", m.canvas, {1000, 400, 200, 200});
  std::vector<MinimapView> views = minimapViews(m.w, {1280, 720});
  ASSERT_EQ(views.size(), 1u);
  EXPECT_EQ(views[0].host, &frame);
  EXPECT_EQ(views[0].rect.x, 1000);
  ASSERT_EQ(views[0].icons.size(), 1u);
  // Half the frame's width less half the icon, so an icon at the very edge still fits inside. The
  // frame's centre is at x = 1000 + 100 = 1100 and y = 400 + 100 = 500; the prey moves the icon in
  // x alone.
  float reach = 100 - views[0].icons[0].size / 2;
  EXPECT_NEAR(views[0].icons[0].centre.x, 1100 + 0.5f * reach, 1e-3);
  EXPECT_NEAR(views[0].icons[0].centre.y, 500, 1e-3);

  m.canvas.getComponent<Canvas>()->setEnabled(false);  // the game hides the map while paused
  EXPECT_TRUE(minimapViews(m.w, {1280, 720}).empty());
}

TEST(MinimapView, PrefersTheControllersOwnElementThenANamedOneThenTheCorner) {
  MapScene corner;
  // Without the name MapCanvas, and with no element under the canvas, nothing can host the map, so
  // the view falls back to the corner.
  corner.canvas.setName("Hud");
  std::vector<MinimapView> v = minimapViews(corner.w, {1280, 720});
  ASSERT_EQ(v.size(), 1u);
  EXPECT_EQ(v[0].host, nullptr);
  EXPECT_GT(v[0].rect.x, 640);  // top right
  EXPECT_GT(v[0].rect.y, 360);

  MapScene named;
  named.canvas.setName("Hud");
  GameObject& panel = named.element("Panel", named.canvas, {0, 0, 300, 300});
  GameObject& mini = named.element("Minimap", panel, {10, 10, 100, 100});
  EXPECT_EQ(minimapViews(named.w, {1280, 720})[0].host, &mini);

  MapScene own;
  GameObject& ui = own.element("MapView", own.canvas, {5, 5, 50, 50});
  MinimapController* c = ui.addComponent<MinimapController>();
  c->setFollowTarget(&own.hero);
  // The scene's first controller is switched off so that the one on MapView supplies the view at
  // index 0.
  own.map->setEnabled(false);
  EXPECT_EQ(minimapViews(own.w, {1280, 720})[0].host, &ui);

  own.hero.setActive(false);  // still the target, still drawn
  c->setFollowTarget(nullptr);
  EXPECT_TRUE(minimapViews(own.w, {1280, 720}).empty());
}

TEST(Mat4, ViewAndProjectionPutWhatIsAheadInTheMiddle) {
  Vec3 eye{0, 3, -10};
  Quat look = Quat::lookRotation(normalize(Vec3{0, 1, 0} - eye));
  // The view matrix stands on the right because it is applied first: world to camera, then camera
  // to screen.
  Mat4 vp = Mat4::perspective(60, 16.0f / 9, 0.1f, 100) * Mat4::view(eye, look);
  Vec3 centre = vp.transformPoint({0, 1, 0});
  EXPECT_NEAR(centre.x, 0, 1e-4);
  EXPECT_NEAR(centre.y, 0, 1e-4);
  EXPECT_GT(centre.z, -1);
  EXPECT_LT(centre.z, 1);
  EXPECT_GT(vp.transformPoint({3, 1, 0}).x, 0);  // +X is to the right on screen
  EXPECT_GT(vp.transformPoint({0, 4, 0}).y, 0);  // +Y is up
  // The inverse is checked against the identity element by element, with a tolerance for float
  // rounding.
  Mat4 round = vp.inverse() * vp;
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) EXPECT_NEAR(round.at(r, c), r == c ? 1 : 0, 1e-3);
  Vec3 p{1, 2, 3};
  // Rotation and scale leave the origin where it is, so what comes out must be the translation
  // alone.
  EXPECT_TRUE(nearlyEqual(Mat4::trs(p, Quat::euler({10, 20, 30}), {2, 2, 2}).transformPoint({}), p));
}

}  // namespace
}  // namespace engine
