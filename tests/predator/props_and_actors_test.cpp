// The push zone on props, the catch zone on prey missing parts, and the small
// actors: steering lean, swim notice, screams and timed removal.
#include <gtest/gtest.h>

#include <string>

#include "platform/audio.h"
#include "platform/base/log.h"
#include "platform/components/animator.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/world.h"
#include "predator/auto_attack.h"
#include "predator/destroy_object_c.h"
#include "predator/force.h"
#include "predator/left_right_animation.h"
#include "predator/scared_running_sound.h"
#include "predator/swim.h"

using namespace engine;

namespace {

// Builds a small world by hand for each test, steps it frame by frame and reads the result from
// component state, the captured log and the audio record. The fixture holds the world and log for
// every suite here; its helpers put a push zone on an animal and a prop within reach. The prop
// tests depend on order: one frame begins a contact, later frames show its effect, and longer runs
// pass the delayed changes. The parameterised suites take their expected outcome from a table
// beside them.
constexpr float kPropStep = 0.02f;

class Props : public ::testing::Test {
 protected:
  // Members are built before this body runs, so the log capture already exists when physics is
  // installed. The stderr switch outlives the test, which is why the destructor turns it back on.
  Props() {
    setLogToStderr(false);
    installPhysics(w);
  }
  ~Props() override { setLogToStderr(true); }

  /// The animal facing `yaw` degrees, with a push zone of radius 1 at its origin.
  Force& pushZone(float yaw) {
    // The tag and the turn are in place before Force is added below, so anything it looks up from
    // then on sees the finished animal.
    GameObject& animal = w.createObject("Animal");
    animal.setTag("Player");
    animal.transform().setRotation(Quat::euler({0, yaw, 0}));
    GameObject& zone = w.createObject("PushZone", &animal);
    zone.addComponent<SphereCollider>()->isTrigger = true;
    return *zone.addComponent<Force>();
  }
  /// A weightless kinematic prop of 1 kg touching the zone.
  GameObject& prop(const std::string& tag) {
    GameObject& o = w.createObject(tag);
    o.setTag(tag);
    // With its half-metre box this spans x 0.25 to 0.75, inside the zone's radius of 1, so contact
    // begins without any movement.
    o.transform().setPosition({0.5f, 0, 0});
    o.addComponent<BoxCollider>()->size = {0.5f, 0.5f, 0.5f};
    auto* body = o.addComponent<Rigidbody>();
    // A kinematic body ignores forces, so a prop that later moves, or is no longer kinematic,
    // shows that the zone acted on it.
    body->isKinematic = true;
    body->useGravity = false;
    return o;
  }

  // Declared before the world, so it is constructed first and destroyed last, and is present for
  // the world's whole life.
  LogCapture log;
  World w;
};

struct KickCase {
  const char* tag;
  float yaw;
  Vec3 kick;  // force of the first contact
  bool dropsCollider;
};

class FirstContact : public Props, public ::testing::WithParamInterface<KickCase> {};

TEST_P(FirstContact, KicksTheWayTheAnimalFacesAndDropsTheCollider) {
  const KickCase c = GetParam();
  Force& force = pushZone(c.yaw);
  GameObject& o = prop(c.tag);
  auto* body = o.getComponent<Rigidbody>();
  w.runFrame(kPropStep);  // the contact begins: the body turns dynamic
  EXPECT_FALSE(body->isKinematic);
  w.runFrame(kPropStep);  // the kick acts for one step on 1 kg
  // Velocity gained is force times step over mass: the fence's 50 on 1 kg for 0.02 s gives 1 m/s
  // along both x and y. A kick lasting two steps would double that and fail.
  EXPECT_TRUE(nearlyEqual(body->velocity(), c.kick * kPropStep, 1e-3f))
      << body->velocity().x << " " << body->velocity().y << " " << body->velocity().z;
  // The lift replaces the height of the forward vector before scaling: at yaw 90 the expected
  // vector is (10, 5, 0).
  EXPECT_TRUE(
      nearlyEqual(force.pushVector(0.5f, 10),
                  Vec3{force.player->transform().forward().x, 0.5f, force.player->transform().forward().z} * 10.0f));
  // The two frames above took 0.04 s, so the checks fall at about 1.94 s and 2.09 s. They bracket
  // a collider drop two seconds after the contact; changing either wait moves the bracket.
  w.runFor(1.9);
  EXPECT_TRUE(o.getComponent<BoxCollider>()->enabled());
  w.runFor(0.15);
  EXPECT_EQ(o.getComponent<BoxCollider>()->enabled(), !c.dropsCollider);
}

// The fence case turns the animal by 90 degrees, so a kick along a fixed world axis would fail
// there.
INSTANTIATE_TEST_SUITE_P(Kinds, FirstContact,
                         ::testing::Values(KickCase{"Fence", 90, {50, 50, 0}, true},
                                           KickCase{"Moveables", 0, {0, 5, 10}, true},
                                           KickCase{"Ball", 0, {0, 12.5f, 25}, false}));

TEST_F(Props, StayingPushKeepsAMovableKinematicButFreesABall) {
  pushZone(0);
  GameObject& crate = prop("Moveables");
  GameObject& ball = prop("Ball");
  // Moved to the other side of the zone, spanning x -0.75 to -0.25, so that it touches the zone
  // but not the crate.
  ball.transform().setPosition({-0.5f, 0, 0});
  w.runFrame(kPropStep);
  // The first contact has already freed both bodies. Making them kinematic again by hand leaves
  // only the continuing contact to change them, which is what separates the two tags.
  crate.getComponent<Rigidbody>()->isKinematic = true;
  ball.getComponent<Rigidbody>()->isKinematic = true;
  w.runFrames(3, kPropStep);
  EXPECT_TRUE(crate.getComponent<Rigidbody>()->isKinematic);
  EXPECT_FALSE(ball.getComponent<Rigidbody>()->isKinematic);
}

TEST_F(Props, OtherTagsAreNotPushed) {
  pushZone(0);
  GameObject& rock = prop("Untagged");
  w.runFrames(5, kPropStep);
  EXPECT_TRUE(rock.getComponent<Rigidbody>()->isKinematic);
  // Exact equality holds because the prop has no gravity and nothing else in the scene pushes it.
  EXPECT_EQ(rock.getComponent<Rigidbody>()->velocity(), Vec3{});
}

TEST_F(Props, PropWithoutABodyIsSkippedAndReportedOnce) {
  pushZone(0);
  GameObject& fence = w.createObject("Loose");
  fence.setTag("Fence");
  fence.addComponent<BoxCollider>()->size = {0.5f, 0.5f, 0.5f};
  w.runFrames(3, kPropStep);
  // Ten metres is well clear of the zone, so this ends the contact and the move back begins a
  // second one. A message per contact would be counted twice, and a message per frame more often
  // still.
  fence.transform().setPosition({10, 0, 0});
  w.runFrames(2, kPropStep);
  fence.transform().setPosition({0, 0, 0});
  w.runFrames(2, kPropStep);
  EXPECT_EQ(log.count("Force: Loose has no Rigidbody; skipped"), 1);
}

TEST_F(Props, WreckMissingItsPartsIsStillWreckedAndReportedOncePerPart) {
  GameObject& zone = w.createObject("CatchZone");
  zone.addComponent<SphereCollider>()->isTrigger = true;
  zone.addComponent<AutoAttack>();
  GameObject& ski = w.createObject("Ski");
  ski.setTag("JetSki");
  ski.addComponent<BoxCollider>();
  // The object is destroyed before the end of the test, so the last check asks this reference and
  // not `ski`, which would dangle by then.
  ObjectRef wreck = ski.ref();
  w.runFrames(2, kPropStep);
  // The catch switches the collider off even though the parts it looks for are absent: a missing
  // part skips only its own step.
  EXPECT_FALSE(ski.getComponent<BoxCollider>()->enabled());
  ski.getComponent<BoxCollider>()->setEnabled(true);  // a second contact
  w.runFrames(2, kPropStep);
  for (const char* part : {"Patrol", "Rigidbody", "MinimapMarker"})
    EXPECT_EQ(log.count(std::string("AutoAttack: Ski has no ") + part + "; skipped"), 1) << part;
  // The first contact is about 0.08 s old here, so the wreck must be gone by roughly 4.2 s after
  // it.
  w.runFor(4.1);
  EXPECT_FALSE(wreck.alive());
}

// Adds nothing to Props; it gives the tests below their own suite name with the same world and
// log.
class Actors : public Props {};

// `on` names the one animator flag expected to be true; the other two must be false.
struct LeanCase {
  bool left, right;
  const char* on;
};

class Lean : public Actors, public ::testing::WithParamInterface<LeanCase> {};

TEST_P(Lean, FlagsPickOneStateEveryFrame) {
  const LeanCase c = GetParam();
  GameObject& rider = w.createObject("Rider");
  auto* anim = rider.addComponent<Animator>();
  auto* lean = rider.addComponent<LeftRightAnimation>();
  lean->left = c.left;
  lean->right = c.right;
  w.runFrame();
  // Called between two frames, so the next frame has to set the state again from the two flags for
  // the check to pass.
  lean->Right();  // a control in between has no lasting effect
  w.runFrame();
  // Comparing through std::string compares the text; two char pointers would compare addresses.
  for (const char* p : {"leftturn", "rightturn", "ideal"}) EXPECT_EQ(anim->getBool(p), std::string(p) == c.on) << p;
}

// With both flags set, left wins.
INSTANTIATE_TEST_SUITE_P(Flags, Lean,
                         ::testing::Values(LeanCase{true, true, "leftturn"}, LeanCase{false, true, "rightturn"},
                                           LeanCase{false, false, "ideal"}));

TEST_F(Actors, HandGoalsFollowTheirTargetsWithTheirWeights) {
  GameObject& grip = w.createObject("Grip");
  grip.transform().setPosition({1, 2, 3});
  GameObject& rider = w.createObject("Rider");
  auto* anim = rider.addComponent<Animator>();
  auto* lean = rider.addComponent<LeftRightAnimation>();
  lean->rightIK = grip.ref();
  // The goal position must be written even at weight zero, so position and weight are checked
  // separately.
  lean->IK_rightWeight = 0;
  w.runFrame();
  const IkGoal& right = anim->ikGoal(AvatarGoal::RightHand);
  EXPECT_EQ(right.position, (Vec3{1, 2, 3}));
  EXPECT_EQ(right.positionWeight, 0);
  EXPECT_EQ(anim->ikGoal(AvatarGoal::LeftHand).positionWeight, 0);

  // A second lean is not registered; it finds its controller at its first pass.
  GameObject& other = w.createObject("Other");
  other.addComponent<Animator>();
  auto* second = other.addComponent<LeftRightAnimation>();
  // `ins` keeps the first lean when another is added.
  EXPECT_EQ(LeftRightAnimation::ins.get(), lean);
  EXPECT_FALSE(second->myAnimator);
  w.runFrame();
  EXPECT_TRUE(second->myAnimator);
}

// Entering is logged while the splash is off, and leaving is logged while it is on. The final
// count of 3 is therefore first entry 1, silent exit 0, second entry 1, exit with the splash on 1.
TEST_F(Actors, SwimNoticesWaterOnlyWhenTheSplashDisagrees) {
  GameObject& water = w.createObject("Water");
  water.setTag("SwimTrigger");
  water.transform().setPosition({0, 0, 20});
  water.transform().setLocalScale({10, 4, 10});
  water.addComponent<BoxCollider>()->isTrigger = true;
  GameObject& animal = w.createObject("Animal");
  animal.addComponent<CharacterController>();
  GameObject& splash = w.createObject("Splash", &animal);
  splash.setActive(false);
  animal.addComponent<Swim>()->SwimParticles = splash.ref();
  // These frames pass on dry land, so the move that follows is a real entry into the water.
  w.runFrames(2, kPropStep);

  animal.transform().setPosition({0, 0, 20});
  w.runFrames(2, kPropStep);
  EXPECT_EQ(log.count("Swimming"), 1);
  animal.transform().setPosition({0, 0, 0});
  w.runFrames(2, kPropStep);
  EXPECT_EQ(log.count("Swimming"), 1);  // leaving with the splash off says nothing
  animal.transform().setPosition({0, 0, 20});
  w.runFrames(2, kPropStep);
  // Switched on only after the second entry has been logged, so the exit is the only crossing that
  // sees it active.
  splash.setActive(true);
  animal.transform().setPosition({0, 0, 0});
  w.runFrames(2, kPropStep);
  EXPECT_EQ(log.count("Swimming"), 3);
}

struct VoiceCase {
  int id;
  const char* clip;  // "" = silent
};

class Scream : public Actors, public ::testing::WithParamInterface<VoiceCase> {};

TEST_P(Scream, PlaysTheVoiceOfItsId) {
  const VoiceCase c = GetParam();
  w.audio().addClip(AudioClip{.name = "male", .lengthSeconds = 0.5f});
  w.audio().addClip(AudioClip{.name = "female", .lengthSeconds = 0.5f});
  GameObject& person = w.createObject("Person");
  auto* scream = person.addComponent<ScaredRunningSound>();
  // The test adds no audio source, so the component must have provided one. This is an ASSERT
  // because the next lines dereference it.
  ASSERT_TRUE(scream->Asource);
  EXPECT_FALSE(scream->Asource->loop);
  EXPECT_FALSE(scream->Asource->playOnAwake);
  scream->id = c.id;
  scream->Male = AudioClipRef{"male"};
  scream->Female = AudioClipRef{"female"};
  scream->Soundtype();
  if (std::string(c.clip).empty()) {
    EXPECT_TRUE(w.audio().oneShots().empty());
  } else {
    // The size is asserted first because the next line indexes the list.
    ASSERT_EQ(w.audio().oneShots().size(), 1u);
    EXPECT_EQ(w.audio().oneShots()[0].clip, c.clip);
    EXPECT_EQ(scream->Asource->clip.name, c.clip);
  }
}

// Id 2 belongs to neither voice and must play nothing.
INSTANTIATE_TEST_SUITE_P(Ids, Scream,
                         ::testing::Values(VoiceCase{0, "male"}, VoiceCase{1, "female"}, VoiceCase{2, ""}));

struct LifetimeCase {
  float duration;
  double aliveAt;  // negative: not checked
  double goneAt;
};

class Lifetime : public Actors, public ::testing::WithParamInterface<LifetimeCase> {};

TEST_P(Lifetime, ObjectGoesAfterItsDuration) {
  const LifetimeCase c = GetParam();
  GameObject& spent = w.createObject("Spent");
  spent.addComponent<DestroyObjectC>()->duration = c.duration;
  ObjectRef ref = spent.ref();
  // A duration of zero leaves no moment at which the object is sure to be alive, so its negative
  // `aliveAt` skips this check.
  if (c.aliveAt >= 0) {
    w.runFor(c.aliveAt);
    EXPECT_TRUE(ref.alive());
  }
  // `goneAt` counts from the start of the world, so time already run is subtracted: 1.55 less
  // about 1.4 leaves 0.15 s.
  w.runFor(c.goneAt - w.time().time);
  // One more frame lets a removal that has come due take effect; with a duration of zero the wait
  // above covers no time at all.
  w.runFrame();
  EXPECT_FALSE(ref.alive());
}

INSTANTIATE_TEST_SUITE_P(Durations, Lifetime, ::testing::Values(LifetimeCase{0, -1, 0}, LifetimeCase{1.5f, 1.4, 1.55}));

}  // namespace
