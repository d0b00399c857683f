// Timed sequences at the edges of timer keeping: waits far beyond a few
// seconds, frames that leap hours ahead, many deadlines a fraction of a
// millisecond apart, sequences stopped while others due with them resume,
// waits that end inside the very pass that resumes them, a clock that steps
// back.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/world.h"

using namespace engine;

namespace {

// One sequence of a case: it waits each of `waits` in turn and logs
// "label@frame" after each ("label.i@frame" when it waits more than once).
struct Seq {
  std::string label;
  std::vector<float> waits;
  int startBefore = 1;  // started before this frame (frames count from 1)
  int stopBefore = 0;   // stopped from outside before this frame; 0 never
  std::string stops{};  // a sequence it stops each time it resumes
};

struct Case {
  std::string name;
  std::vector<Seq> seqs;
  std::vector<float> frames;  // seconds of each frame, at time scale 1
  std::vector<std::string> expected;
};

struct Logger : Component {
  std::vector<std::string> log;
  std::map<std::string, SequenceId> ids;
  int frame = 0;
  Sequence run(Seq s) {
    for (size_t i = 0; i < s.waits.size(); ++i) {
      co_await wait(s.waits[i]);
      log.push_back(s.label + (s.waits.size() > 1 ? "." + std::to_string(i) : "") + "@" + std::to_string(frame));
      if (!s.stops.empty()) stopSequence(ids[s.stops]);
    }
  }
};

std::vector<std::string> run(const Case& c) {
  World w;
  auto* logger = w.createObject("o").addComponent<Logger>();
  const int frames = int(c.frames.size());
  for (int f = 1; f <= frames + 1; ++f) {
    for (const Seq& s : c.seqs)
      if (s.stopBefore == f) logger->stopSequence(logger->ids[s.label]);
    for (const Seq& s : c.seqs)
      if (s.startBefore == f) logger->ids[s.label] = logger->startSequence(logger->run(s));
    if (f > frames) break;
    logger->frame = f;
    w.runFrame(c.frames[size_t(f - 1)]);
  }
  return logger->log;
}

// Groups of sequences whose deadlines lie 0.01 ms apart, resumed in one
// frame: every earlier deadline first, each group in start order.
// Interleaved starts leave no order to keep among the timers; blocks started
// latest deadline first leave one ordered run per group.
Case closeDeadlines(int groups, int perGroup, bool interleaved) {
  Case c{std::string("deadlines a fraction of a millisecond apart, ") + (interleaved ? "interleaved" : "in blocks"),
         {},
         {0.35f},
         {}};
  auto label = [](int g, int i) { return std::string(1, char('a' + g)) + std::to_string(i); };
  auto add = [&](int g, int i) { c.seqs.push_back({label(g, i), {0.3f + 0.00001f * float(g)}}); };
  if (interleaved) {
    for (int i = 0; i < perGroup; ++i)
      for (int g = 0; g < groups; ++g) add(g, i);
  } else {
    for (int g = groups - 1; g >= 0; --g)
      for (int i = 0; i < perGroup; ++i) add(g, i);
  }
  for (int g = 0; g < groups; ++g)
    for (int i = 0; i < perGroup; ++i) c.expected.push_back(label(g, i) + "@1");
  return c;
}

// A lone sequence whose wait ends just before or after four seconds ahead,
// then a frame leaping past it.
Case loneWaitNearFourSeconds(float startAt, float seconds) {
  return {"a lone wait of " + std::to_string(seconds) + " s from " + std::to_string(startAt) + " s",
          {{"lone", {seconds}, 2}},
          {startAt, 10, 1},
          {"lone@2"}};
}

std::vector<Case> cases() {
  return {
      {"waits beyond a few seconds, met by frames that leap hours ahead",
       {{"short", {0.5f}},
        {"span", {5}},
        {"hour", {3600}},
        {"hours", {7200.5f}},
        {"year", {31536000}},
        {"rearm", {1000, 1000, 3000}}},
       {1, 10000, 3.2e7f},
       {"short@1", "span@2", "rearm.0@2", "hour@2", "hours@2", "rearm.1@3", "year@3"}},

      {"one frame covering a hundred seconds keeps deadline order",
       {{"d30", {30}}, {"d10a", {10}}, {"d20", {20.5f}}, {"d10b", {10}}, {"ticker", {3, 3, 3}}},
       {100, 2, 1},
       {"ticker.0@1", "d10a@1", "d10b@1", "d20@1", "d30@1", "ticker.1@3"}},

      closeDeadlines(2, 64, true),
      closeDeadlines(5, 12, false),
      closeDeadlines(3, 10, false),

      {"sequences stopped while others due with them resume",
       {{"a0", {0.5f}},
        {"a1", {0.5f}},
        {"a2", {0.5f}},
        {"a3", {0.5f}, 1, 2},
        {"a4", {0.5f}},
        {"a5", {0.5f}, 1, 0, "a6"},
        {"a6", {0.5f}},
        {"a7", {0.5f}, 1, 0, "b"},
        {"a8", {0.5f}, 1, 0, "a2"},
        {"a9", {0.5f}},
        {"b", {0.6f}}},
       {0.25f, 0.5f},
       {"a0@2", "a1@2", "a2@2", "a4@2", "a5@2", "a7@2", "a8@2", "a9@2"}},

      {"a stopped sequence's timer does not wake the one that takes its place",
       {{"x", {1}, 1, 2}, {"z", {100}, 1, 2}, {"y", {2}, 2}, {"w", {200}, 2}},
       {0.75f, 0.75f, 0.75f, 0.75f, 50, 50, 100, 50},
       {"y@4", "w@7"}},

      {"waits of zero or less take the next frame, ahead of timers",
       {{"t", {0.01f}}, {"z", {0}}, {"n", {-1}}, {"m", {0.5f, 0}}},
       {0.25f, 0.25f, 0.25f},
       {"z@1", "n@1", "t@1", "m.0@2", "m.1@3"}},

      {"a wait ending within the pass that resumes it runs in that pass, in deadline order",
       {{"a", {0.5f, 1e-9f}}, {"c", {0.5f}}, {"d", {0.50000006f}}},
       {0.25f, 0.25f},
       {"a.0@2", "c@2", "a.1@2", "d@2"}},

      {"a clock stepping back holds timers until it passes them again",
       {{"back", {0.5f}}, {"late", {1.2f}}, {"early", {0.3f}, 3}, {"early2", {0.6f}, 3}},
       {1, -0.75f, 0.5f, 0.5f},
       {"back@1", "early@3", "early2@4", "late@4"}},
  };
}

}  // namespace

TEST(SequenceTiming, ResumeInDeadlineOrderAtTheEdges) {
  for (const Case& c : cases()) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(run(c), c.expected);
  }
}

TEST(SequenceTiming, LoneWaitNearFourSecondsIsMetByALeapingFrame) {
  for (float startAt : {0.1f, 0.37f, 1.0f})
    for (float seconds = 3.97f; seconds < 4.03f; seconds += 0.0025f) {
      Case c = loneWaitNearFourSeconds(startAt, seconds);
      SCOPED_TRACE(c.name);
      EXPECT_EQ(run(c), c.expected);
    }
}

// A steady crowd of sequences waiting different times, checked against when
// each one's own deadlines fall: every resume lands in the first frame at or
// after its deadline.
TEST(SequenceTiming, CrowdOfRepeatingWaitsEachResumeOnItsDeadline) {
  struct Repeater : Component {
    struct Wake {
      int seq;
      double due, at;
    };
    std::vector<Wake> wakes;
    Sequence run(int seq, float period, int times) {
      for (int i = 0; i < times; ++i) {
        double due = world().time().time + double(period);
        co_await wait(period);
        wakes.push_back({seq, due, world().time().time});
      }
    }
  };
  World w;
  auto* r = w.createObject("o").addComponent<Repeater>();
  constexpr int kSeqs = 3000, kTimes = 12;
  for (int i = 0; i < kSeqs; ++i) r->startSequence(r->run(i, 0.001f + 0.0137f * float(i % 701), kTimes));
  const float frame = 1.0f / 60.0f;
  for (int f = 0; f < 8000 && w.sequencer().running() > 0; ++f) w.runFrame(frame);
  ASSERT_EQ(w.sequencer().running(), 0u);
  ASSERT_EQ(r->wakes.size(), size_t(kSeqs) * kTimes);
  double lastAt = 0, lastDue = 0;
  for (const auto& k : r->wakes) {
    ASSERT_GE(k.at + 1e-6, k.due) << "sequence " << k.seq << " woke early";
    ASSERT_LT(k.at, k.due + frame + 1e-6) << "sequence " << k.seq << " woke a frame late";
    if (k.at == lastAt) {
      ASSERT_GE(k.due, lastDue) << "sequence " << k.seq << " out of deadline order within a frame";
    }
    lastAt = k.at;
    lastDue = k.due;
  }
}
