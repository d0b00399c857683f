// Enemy animals hunt the "Player": they chase it, bite on their cooldown
// within reach, and stop once their target is cleared.
#include <gtest/gtest.h>

#include "npc_test_support.h"
#include "platform/base/log.h"
#include "support/status_checks.h"

using namespace engine;

namespace {

// Sets agents on a tagged player and records each landed attack with its game time, attacker and
// victim. Hunt adds to the flat field a hook that appends a Bite whenever an attack lands, so the
// tests judge pace, reach and choice of target from the `bites` list and the positions. Time
// passes only through runFor, which makes the gaps between bites exact to a frame.
struct Bite {
  double at;
  std::string attacker;
  std::string victim;
};

// `bites` stands before `hooks` so that it outlives the hook writing to it. The hook captures
// `this`, so a Hunt must stay where it was made, and as the hook is shared by all agents, only one
// Hunt should be alive at a time.
struct Hunt : test::Field {
  std::vector<Bite> bites;
  test::ScopedNpcHooks hooks{[this](NpcController& a, GameObject& v) {
                               bites.push_back({w.time().time, a.gameObject().name(), v.name()});
                             },
                             nullptr};
};

TEST(EnemyAgent, ChasesThePlayerAndBitesOnItsCooldown) {
  for (const char* tag : {"Wolf", "Enemy"}) {
    Hunt h;
    GameObject& player = h.player({12, 0, 0});
    NpcController& wolf = h.agent("Wolf1", tag, {0, 0, 0});
    wolf.attackReach = 1.5f;
    wolf.attackCooldown = 1.0f;
    wolf.chaseSpeed = 6;
    // The wolf has 12 - 1.5 = 10.5 m to run, about 1.75 s at 6 m/s, which leaves around six
    // seconds for at least four bites one second apart.
    h.w.runFor(8);

    EXPECT_EQ(wolf.currentTarget(), &player) << tag;
    EXPECT_LE(distance(wolf.transform().position(), player.transform().position()), 1.5f + 0.05f) << tag;
    ASSERT_GE(h.bites.size(), 4u) << tag << ": it got there in time to bite repeatedly";
    EXPECT_GT(h.bites.front().at, 1.0) << "the first bite needs the run up";
    for (size_t i = 1; i < h.bites.size(); ++i) {
      double gap = h.bites[i].at - h.bites[i - 1].at;
      EXPECT_GE(gap, 1.0 - 1e-6) << "bite " << i;
      // A bite can land only on a frame, so it may come up to one frame of 1/60 s after the
      // cooldown ends. The 1e-6 absorbs rounding.
      EXPECT_LE(gap, 1.0 + 1.0 / 60 + 1e-6) << "bite " << i;
      EXPECT_EQ(h.bites[i].victim, "Player");
      EXPECT_EQ(h.bites[i].attacker, "Wolf1");
    }
  }
}

TEST(EnemyAgent, FollowsAMovingTarget) {
  Hunt h;
  GameObject& player = h.player({0, 0, 10});
  NpcController& wolf = h.agent("Wolf", "Wolf", {0, 0, 0});
  wolf.chaseSpeed = 6;
  h.w.runFor(1);
  player.transform().setPosition({15, 0, 15});
  h.w.runFor(6);
  // After one second the wolf is at most 6 m along, some 17.5 m from the new spot. That is about
  // three seconds of running, so six are enough if it plans its path anew.
  EXPECT_LT(distance(wolf.transform().position(), player.transform().position()), wolf.attackReach + 0.05f);
  EXPECT_FALSE(h.bites.empty());
}

TEST(EnemyAgent, StopsChasingAndBitingOnceItsTargetIsCleared) {
  Hunt h;
  GameObject& player = h.player({3, 0, 0});
  NpcController& wolf = h.agent("Wolf", "Wolf", {0, 0, 0});
  // Without this the wolf could wander off once it has no target, and the check that it stays put
  // would fail.
  wolf.wanderRadius = 0;
  h.w.runFor(3);
  ASSERT_FALSE(h.bites.empty());

  // What the game does when its animal dies or wins: untag, then clear.
  player.setTag("Untagged");
  // The tag has to go first: agents look for their prey by tag, so one still tagged "Player" could
  // be picked up again after the clearing.
  NpcController::clearAllTargets(h.w);
  EXPECT_EQ(wolf.currentTarget(), nullptr);
  size_t before = h.bites.size();
  player.transform().setPosition({20, 0, 0});
  Vec3 stay = wolf.transform().position();
  h.w.runFor(4);
  EXPECT_EQ(h.bites.size(), before);
  EXPECT_LT(distance(wolf.transform().position(), stay), 0.5f) << "no chase without a target";

  player.setTag("Player");  // revived: the hunt resumes
  h.w.runFor(6);
  EXPECT_EQ(wolf.currentTarget(), &player);
  EXPECT_GT(h.bites.size(), before);
}

TEST(EnemyAgent, ProjectileAttackLandsWhenTheShotArrives) {
  Hunt h;
  ASSERT_TRUE(succeeded(h.w.loadSceneFileNow(PREDATOR_TEST_FIXTURES "/npc/spitter.json")));
  GameObject* player = h.w.findWithTag("Player");
  auto* spitter = h.w.find("Spitter")->getComponent<NpcController>();
  ASSERT_TRUE(player && spitter);
  ASSERT_TRUE(spitter->useProjectile);
  // 10 m at 15 m/s takes about 0.67 s, so at 0.3 s the shot cannot have arrived, and 1.8 s in all
  // is ample.
  h.w.runFor(0.3);
  EXPECT_TRUE(h.bites.empty()) << "the shot is still flying";
  h.w.runFor(1.5);
  ASSERT_FALSE(h.bites.empty());
  EXPECT_EQ(h.bites[0].victim, "Player");
  EXPECT_EQ(h.bites[0].attacker, "Spitter");
  EXPECT_GT(h.bites[0].at, 0.3) << "10 m at 15 m/s";
}

TEST(EnemyAgent, MissingPiecesAreReportedOnceAndSkipped) {
  LogCapture cap;
  Hunt h;
  h.player({1, 0, 0});
  GameObject& bare = h.w.createObject("Pack");
  // Parented so that the report must give the whole path, "Pack/Wolf", and not just the name.
  GameObject& wolfObj = h.w.createObject("Wolf", &bare);
  wolfObj.setTag("Wolf");
  auto* wolf = wolfObj.addComponent<NpcController>();
  wolf->useProjectile = true;  // and no template
  GameObject& far = h.w.createObject("Stray");
  far.setTag("Wolf");
  // Far from the player, so it has to walk before it can bite. The other wolf starts 1 m away and
  // gets as far as attacking.
  far.transform().setPosition({40, 0, 0});
  far.addComponent<NpcController>();  // no agent: it cannot walk to its prey
  h.w.runFor(5);
  EXPECT_EQ(cap.count("NpcController on Pack/Wolf: useProjectile without a projectileTemplate; skipped"), 1);
  EXPECT_EQ(cap.count("NpcController on Stray: no NavMeshAgent to walk with; skipped"), 1);
  EXPECT_TRUE(h.bites.empty());
}

}  // namespace
