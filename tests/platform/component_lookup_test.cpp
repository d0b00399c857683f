// Component lookups by class: a component is found as its own class and as
// every base it has, never as a class it is not, the same on the first
// lookup as on every later one (the answer is remembered per class) and
// whichever class is asked for first. Tags by their numbers.
#include <gtest/gtest.h>

#include "platform/game_object.h"
#include "platform/world.h"

namespace {

struct Shape : engine::Component {};
struct Round : Shape {};
struct Ball final : Round {};
struct Cube : Shape {};
struct Other : engine::Component {};
/// Not a component: found through the component that also is one.
struct Kickable {
  virtual ~Kickable() = default;
};
struct KickableBall : Round, Kickable {};

TEST(ComponentLookup, FindsEveryBaseAndNothingElseOnEveryLookup) {
  engine::World w;
  engine::GameObject& o = w.createObject("Things");
  Ball* ball = o.addComponent<Ball>();
  Cube* cube = o.addComponent<Cube>();
  KickableBall* kickable = o.addComponent<KickableBall>();
  engine::GameObject& empty = w.createObject("Nothing");
  empty.addComponent<Other>();
  for (int round = 0; round < 3; ++round) {  // the first lookup asks dynamic_cast, the later ones the table
    EXPECT_EQ(o.getComponent<Ball>(), ball);
    EXPECT_EQ(o.getComponent<Round>(), ball);
    EXPECT_EQ(o.getComponent<Shape>(), ball);
    EXPECT_EQ(o.getComponent<Cube>(), cube);
    EXPECT_EQ(o.getComponent<engine::Component>(), ball);
    EXPECT_EQ(o.getComponent<Other>(), nullptr);
    EXPECT_EQ(o.getComponent<KickableBall>(), kickable);
    EXPECT_EQ(o.getComponent<Kickable>(), static_cast<Kickable*>(kickable));
    EXPECT_EQ(o.getComponents<Shape>(), (std::vector<Shape*>{ball, cube, kickable}));
    EXPECT_EQ(o.getComponents<Round>(), (std::vector<Round*>{ball, kickable}));
    EXPECT_EQ(empty.getComponent<Shape>(), nullptr);
    EXPECT_EQ(w.findObjectsOfType<Round>().size(), 2u);
  }
  // A class met for the first time after its bases were asked about.
  engine::GameObject& late = w.createObject("Late");
  struct Pebble : Round {};
  Pebble* pebble = late.addComponent<Pebble>();
  EXPECT_EQ(late.getComponent<Round>(), pebble);
  EXPECT_EQ(late.getComponent<Cube>(), nullptr);
  // A destroyed component is not found, though its class is known.
  w.destroy(*cube);
  w.runFrame(1.0f / 60);
  EXPECT_EQ(o.getComponent<Cube>(), nullptr);
}

TEST(TagLookup, ObjectsAreFoundAndComparedByTheirTagsNumber) {
  engine::World w;
  engine::GameObject& wolf = w.createObject("Wolf");
  wolf.setTag("Wolf");
  engine::GameObject& other = w.createObject("Other");
  other.setTag("Wolves");  // a longer name that starts alike
  engine::GameObject& plain = w.createObject("Plain");
  const engine::TagId wolfTag{"Wolf"};
  EXPECT_EQ(wolfTag, engine::TagId(std::string("Wo") + "lf")) << "equal names, one number";
  EXPECT_NE(wolfTag, engine::TagId("Wolves"));
  EXPECT_TRUE(wolf.compareTag(wolfTag));
  EXPECT_TRUE(wolf.compareTag("Wolf"));
  EXPECT_FALSE(other.compareTag(wolfTag));
  EXPECT_TRUE(plain.compareTag("Untagged")) << "an object starts untagged";
  EXPECT_EQ(w.findWithTag(wolfTag), &wolf);
  EXPECT_EQ(w.findWithTag("Wolves"), &other);
  EXPECT_EQ(w.findGameObjectsWithTag("Untagged"), (std::vector<engine::GameObject*>{&plain}));
  wolf.setTag("Untagged");
  EXPECT_EQ(w.findWithTag(wolfTag), nullptr) << "a changed tag is found by its new number";
  EXPECT_EQ(w.findGameObjectsWithTag("Untagged").size(), 2u);
  EXPECT_EQ(wolf.tag(), "Untagged");
}

}  // namespace
