#include "platform/timer_queue.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace engine {
namespace {

bool earlier(const SequenceTimer& a, const SequenceTimer& b) {
  return a.wake != b.wake ? a.wake < b.wake : a.order < b.order;
}

// For the heaps (which keep the greatest on top).
bool later(const SequenceTimer& a, const SequenceTimer& b) { return earlier(b, a); }

// A bucket is filled in the order timers were added, which is mostly wake
// order already: often one sorted run, or a few (one per frame that added
// to it). Merging the runs costs far less than sorting from scratch.
void sortByWake(std::vector<SequenceTimer>& v, std::vector<SequenceTimer>& scratch, std::vector<size_t>& runs) {
  const size_t n = v.size();
  const size_t mostRuns = n / 8;
  runs.clear();
  runs.push_back(0);
  for (size_t i = 1; i < n; ++i) {
    if (!earlier(v[i], v[i - 1])) continue;
    if (runs.size() > mostRuns) {  // little order to keep
      std::sort(v.begin(), v.end(), earlier);
      return;
    }
    runs.push_back(i);
  }
  if (runs.size() == 1) return;
  runs.push_back(n);
  scratch.resize(n);
  while (runs.size() > 2) {
    size_t merged = 0, r = 0;
    for (; r + 2 < runs.size(); r += 2) {
      std::merge(v.begin() + runs[r], v.begin() + runs[r + 1], v.begin() + runs[r + 1], v.begin() + runs[r + 2],
                 scratch.begin() + runs[r], earlier);
      runs[merged++] = runs[r];
    }
    if (r + 1 < runs.size()) {
      std::copy(v.begin() + runs[r], v.begin() + runs[r + 1], scratch.begin() + runs[r]);
      runs[merged++] = runs[r];
    }
    runs[merged++] = n;
    runs.resize(merged);
    v.swap(scratch);
  }
}

}  // namespace

int64_t TimerQueue::tickOf(double wake) {
  // Clamped so that endless waits and absurd clocks stay in range; clamped
  // timers share a bucket, which is still sorted exactly.
  constexpr double kLimit = 0x1p62;
  double tick = std::floor(wake * kTicksPerSecond);
  if (!(tick < kLimit)) return int64_t(kLimit);
  if (tick < -kLimit) return -int64_t(kLimit);
  return int64_t(tick);
}

void TimerQueue::add(double wake, uint32_t slot, uint32_t generation) {
  SequenceTimer t{wake, order_++, slot, generation};
  if (inPass_ && wake <= limit_) {
    // Due in the pass under way: it must come out among the rest in order.
    soon_.push_back(t);
    std::push_heap(soon_.begin(), soon_.end(), later);
  } else {
    place(t);
  }
}

void TimerQueue::place(const SequenceTimer& t) {
  int64_t tick = tickOf(t.wake);
  if (tick < cursor_) {
    soon_.push_back(t);
    std::push_heap(soon_.begin(), soon_.end(), later);
  } else if (tick >= cursor_ + kWheelTicks) {
    far_.push_back(t);
    std::push_heap(far_.begin(), far_.end(), later);
  } else {
    append(tick, t);
  }
}

uint32_t TimerQueue::newChunk() {
  uint32_t c = freeChunk_;
  if (c != kNoChunk) {
    freeChunk_ = chunks_[c].next;
  } else {
    if (chunks_.size() == chunks_.capacity()) {
      // A chunk in use holds at least one timer, and every chunk of a bucket
      // but the last is full. Room for that many chunks now means a steady
      // number of waiting sequences never allocates again, however the
      // timers happen to spread over the buckets.
      size_t timers = wheelCount_ + 1;
      size_t most = std::min(timers, size_t(kWheelTicks) + timers / kChunkTimers);
      chunks_.reserve(std::max(chunks_.size() * 2, most + most / 4));
    }
    c = uint32_t(chunks_.size());
    chunks_.emplace_back();
  }
  chunks_[c].next = kNoChunk;
  chunks_[c].count = 0;
  return c;
}

void TimerQueue::append(int64_t tick, const SequenceTimer& t) {
  if (buckets_.empty()) {
    buckets_.resize(size_t(kWheelTicks));
    occupied_.assign(size_t(kWheelTicks) / 64, 0);
    // Beyond a bucket's worth of timers, growing the pass buffers is rare.
    for (auto* v : {&batch_, &scratch_}) v->reserve(256);
    runs_.reserve(256 / 8 + 2);
  }
  const size_t index = indexOf(tick);
  Bucket& b = buckets_[index];
  if (b.tail == kNoChunk || chunks_[b.tail].count == kChunkTimers) {
    uint32_t c = newChunk();
    if (b.tail == kNoChunk) {
      b.head = c;
      occupied_[index / 64] |= uint64_t(1) << (index % 64);
    } else {
      chunks_[b.tail].next = c;
    }
    b.tail = c;
  }
  Chunk& chunk = chunks_[b.tail];
  chunk.timers[chunk.count++] = t;
  ++wheelCount_;
}

int64_t TimerQueue::nextTick() const {
  int64_t best = INT64_MAX;
  if (wheelCount_ > 0) {
    const size_t words = occupied_.size();
    const size_t start = indexOf(cursor_);
    size_t w = start / 64;
    uint64_t bits = occupied_[w] & (~uint64_t(0) << (start % 64));
    // One word more than the wheel holds: the last look at the first word
    // finds the buckets before `start`, which come a revolution later.
    for (size_t k = 0; k <= words; ++k) {
      if (bits) {
        size_t index = w * 64 + size_t(std::countr_zero(bits));
        best = cursor_ + int64_t((index - start) & size_t(kWheelTicks - 1));
        break;
      }
      w = (w + 1) % words;
      bits = occupied_[w];
    }
  }
  if (!far_.empty()) best = std::min(best, tickOf(far_.front().wake));
  return best;
}

void TimerQueue::pullFromFar() {
  while (!far_.empty()) {
    int64_t tick = tickOf(far_.front().wake);
    if (tick >= cursor_ + kWheelTicks) break;
    std::pop_heap(far_.begin(), far_.end(), later);
    SequenceTimer t = far_.back();
    far_.pop_back();
    append(tick, t);
  }
}

void TimerQueue::beginPass(double limit) {
  inPass_ = true;
  wheelDone_ = false;
  limit_ = limit;
  limitTick_ = tickOf(limit);
  batch_.clear();
  pos_ = 0;
}

bool TimerQueue::takeBucket() {
  batch_.clear();
  pos_ = 0;
  int64_t next = nextTick();
  if (next > limitTick_) return false;
  if (next > cursor_) {
    cursor_ = next;
    pullFromFar();
  }
  // Every timer of a bucket before the limit's is due; the limit's own
  // bucket keeps those that are not.
  const size_t index = indexOf(cursor_);
  Bucket& b = buckets_[index];
  scratch_.clear();
  for (uint32_t c = b.head; c != kNoChunk; c = chunks_[c].next) {
    const Chunk& chunk = chunks_[c];
    for (uint32_t i = 0; i < chunk.count; ++i)
      (chunk.timers[i].wake <= limit_ ? batch_ : scratch_).push_back(chunk.timers[i]);
    wheelCount_ -= chunk.count;
    if (chunk.next == kNoChunk) {
      chunks_[c].next = freeChunk_;
      freeChunk_ = b.head;
      break;
    }
  }
  b = Bucket{};
  occupied_[index / 64] &= ~(uint64_t(1) << (index % 64));
  for (const SequenceTimer& t : scratch_) append(cursor_, t);
  if (cursor_ == limitTick_) wheelDone_ = true;
  sortByWake(batch_, scratch_, runs_);
  return true;
}

void TimerQueue::popSoon(SequenceTimer& out) {
  std::pop_heap(soon_.begin(), soon_.end(), later);
  out = soon_.back();
  soon_.pop_back();
}

void TimerQueue::endPass() {
  inPass_ = false;
  batch_.clear();
  pos_ = 0;
  // Everything before the limit's bucket has been taken.
  if (limitTick_ > cursor_) {
    cursor_ = limitTick_;
    pullFromFar();
  }
}

bool TimerQueue::popDue(SequenceTimer& out) {
  while (inPass_) {
    if (pos_ < batch_.size()) {
      const SequenceTimer& next = batch_[pos_];
      if (!soon_.empty() && earlier(soon_.front(), next)) {
        popSoon(out);
      } else {
        out = next;
        ++pos_;
      }
      return true;
    }
    if (!wheelDone_ && takeBucket()) continue;
    wheelDone_ = true;
    if (!soon_.empty() && soon_.front().wake <= limit_) {
      popSoon(out);
      return true;
    }
    endPass();
  }
  return false;
}

}  // namespace engine
