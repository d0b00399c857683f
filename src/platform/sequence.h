#pragma once
// Timed sequences: C++20 coroutines started on a component.
//
//   Sequence Fade() { co_await wait(2.0f); panel->setActive(true); }
//   startSequence(Fade());
//
// A sequence runs at once up to its first wait. `wait(seconds)` counts scaled
// game time, so a paused game stretches it; `nextFrame()` resumes in the next
// frame's sequence phase; wait(0) or less also means the next frame. A
// sequence ends when it returns, or when its component's object is destroyed
// or deactivated. Several may run on one component at once.
#include "platform/compat/coroutine.h"
#include <cstdint>
#include <exception>
#include <vector>

#include "platform/timer_queue.h"

namespace engine {

class Component;
class Sequencer;

/// Return type of a timed sequence.
class [[nodiscard]] Sequence {
 public:
  struct promise_type {
    Sequencer* sequencer = nullptr;
    uint32_t slot = 0;
    Sequence get_return_object() { return Sequence{std::coroutine_handle<promise_type>::from_promise(*this)}; }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Sequence(Sequence&& o) noexcept : h_(o.h_) { o.h_ = {}; }
  Sequence& operator=(Sequence&&) = delete;
  ~Sequence() {
    if (h_) h_.destroy();
  }

  /// Takes the coroutine out; the caller owns it from now on.
  Handle release() {
    Handle h = h_;
    h_ = {};
    return h;
  }

 private:
  explicit Sequence(Handle h) : h_(h) {}
  Handle h_;
};

/// Identifies a running sequence; stale ids are ignored.
struct SequenceId {
  uint32_t slot = 0;
  uint32_t generation = 0;
};

struct WaitSeconds {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) const;
  void await_resume() const noexcept {}
};

struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) const;
  void await_resume() const noexcept {}
};

/// Suspends the sequence for `seconds` of scaled game time.
inline WaitSeconds wait(float seconds) { return {seconds}; }
/// Suspends the sequence until the next frame.
inline NextFrame nextFrame() { return {}; }

/// Runs every timed sequence of one world. Waiting costs no allocation once
/// the buffers have grown: timers sit in a timing wheel, next-frame waits in
/// a reused list.
class Sequencer {
 public:
  Sequencer();
  ~Sequencer();
  Sequencer(const Sequencer&) = delete;
  Sequencer& operator=(const Sequencer&) = delete;

  /// Starts `seq` on `owner`: runs it to its first wait.
  SequenceId start(Component& owner, Sequence seq);
  /// Ends one sequence (no effect when it has already ended).
  void cancel(SequenceId id);
  /// Ends every sequence of `owner`.
  void cancelAll(Component& owner);
  /// Resumes next-frame waits, then every timer due at scaled time `now`.
  void resumeDue(double now);
  /// Number of sequences not yet ended.
  size_t running() const { return running_; }
  /// Scaled time the sequences measure from (set by the world each frame).
  void setNow(double now) { now_ = now; }
  double now() const { return now_; }

  // Used by the awaiters.
  void scheduleTimer(uint32_t slot, float seconds);
  void scheduleNextFrame(uint32_t slot);

 private:
  struct Slot {
    Sequence::Handle handle;
    Component* owner = nullptr;
    uint32_t generation = 1;
    bool active = false;
    bool resuming = false;
    bool cancelled = false;
  };
  void resumeSlot(uint32_t slot);
  void finish(uint32_t slot);

  std::vector<Slot> slots_;
  std::vector<uint32_t> free_;
  TimerQueue timers_;
  std::vector<std::pair<uint32_t, uint32_t>> nextFrame_, resumingNow_;
  double now_ = 0;
  size_t running_ = 0;
};

}  // namespace engine
