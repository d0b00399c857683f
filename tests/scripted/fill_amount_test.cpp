// The gauge task: steps, the 0.1 s watch, the strict 0.95 tests and one completion.
#include <gtest/gtest.h>

#include "platform/components/ui.h"
#include "platform/world.h"
#include "scripted/simple_fill_amount_handler.h"

namespace {

// The tests drive the task by hand and count completions through a listener. Steps alone complete
// nothing: the task has to be armed and a watch has to look at the gauge.
class GaugeTask : public ::testing::Test {
 protected:
  void SetUp() override {
    gauge = w.createObject("Gauge").addComponent<engine::Image>();
    gauge->setFillAmount(0);
    taskObject = &w.createObject("Task");
    task = taskObject->addComponent<SimpleFillAmount_Handler>();
    task->parkingImage = engine::Ref<engine::Image>(gauge);
    task->parkingComplete.addListener([this] { ++completions; });
  }
  void steps(int n) {
    for (int i = 0; i < n; ++i) task->simpleParkingAdder();
  }

  // Declared ahead of the pointers below, which point to objects living in this world.
  engine::World w;
  engine::Image* gauge = nullptr;
  engine::GameObject* taskObject = nullptr;
  SimpleFillAmount_Handler* task = nullptr;
  int completions = 0;
};

}  // namespace

TEST_F(GaugeTask, NinetySixStepsCompleteTheTaskOnce) {
  steps(95);
  EXPECT_LT(gauge->fillAmount(), 0.95f);  // the float sum of 95 steps stays just under
  // Despite its name, passing true is what arms the task.
  task->disableFillAmountVar(true);
  task->callingFillAmount();
  task->callingFillAmount();  // a second watch changes nothing
  w.runFor(1.0);
  EXPECT_EQ(completions, 0);
  // Both calls left a watch waiting. When the gauge passes the mark, the first to look completes
  // the task and clears the flag, so the count below stays at 1.
  EXPECT_EQ(task->runningSequences(), 2u);
  steps(1);
  EXPECT_GT(gauge->fillAmount(), 0.95f);
  // Longer than the 0.1 s between looks, so a look is sure to fall inside it.
  w.runFor(0.15);
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(task->disableFillAmount);
  EXPECT_FALSE(gauge->gameObject().activeSelf());
  EXPECT_FALSE(taskObject->activeSelf());
  EXPECT_EQ(task->runningSequences(), 0u);
  w.runFor(1.0);
  EXPECT_EQ(completions, 1);
}

TEST_F(GaugeTask, AFullGaugeCompletesOnlyWhileArmed) {
  gauge->setFillAmount(1);
  task->callingFillAmount();
  w.runFor(0.5);
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(task->runningSequences(), 0u);
  task->disableFillAmountVar(true);
  task->callingFillAmount();  // completes at the first pass
  EXPECT_EQ(completions, 1);
}

// Completion needs more than 0.95 and waiting needs less, so at the mark itself the watch ends
// without completing.
TEST_F(GaugeTask, ExactlyNinetyFivePercentNeitherCompletesNorKeepsWatching) {
  gauge->setFillAmount(0.95f);
  task->disableFillAmountVar(true);
  task->callingFillAmount();
  EXPECT_EQ(task->runningSequences(), 0u);
  EXPECT_EQ(completions, 0);
}

TEST_F(GaugeTask, DisarmingEndsTheWatchAndRearmingNeedsANewOne) {
  task->disableFillAmountVar(true);
  task->callingFillAmount();
  w.runFor(0.3);
  task->disableFillAmountVar(false);
  w.runFor(0.15);
  EXPECT_EQ(task->runningSequences(), 0u);
  steps(100);
  task->disableFillAmountVar(true);
  // The gauge is now full enough and the task armed, but the old watch ended while it was
  // disarmed, so nothing looks until callingFillAmount runs again.
  w.runFor(0.5);
  EXPECT_EQ(completions, 0);
  task->callingFillAmount();
  EXPECT_EQ(completions, 1);
}

TEST_F(GaugeTask, APausedLevelHoldsTheCompletionUntilResume) {
  task->disableFillAmountVar(true);
  task->callingFillAmount();
  w.runFrames(1);
  // At this scale 600 frames add almost nothing to game time, so the watch's 0.1 s wait cannot run
  // out although the gauge is filled meanwhile.
  w.setTimeScale(0.0000001f);
  steps(96);
  w.runFrames(600);
  EXPECT_EQ(completions, 0);
  w.setTimeScale(1);
  w.runFor(0.15);
  EXPECT_EQ(completions, 1);
}
