#pragma once
// The timers of the timed sequences, ordered by wake time and, for equal
// times, by the order they were added.
//
// A heap with 100,000 timers misses the cache on every pop, so timers sit in a
// timing wheel: buckets of 1/4096 s covering the next 4 s, each a chain of
// fixed-size chunks from one shared pool (so a frame allocates nothing once
// the pool has grown). A due bucket is sorted only when it is taken, which
// keeps the exact order. Two small heaps catch the rest: timers beyond the
// wheel's span (moved onto the wheel as it turns) and timers due before the
// bucket the wheel has reached (added during the due pass, or after time went
// back).
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

/// A waiting sequence's wake time; `order` breaks ties in the order added.
struct SequenceTimer {
  double wake;
  uint64_t order;
  uint32_t slot;
  uint32_t generation;
};

/// The timers of one sequencer, handed out in wake order.
class TimerQueue {
 public:
  /// Adds a timer that wakes at scaled time `wake`.
  void add(double wake, uint32_t slot, uint32_t generation);
  /// Starts handing out the timers that wake at or before `limit`.
  void beginPass(double limit);
  /// Takes the next due timer in wake order; false ends the pass. Timers
  /// added during the pass that are due by its limit come out in order too.
  bool popDue(SequenceTimer& out);
  /// The timer `k` places after the last one taken, if already known (for
  /// prefetching what the next resumes touch).
  const SequenceTimer* ahead(size_t k) const { return pos_ + k < batch_.size() ? &batch_[pos_ + k] : nullptr; }

 private:
  static constexpr double kTicksPerSecond = 4096;
  static constexpr int64_t kWheelTicks = 16384;  // 4 s
  static constexpr uint32_t kChunkTimers = 8;
  static constexpr uint32_t kNoChunk = UINT32_MAX;

  struct Chunk {
    uint32_t next;
    uint32_t count;
    SequenceTimer timers[kChunkTimers];
  };
  struct Bucket {
    uint32_t head = kNoChunk, tail = kNoChunk;
  };

  static int64_t tickOf(double wake);
  static size_t indexOf(int64_t tick) { return size_t(uint64_t(tick) & uint64_t(kWheelTicks - 1)); }
  void place(const SequenceTimer& t);
  void append(int64_t tick, const SequenceTimer& t);
  uint32_t newChunk();
  int64_t nextTick() const;
  void pullFromFar();
  bool takeBucket();
  void popSoon(SequenceTimer& out);
  void endPass();

  std::vector<Bucket> buckets_;     // kWheelTicks, made on first use
  std::vector<uint64_t> occupied_;  // one bit per bucket
  std::vector<Chunk> chunks_;
  uint32_t freeChunk_ = kNoChunk;
  size_t wheelCount_ = 0;
  int64_t cursor_ = 0;                     // the wheel holds ticks [cursor_, cursor_ + kWheelTicks)
  std::vector<SequenceTimer> far_, soon_;  // min-heaps on (wake, order)
  uint64_t order_ = 0;

  // The pass under way.
  bool inPass_ = false, wheelDone_ = false;
  double limit_ = 0;
  int64_t limitTick_ = 0;
  std::vector<SequenceTimer> batch_, scratch_;
  std::vector<size_t> runs_;
  size_t pos_ = 0;
};

}  // namespace engine
