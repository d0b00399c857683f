// The hook contract: creation, enable/disable, start, update, destroy.
#include <gtest/gtest.h>

#include "contract_test_support.h"

using namespace engine;
using test::journal;
using test::Recorder;
using Log = std::vector<std::string>;

namespace {

// On an active object, awake and enable run inside addComponent, before the label is set, and so
// are noted under the default "r". Clearing the journal removes them, along with whatever other
// recorders had noted, so call this before the actions a test wants to see.
Recorder* addRecorder(GameObject& o, const std::string& label) {
  auto* r = o.addComponent<Recorder>();
  r->label = label;
  journal().clear();
  return r;
}

class Lifecycle : public ::testing::Test {
 protected:
  // The journal is one static list for the whole process, so entries left by an earlier test must
  // go first.
  void SetUp() override { journal().clear(); }
  World w;
};

}  // namespace

TEST_F(Lifecycle, CreationHookOfInactiveObjectWaitsForFirstActivation) {
  GameObject& parent = w.createObject("parent");
  parent.setActive(false);
  GameObject& child = w.createObject("child", &parent);
  // Set directly and not through addRecorder: the object is inactive, so no hook has run yet and
  // awake will already use this label.
  child.addComponent<Recorder>()->label = "c";
  w.runFrames(3);
  EXPECT_TRUE(journal().empty()) << "no hook may run while the hierarchy is inactive";

  parent.setActive(true);
  // Awake and enable run inside setActive itself, with no frame in between; start waits for the
  // next frame.
  EXPECT_EQ(journal(), (Log{"c:awake", "c:enable"}));
  w.runFrame();
  EXPECT_EQ(journal(), (Log{"c:awake", "c:enable", "c:start", "c:update"}));

  journal().clear();
  parent.setActive(false);
  parent.setActive(true);
  EXPECT_EQ(journal(), (Log{"c:disable", "c:enable"})) << "awake and start run once only";
}

TEST_F(Lifecycle, ChildWithOwnFlagOffStaysAsleepWhenParentWakes) {
  GameObject& parent = w.createObject("parent");
  parent.setActive(false);
  GameObject& child = w.createObject("child", &parent);
  child.setActive(false);
  child.addComponent<Recorder>()->label = "c";
  // Waking the parent does not override the child's own flag; both must be on before the child
  // counts as active.
  parent.setActive(true);
  EXPECT_TRUE(journal().empty());
  EXPECT_FALSE(child.activeInHierarchy());
  child.setActive(true);
  EXPECT_EQ(journal(), (Log{"c:awake", "c:enable"}));
}

TEST_F(Lifecycle, StartRunsOnceBeforeTheFirstUpdate) {
  GameObject& o = w.createObject("o");
  Recorder* r = addRecorder(o, "r");
  w.runFrames(2);
  // Start and the first update share a frame, so two frames give one start and two updates.
  EXPECT_EQ(journal(), (Log{"r:start", "r:update", "r:update"}));

  // Disabled before its first frame: no start until it is enabled again.
  GameObject& late = w.createObject("late");
  Recorder* l = addRecorder(late, "l");
  l->setEnabled(false);
  w.runFrame();
  // The disable entry comes from setEnabled at once, and the frame adds only the update of r.
  EXPECT_EQ(journal(), (Log{"l:disable", "r:update"}));
  journal().clear();
  l->setEnabled(true);
  w.runFrame();
  // l:start comes before r:update although r is the older component, so pending starts run ahead
  // of the updates and not just ahead of their own.
  EXPECT_EQ(journal(), (Log{"l:enable", "l:start", "r:update", "l:update"}));
  (void)r;
}

TEST_F(Lifecycle, ComponentEnabledDuringUpdateStartsNextFrame) {
  struct Enabler : Component {
    Recorder* target = nullptr;
    void update() override {
      if (target && !target->enabled()) target->setEnabled(true);
    }
  };
  // Created before b, so that its update comes ahead of the place r would have in the same pass.
  GameObject& a = w.createObject("a");
  auto* e = a.addComponent<Enabler>();
  GameObject& b = w.createObject("b");
  Recorder* r = addRecorder(b, "r");
  r->setEnabled(false);
  e->target = r;
  // Removes the disable entry that setEnabled(false) has just noted.
  journal().clear();
  w.runFrame();
  EXPECT_EQ(journal(), (Log{"r:enable"})) << "no update in the frame it came alive";
  w.runFrame();
  EXPECT_EQ(journal(), (Log{"r:enable", "r:start", "r:update"}));
}

TEST_F(Lifecycle, DestructionRunsDisableThenDestroyAndEmptiesHandles) {
  GameObject& o = w.createObject("o");
  GameObject& child = w.createObject("child", &o);
  Recorder* r = addRecorder(o, "r");
  Recorder* c = addRecorder(child, "c");
  journal().clear();
  ObjectRef objRef = o.ref();
  Ref<Recorder> compRef(c);
  Ref<Recorder> other(r);

  w.destroy(o);
  // Destroy only marks the object here. The coming frame still runs start and update on it, as the
  // journal below shows.
  EXPECT_TRUE(objRef.alive()) << "destroy waits for the end of the frame";
  w.runFrame();
  EXPECT_FALSE(objRef.alive());
  EXPECT_FALSE(compRef.alive());
  EXPECT_TRUE(compRef == Ref<Recorder>()) << "a dead handle equals an empty one";
  EXPECT_TRUE(other == nullptr);
  // Update of this frame ran, then the whole subtree disabled before destroy hooks.
  EXPECT_EQ(journal(),
            (Log{"r:start", "c:start", "r:update", "c:update", "r:disable", "c:disable", "r:destroy", "c:destroy"}));
  // The child went with its parent, though only the parent was passed to destroy.
  EXPECT_EQ(w.objectCount(), 0u);
}

TEST_F(Lifecycle, DelayedDestroyCountsGameTime) {
  GameObject& o = w.createObject("o");
  ObjectRef ref = o.ref();
  // At half speed the runs of 0.9 and 0.2 still add up to pass the delay of 1. This holds only if
  // runFor and the delay count on the same clock.
  w.setTimeScale(0.5f);
  w.destroy(o, 1.0f);
  w.runFor(0.9);
  EXPECT_TRUE(ref.alive());
  w.runFor(0.2);
  EXPECT_FALSE(ref.alive());
}

TEST_F(Lifecycle, DestroyImmediateEmptiesHandlesAtOnce) {
  GameObject& o = w.createObject("o");
  addRecorder(o, "r");
  ObjectRef ref = o.ref();
  w.destroyImmediate(o);
  EXPECT_FALSE(ref.alive());
  // No start entry: the object goes before its first frame, yet disable and destroy still run.
  EXPECT_EQ(journal(), (Log{"r:disable", "r:destroy"}));
  EXPECT_EQ(w.find("o"), nullptr);
}

TEST_F(Lifecycle, SlotsAreReusedWithoutReviving) {
  // Taken as a baseline, since the count is not a member of this world and need not begin at zero.
  uint32_t before = detail::liveSlotCount();
  ObjectRef first = w.createObject("a").ref();
  w.destroyImmediate(*first);
  GameObject& b = w.createObject("b");  // likely takes the freed slot
  // Must hold even when b sits in the very slot the handle points to.
  EXPECT_FALSE(first.alive());
  EXPECT_NE(first.get(), &b);
  // One more than before: the slot of a was given back and b holds one. A slot that leaked would
  // make it two more.
  EXPECT_EQ(detail::liveSlotCount(), before + 1);
}

TEST_F(Lifecycle, FindsByTagNameTypeAndPathOnlyActive) {
  GameObject& root = w.createObject("Canvas");
  GameObject& panel = w.createObject("Panel", &root);
  panel.setTag("Player");
  panel.addComponent<Recorder>();
  GameObject& hidden = w.createObject("Hidden");
  hidden.setTag("Player");
  hidden.setActive(false);
  hidden.addComponent<Recorder>();

  EXPECT_EQ(w.findWithTag("Player"), &panel);
  EXPECT_EQ(w.findGameObjectsWithTag("Player").size(), 1u);
  EXPECT_EQ(w.find("Panel"), &panel);
  EXPECT_EQ(w.find("Canvas/Panel"), &panel);
  EXPECT_EQ(w.find("Hidden"), nullptr);
  // Unlike find, findByPath also returns inactive objects.
  EXPECT_EQ(w.findByPath("Hidden"), &hidden);
  EXPECT_EQ(w.findObjectsOfType<Recorder>().size(), 1u);
  // The argument true adds components on inactive objects to the result.
  EXPECT_EQ(w.findObjectsOfType<Recorder>(true).size(), 2u);
  EXPECT_EQ(panel.path(), "Canvas/Panel");
}
