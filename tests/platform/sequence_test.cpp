// Timed sequences: scaled waits, next frame, several at once, ending rules.
#include <gtest/gtest.h>

#include "contract_test_support.h"

using namespace engine;

namespace {

struct Steps : Component {
  // Both sequences report only through this list, so its contents show which waits have ended and
  // in what order.
  std::vector<std::string> seen;
  Sequence waitThen(float seconds, std::string label) {
    co_await wait(seconds);
    seen.push_back(label);
  }
  // The label is logged before the wait, so frames(3) needs a third resume just to leave the loop
  // and finish.
  Sequence frames(int n) {
    for (int i = 0; i < n; ++i) {
      seen.push_back("f" + std::to_string(i));
      co_await nextFrame();
    }
  }
};

}  // namespace

TEST(Sequences, WaitCountsScaledTime) {
  World w;
  auto* s = w.createObject("o").addComponent<Steps>();
  s->startSequence(s->waitThen(2.0f, "done"));
  // At 1/60 s a frame, 119 frames make about 1.98 s, just short of the wait.
  w.runFrames(119);
  EXPECT_TRUE(s->seen.empty());
  w.runFrame();  // frame 120: 2.0 s
  EXPECT_EQ(s->seen, (std::vector<std::string>{"done"}));

  s->seen.clear();
  w.setTimeScale(0.0003f);
  s->startSequence(s->waitThen(1.0f, "slow"));
  w.runFor(0.9 * 1);  // 0.9 game seconds take many frames at this scale? no: runFor counts game time
  EXPECT_TRUE(s->seen.empty());
  // 0.9 + 0.2 gives 1.1 game seconds, past the 1.0 s wait.
  w.runFor(0.2);
  EXPECT_EQ(s->seen, (std::vector<std::string>{"slow"}));
}

TEST(Sequences, RunsToFirstWaitAtOnceAndResumesNextFrame) {
  World w;
  auto* s = w.createObject("o").addComponent<Steps>();
  s->startSequence(s->frames(3));
  // startSequence runs the body up to its first co_await before it returns, so "f0" is there
  // without a frame.
  EXPECT_EQ(s->seen, (std::vector<std::string>{"f0"}));
  w.runFrame();
  w.runFrame();
  EXPECT_EQ(s->seen, (std::vector<std::string>{"f0", "f1", "f2"}));
  w.runFrame();
  EXPECT_EQ(s->runningSequences(), 0u);
}

TEST(Sequences, SeveralRunAtOnceInDueOrder) {
  World w;
  auto* s = w.createObject("o").addComponent<Steps>();
  // Started out of due order: "a" falls due at 0.5 s, while "b" and "c" share 1.0 s and resume in
  // the order they were started.
  s->startSequence(s->waitThen(1.0f, "b"));
  s->startSequence(s->waitThen(0.5f, "a"));
  s->startSequence(s->waitThen(1.0f, "c"));
  EXPECT_EQ(s->runningSequences(), 3u);
  w.runFor(1.01);
  EXPECT_EQ(s->seen, (std::vector<std::string>{"a", "b", "c"}));
}

TEST(Sequences, EndWithDeactivationAndDestruction) {
  World w;
  GameObject& o = w.createObject("o");
  auto* s = o.addComponent<Steps>();
  s->startSequence(s->waitThen(1.0f, "never"));
  o.setActive(false);
  // No frame has run since setActive(false), so the sequence must end inside that call.
  EXPECT_EQ(w.sequencer().running(), 0u);
  o.setActive(true);
  w.runFor(2);
  EXPECT_TRUE(s->seen.empty()) << "reactivation does not bring a sequence back";

  s->startSequence(s->waitThen(1.0f, "never"));
  w.destroy(o);
  w.runFrame();
  EXPECT_EQ(w.sequencer().running(), 0u);
}

TEST(Sequences, DisablingTheComponentKeepsItsSequences) {
  World w;
  auto* s = w.createObject("o").addComponent<Steps>();
  s->startSequence(s->waitThen(0.1f, "ran"));
  // Unlike deactivating the whole object, this leaves the timer running and the sequence resumes
  // as usual.
  s->setEnabled(false);
  w.runFor(0.2);
  EXPECT_EQ(s->seen, (std::vector<std::string>{"ran"}));
}

TEST(Sequences, SequenceThatDeactivatesItsOwnObjectEndsSafely) {
  struct SelfOff : Component {
    int after = 0;
    Sequence run() {
      co_await wait(0.1f);
      gameObject().setActive(false);
      ++after;  // still runs up to the next wait
      co_await wait(0.1f);
      ++after;
    }
  };
  World w;
  auto* c = w.createObject("o").addComponent<SelfOff>();
  c->startSequence(c->run());
  // One second is well past both 0.1 s waits, so a count of 1 shows the second wait never resumed.
  w.runFor(1);
  EXPECT_EQ(c->after, 1);
  EXPECT_EQ(w.sequencer().running(), 0u);
}

TEST(Sequences, StartByRegisteredName) {
  test::journal().clear();
  World w;
  auto* r = w.createObject("o").addComponent<test::Recorder>();
  EXPECT_TRUE(r->startSequence("Tick"));
  EXPECT_FALSE(r->startSequence("NoSuchSequence"));
  // Drops whatever was logged so far, so the loop below counts only ticks from the 2.01 s run.
  test::journal().clear();
  w.runFor(2.01);
  int ticks = 0;
  for (auto& e : test::journal()) ticks += e == "r:tick";
  EXPECT_EQ(ticks, 2);
}

TEST(Sequences, NotStartedOnInactiveObject) {
  World w;
  GameObject& o = w.createObject("o");
  auto* s = o.addComponent<Steps>();
  o.setActive(false);
  s->startSequence(s->frames(2));
  // frames() logs "f0" before its first wait, so an empty list proves the body was never entered.
  EXPECT_TRUE(s->seen.empty());
  EXPECT_EQ(w.sequencer().running(), 0u);
}
