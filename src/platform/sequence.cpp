#include "platform/sequence.h"

#include <algorithm>
#include <string>

#include "platform/base/log.h"
#include "platform/component.h"
#include "platform/game_object.h"

namespace engine {
namespace {

// Sequences resume when due within this margin, so that 120 frames of 1/60 s
// count as the 2 seconds they are despite rounding.
constexpr double kDueEpsilon = 1e-7;

// How many timers ahead the resume loop prefetches a slot and a frame.
constexpr size_t kPrefetchSlot = 12, kPrefetchFrame = 6;

}  // namespace

void Sequence::promise_type::unhandled_exception() {
  try {
    throw;
  } catch (const std::exception& e) {
    log(std::string("timed sequence ended by an exception: ") + e.what());
  } catch (...) {
    log("timed sequence ended by an exception");
  }
}

void WaitSeconds::await_suspend(Sequence::Handle h) const {
  auto& p = h.promise();
  if (seconds > 0)
    p.sequencer->scheduleTimer(p.slot, seconds);
  else
    p.sequencer->scheduleNextFrame(p.slot);
}

void NextFrame::await_suspend(Sequence::Handle h) const { h.promise().sequencer->scheduleNextFrame(h.promise().slot); }

Sequencer::Sequencer() { slots_.emplace_back(); }  // slot 0 unused

Sequencer::~Sequencer() {
  for (Slot& s : slots_)
    if (s.active && s.handle) s.handle.destroy();
}

SequenceId Sequencer::start(Component& owner, Sequence seq) {
  Sequence::Handle h = seq.release();
  if (!h) return {};
  uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = uint32_t(slots_.size());
    slots_.emplace_back();
  }
  Slot& s = slots_[index];
  s.handle = h;
  s.owner = &owner;
  s.active = true;
  s.cancelled = false;
  h.promise().sequencer = this;
  h.promise().slot = index;
  owner.sequenceSlots_.push_back(index);
  ++running_;
  SequenceId id{index, s.generation};
  resumeSlot(index);
  return id;
}

void Sequencer::resumeSlot(uint32_t index) {
  slots_[index].resuming = true;
  Sequence::Handle h = slots_[index].handle;
  h.resume();
  // The sequence may have started others, so the slot vector may have moved.
  Slot& s = slots_[index];
  s.resuming = false;
  if (h.done() || s.cancelled) finish(index);
}

void Sequencer::finish(uint32_t index) {
  Slot& s = slots_[index];
  if (!s.active) return;
  s.handle.destroy();
  s.handle = {};
  if (s.owner) std::erase(s.owner->sequenceSlots_, index);
  s.owner = nullptr;
  s.active = false;
  s.cancelled = false;
  ++s.generation;
  free_.push_back(index);
  --running_;
}

void Sequencer::cancel(SequenceId id) {
  if (id.slot == 0 || id.slot >= slots_.size()) return;
  Slot& s = slots_[id.slot];
  if (!s.active || s.generation != id.generation) return;
  if (s.resuming) {
    s.cancelled = true;  // ends when it next suspends
  } else {
    finish(id.slot);
  }
}

void Sequencer::cancelAll(Component& owner) {
  std::vector<uint32_t> slots = owner.sequenceSlots_;
  for (uint32_t index : slots) cancel({index, slots_[index].generation});
}

void Sequencer::scheduleTimer(uint32_t slot, float seconds) {
  timers_.add(now_ + double(seconds), slot, slots_[slot].generation);
}

void Sequencer::scheduleNextFrame(uint32_t slot) { nextFrame_.emplace_back(slot, slots_[slot].generation); }

void Sequencer::resumeDue(double now) {
  now_ = now;
  // Next-frame waits made while this phase runs belong to the next frame.
  resumingNow_.swap(nextFrame_);
  for (auto [slot, gen] : resumingNow_)
    if (slots_[slot].active && slots_[slot].generation == gen) resumeSlot(slot);
  resumingNow_.clear();

  // Equal wake times resume in the order they were scheduled.
  timers_.beginPass(now + kDueEpsilon);
  SequenceTimer t;
  while (timers_.popDue(t)) {
    // Waiting sequences lie all over memory: fetch the slot and then the
    // coroutine frame of the timers a few resumes ahead.
    if (const SequenceTimer* a = timers_.ahead(kPrefetchSlot)) __builtin_prefetch(&slots_[a->slot]);
    if (const SequenceTimer* a = timers_.ahead(kPrefetchFrame)) __builtin_prefetch(slots_[a->slot].handle.address());
    if (slots_[t.slot].active && slots_[t.slot].generation == t.generation) resumeSlot(t.slot);
  }
}

}  // namespace engine
