// Damage, death and the game's death hook: the hook runs first, then the
// package's own handling; the body stays for its time, then goes.
#include <gtest/gtest.h>

#include "npc_test_support.h"
#include "platform/base/log.h"

using namespace engine;

namespace {

// Checks how an NpcController takes damage and dies, watched through the death hook. The hook
// copies the agent's state into a DeathSeen at the moment it is called, and the test compares that
// with the state after takeDamage returns. The hook runs inside takeDamage, so results can be read
// straight after the call without running a frame. A last test covers field values that are
// corrected when the agent wakes.
struct DeathSeen {
  std::string name;
  bool wasDead;
  bool animatorDead;
  bool colliderEnabled;
  bool agentEnabled;
};

TEST(AgentDeath, HookRunsBeforeThePackagesOwnDeathHandling) {
  test::Field f;
  // Declared before the hooks that capture it by reference, so it outlives them.
  std::vector<DeathSeen> seen;
  test::ScopedNpcHooks hooks{
      nullptr, [&](NpcController& npc) {
        GameObject& o = npc.gameObject();
        seen.push_back({o.name(), npc.hasDied(), o.getComponent<Animator>()->getBool("Dead"),
                        o.getComponent<Collider>()->enabled(), o.getComponent<NavMeshAgent>()->enabled()});
      }};
  GameObject& attacker = f.player({2, 0, 0});
  NpcController& man = f.agent("Man", "Respawn", {0, 0, 0});
  man.bodyStaySeconds = 3;
  f.w.runFrame();

  man.takeDamage(100, &attacker);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].name, "Man");
  EXPECT_TRUE(seen[0].wasDead) << "the dead flag is up when the hook runs";
  EXPECT_FALSE(seen[0].animatorDead) << "the hook runs before the package's death handling";
  EXPECT_TRUE(seen[0].colliderEnabled);
  EXPECT_TRUE(seen[0].agentEnabled);

  GameObject& body = man.gameObject();
  EXPECT_TRUE(man.hasDied());
  EXPECT_TRUE(body.getComponent<Animator>()->getBool("Dead"));
  EXPECT_FALSE(body.getComponent<Collider>()->enabled());
  EXPECT_FALSE(body.getComponent<NavMeshAgent>()->enabled());
  EXPECT_EQ(man.currentTarget(), nullptr);

  man.takeDamage(50, &attacker);
  EXPECT_EQ(seen.size(), 1u) << "a dead agent dies once";

  // The reference turns false once the object is gone, whereas `body` would then dangle and must
  // not be used.
  ObjectRef bodyRef = body.ref();
  // 2.9 s and then 0.2 s more make 3.1 s, which brackets the 3 s set in bodyStaySeconds.
  f.w.runFor(2.9);
  EXPECT_TRUE(bodyRef) << "the body stays";
  f.w.runFor(0.2);
  EXPECT_FALSE(bodyRef) << "then it is removed";
}

TEST(AgentDeath, DamageBelowHealthWoundsAndTurnsAnEnemyOnItsAttacker) {
  test::Field f;
  int deaths = 0;
  test::ScopedNpcHooks hooks{nullptr, [&](NpcController&) { ++deaths; }};
  GameObject& hunter = f.w.createObject("Hunter");  // not tagged "Player"
  hunter.transform().setPosition({30, 0, 0});
  // maxHealth is set before the agent wakes, because health is filled from it at waking.
  NpcController& wolf = f.agent("Wolf", "Wolf", {0, 0, 0}, [](NpcController& n) { n.maxHealth = 120; });
  f.w.runFrame();
  EXPECT_EQ(wolf.health, 120) << "starts at full health";

  struct Step {
    float damage;
    float healthAfter;
    bool dead;
  };
  // 120 - 30 = 90, 90 - 49.5 = 40.5, and 40.5 - 40.5 = 0: reaching exactly zero is already death.
  for (Step s : {Step{30, 90, false}, Step{49.5f, 40.5f, false}, Step{40.5f, 0, true}}) {
    wolf.takeDamage(s.damage, &hunter);
    EXPECT_FLOAT_EQ(wolf.health, s.healthAfter);
    EXPECT_EQ(wolf.hasDied(), s.dead);
    // The target is checked only while the wolf lives, since death clears it.
    if (!s.dead) {
      EXPECT_EQ(wolf.currentTarget(), &hunter) << "it turns on whoever hurt it";
    }
  }
  EXPECT_EQ(deaths, 1);
}

TEST(AgentDeath, AHookThatRemovesTheBodyAtOnceIsSafe) {
  test::Field f;
  // The object is destroyed while its own takeDamage is still on the stack, so takeDamage must not
  // touch the agent after the hook without first finding out whether it still exists.
  test::ScopedNpcHooks hooks{nullptr, [&](NpcController& npc) { f.w.destroyImmediate(npc.gameObject()); }};
  NpcController& wolf = f.agent("Wolf", "Wolf", {0, 0, 0});
  f.w.runFrame();
  wolf.takeDamage(1000, nullptr);
  // `wolf` is a dangling reference from here on, so the outcome is looked up by name.
  f.w.runFor(1);
  EXPECT_EQ(f.w.find("Wolf"), nullptr);
}

}  // namespace

namespace {

TEST(AgentSettings, OutOfRangeSceneValuesAreReportedAndReplaced) {
  LogCapture cap;
  test::Field f;
  GameObject& o = f.w.createObject("Wolf");
  o.setActive(false);  // the fields are set before the agent wakes, as a scene file does
  auto* npc = o.addComponent<NpcController>();
  npc->attackCooldown = -2;
  npc->maxHealth = 0;
  npc->faction = "wolfish";
  o.setActive(true);
  EXPECT_EQ(npc->attackCooldown, 0);
  EXPECT_EQ(npc->maxHealth, 1);
  // Health is taken from the corrected maximum of 1 and not from the 0 that was set, so the agent
  // does not wake with no health.
  EXPECT_EQ(npc->health, 1);
  EXPECT_EQ(npc->faction, "auto");
  EXPECT_TRUE(cap.contains("NpcController on Wolf: attackCooldown -2 is out of range (at least 0); using 0"));
  EXPECT_TRUE(cap.contains("NpcController on Wolf: maxHealth 0 is out of range (at least 1); using 1"));
  EXPECT_TRUE(cap.contains("NpcController on Wolf: faction \"wolfish\" is not auto, person or enemy; using auto"));
}

}  // namespace
