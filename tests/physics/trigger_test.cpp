// Trigger events: phases, their order, and what switching colliders off does.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/world.h"
#include "support/physics_scenery.h"

using namespace engine;

namespace {

std::vector<std::string> journal;

// Writes "<object>:<Phase>:<other collider's object>" for every event it hears.
class Probe : public Component {
 public:
  void onTriggerEnter(Collider& o) override { note("Enter", o); }
  void onTriggerStay(Collider& o) override { note("Stay", o); }
  void onTriggerExit(Collider& o) override { note("Exit", o); }
  void note(const char* phase, Collider& o) {
    journal.push_back(gameObject().name() + ":" + phase + ":" + o.gameObject().name());
  }
};

std::vector<std::string> stepAndTake(World& w) {
  journal.clear();
  oneStep(w);
  return journal;
}

using Lines = std::vector<std::string>;

GameObject& triggerBox(World& w, const char* name, Vec3 at) {
  GameObject& o = w.createObject(name);
  o.transform().setPosition(at);
  o.addComponent<BoxCollider>()->isTrigger = true;
  o.addComponent<Probe>();
  return o;
}

// A kinematic sphere moved by code.
GameObject& mover(World& w, const char* name, Vec3 at) {
  GameObject& o = w.createObject(name);
  o.transform().setPosition(at);
  o.addComponent<SphereCollider>()->radius = 0.25f;
  o.addComponent<Rigidbody>()->isKinematic = true;
  o.addComponent<Probe>();
  return o;
}

}  // namespace

TEST(Triggers, EnterStayExitInOrderAndStopWhenDisabled) {
  World w;
  GameObject& zone = triggerBox(w, "Zone", {0, 0, 0});
  GameObject& ball = mover(w, "Ball", {5, 0, 0});
  EXPECT_EQ(stepAndTake(w), Lines{});

  ball.transform().setPosition({0.5f, 0, 0});
  EXPECT_EQ(stepAndTake(w), (Lines{"Zone:Enter:Ball", "Ball:Enter:Zone"}));
  EXPECT_EQ(stepAndTake(w), (Lines{"Zone:Stay:Ball", "Ball:Stay:Zone"}));
  EXPECT_EQ(stepAndTake(w), (Lines{"Zone:Stay:Ball", "Ball:Stay:Zone"}));

  ball.transform().setPosition({0.76f, 0, 0});  // 0.01 clear of the box face
  EXPECT_EQ(stepAndTake(w), (Lines{"Zone:Exit:Ball", "Ball:Exit:Zone"}));
  EXPECT_EQ(stepAndTake(w), Lines{});

  ball.transform().setPosition({0, 0, 0});
  EXPECT_EQ(stepAndTake(w), (Lines{"Zone:Enter:Ball", "Ball:Enter:Zone"}));
  zone.getComponent<BoxCollider>()->setEnabled(false);
  EXPECT_EQ(stepAndTake(w), (Lines{"Zone:Exit:Ball", "Ball:Exit:Zone"})) << "a disabled collider leaves its pairs";
  EXPECT_EQ(stepAndTake(w), Lines{});
  EXPECT_EQ(stepAndTake(w), Lines{});
  zone.getComponent<BoxCollider>()->setEnabled(true);
  EXPECT_EQ(stepAndTake(w), (Lines{"Zone:Enter:Ball", "Ball:Enter:Zone"}));
}

TEST(Triggers, DeliveryOrderFollowsColliderAgeTriggerSideFirstThenBodyObject) {
  World w;
  triggerBox(w, "First", {0, 0, 0});
  triggerBox(w, "Second", {0.5f, 0, 0});
  // The body's collider sits on a child: the body's object hears too.
  GameObject& body = w.createObject("Body");
  body.addComponent<Rigidbody>()->isKinematic = true;
  body.addComponent<Probe>();
  GameObject& hand = w.createObject("Hand", &body);
  hand.addComponent<SphereCollider>()->radius = 0.1f;
  hand.addComponent<Probe>();
  body.transform().setPosition({0.25f, 0, 0});
  // Ranks: First 1, Second 2, Hand 3; pairs (1,2), (1,3), (2,3).
  EXPECT_EQ(stepAndTake(w), (Lines{"First:Enter:Second", "Second:Enter:First",                  //
                                   "First:Enter:Hand", "Hand:Enter:First", "Body:Enter:First",  //
                                   "Second:Enter:Hand", "Hand:Enter:Second", "Body:Enter:Second"}));
  EXPECT_EQ(hand.getComponent<Collider>()->attachedRigidbody(), body.getComponent<Rigidbody>());
}

TEST(Triggers, TheNonTriggerSideHearsSecondWhatEverItsAge) {
  World w;
  GameObject& rock = w.createObject("Rock");
  rock.addComponent<SphereCollider>();
  rock.addComponent<Probe>();
  triggerBox(w, "Zone", {0.2f, 0, 0});
  EXPECT_EQ(stepAndTake(w), (Lines{"Zone:Enter:Rock", "Rock:Enter:Zone"}));
}

TEST(Triggers, PartsOfOneBodyAndOneObjectNeverPair) {
  World w;
  GameObject& animal = w.createObject("Animal");
  animal.addComponent<Rigidbody>()->useGravity = false;
  animal.addComponent<CapsuleCollider>();
  animal.addComponent<Probe>();
  GameObject& mouth = w.createObject("Mouth", &animal);
  mouth.addComponent<SphereCollider>()->isTrigger = true;
  mouth.addComponent<Probe>();
  GameObject& pad = w.createObject("Pad");
  pad.addComponent<BoxCollider>();
  pad.addComponent<BoxCollider>()->isTrigger = true;
  pad.addComponent<Probe>();
  pad.transform().setPosition({10, 0, 0});
  EXPECT_EQ(stepAndTake(w), Lines{});
  EXPECT_EQ(stepAndTake(w), Lines{});
}

TEST(Triggers, DestroyedColliderExitsAtOnceAndDeactivatedObjectsHearNothing) {
  World w;
  GameObject& zone = triggerBox(w, "Zone", {0, 0, 0});
  GameObject& ball = mover(w, "Ball", {0, 0, 0});
  GameObject& other = mover(w, "Other", {0.3f, 0, 0});
  EXPECT_EQ(stepAndTake(w), (Lines{"Zone:Enter:Ball", "Ball:Enter:Zone", "Zone:Enter:Other", "Other:Enter:Zone"}));

  journal.clear();
  w.destroyImmediate(ball);
  EXPECT_EQ(journal, (Lines{"Zone:Exit:Ball"})) << "Exit while the leaving collider still exists";
  EXPECT_EQ(stepAndTake(w), (Lines{"Zone:Stay:Other", "Other:Stay:Zone"}));

  other.setActive(false);
  EXPECT_EQ(stepAndTake(w), (Lines{"Zone:Exit:Other"})) << "the inactive object's components hear nothing";
  EXPECT_EQ(stepAndTake(w), Lines{});
  (void)zone;
}

TEST(Triggers, HooksThatSwitchCollidersOffMidDeliveryAreSafe) {
  // A zone that destroys whatever enters it, and disables itself.
  class Killer : public Component {
   public:
    void onTriggerEnter(Collider& o) override {
      journal.push_back("kill:" + o.gameObject().name());
      world().destroyImmediate(o.gameObject());
      getComponent<Collider>()->setEnabled(false);
    }
  };
  World w;
  GameObject& zone = w.createObject("Zone");
  zone.addComponent<BoxCollider>()->isTrigger = true;
  zone.addComponent<Probe>();
  zone.addComponent<Killer>();
  mover(w, "A", {0.1f, 0, 0});
  mover(w, "B", {-0.1f, 0, 0});
  Lines got = stepAndTake(w);
  EXPECT_EQ(got, (Lines{"Zone:Enter:A", "kill:A", "Zone:Exit:A"}))
      << "A's Exit at its destruction; B's Enter is dropped, the zone being off by then";
  EXPECT_EQ(stepAndTake(w), Lines{});
  EXPECT_EQ(w.find("B") != nullptr, true);
}

TEST(Triggers, AColliderThatLeavesOrJoinsABodyKeepsItsPairsWhereItIs) {
  World w;
  triggerBox(w, "Zone", {0, 0, 0});
  GameObject& ball = mover(w, "Ball", {5, 0, 0});
  auto* body = ball.getComponent<Rigidbody>();
  auto moveTo = [&](float x) {
    ball.transform().setPosition({x, 0, 0});
    return stepAndTake(w);
  };
  EXPECT_EQ(moveTo(0.5f), (Lines{"Zone:Enter:Ball", "Ball:Enter:Zone"})) << "on its body";

  body->setEnabled(false);  // the sphere is a collider of its own now
  EXPECT_EQ(moveTo(3), (Lines{"Zone:Exit:Ball", "Ball:Exit:Zone"})) << "off its body";
  EXPECT_EQ(moveTo(0.2f), (Lines{"Zone:Enter:Ball", "Ball:Enter:Zone"}));

  body->setEnabled(true);
  EXPECT_EQ(moveTo(4), (Lines{"Zone:Exit:Ball", "Ball:Exit:Zone"})) << "on its body again";
  EXPECT_EQ(moveTo(-0.3f), (Lines{"Zone:Enter:Ball", "Ball:Enter:Zone"}));

  // A collider taking the slot of one that rode on a body is kept up to date as well.
  ball.getComponent<SphereCollider>()->setEnabled(false);
  EXPECT_EQ(stepAndTake(w), (Lines{"Zone:Exit:Ball", "Ball:Exit:Zone"}));
  GameObject& post = w.createObject("Post");
  post.transform().setPosition({6, 0, 0});
  post.addComponent<SphereCollider>()->radius = 0.25f;
  EXPECT_EQ(stepAndTake(w), Lines{});
  post.transform().setPosition({0, 0, 0});
  EXPECT_EQ(stepAndTake(w), (Lines{"Zone:Enter:Post"}));
}
