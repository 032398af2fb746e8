#pragma once
// Resumable tasks as C++20 coroutines owned by a component.
//
//   Routine Blink() {
//     for (;;) { Toggle(); co_await WaitForSeconds(0.5f); }
//   }
//   Coroutine c = StartCoroutine(Blink());   // runs the body up to its first wait, at once
//   StopCoroutine(c);                        // or StopAllCoroutines()
//
// Waits: WaitForSeconds (scaled time, frozen at time scale 0), WaitForSecondsRealtime, WaitForNextFrame,
// WaitForEndOfFrame, WaitForFixedUpdate (one physics step), WaitUntil / WaitWhile (polled once per
// frame), `co_await otherCoroutine` (until that task ends for any reason) and `co_await SubRoutine()`
// (runs the sub-routine as a task of the same component and waits for its end; stopping the
// awaiting task stops the sub-routine too). Frame, end-of-frame,
// condition and real-time waits keep running at time scale 0.
//
// A wait resumes in a later frame than the one it was entered in (except end of frame, which resumes
// in the same frame when entered before the end-of-frame step), in the frame's task step, in start
// order. Seconds are measured from the frame time at the wait; no excess carries over.
// Timed waits fall due within 1e-6 s of their time, so 60 frames of 1/60 s make one second.
// A task ends when its body returns, throws (logged), is stopped, or its object is deactivated or
// destroyed. Disabling only the component does not stop it. A task that stops itself ends at its
// next wait.
// A routine is best a member function or a free function taking what it needs as parameters; a
// lambda used as a routine must not capture, since the lambda object may be gone when it resumes.
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class Component;
struct CoroutineState;

namespace engine_detail {
// What a suspended task waits for.
enum class TaskWait : uint8_t { None, Frame, Seconds, Realtime, Until, While, EndOfFrame, Fixed, Task, Ready };

// The running engine's clocks and its counts of end-of-frame and physics waits: what entering a
// wait reads and counts, reached from the task itself so that the waits are entered inline.
struct TaskClocks {
  double time = 0, unscaledTime = 0;
  int64_t frameCount = 0, fixedStepCount = 0;
  bool inFrame = false, endOfFrameDone = false;
  // Waits for the end of frame / a physics step entered since their step last walked the list,
  // plus those the walk left waiting: while zero the step has nothing to resume and skips the walk.
  size_t endOfFrameWaits = 0, fixedWaits = 0;
};

// Timed waits and calls fall due within this much of their time, so that sums of frame steps
// (1/60 s in double) land on round seconds.
inline constexpr double kTimeSlack = 1e-6;

// One entry of the engine's task list, in start order: what the task steps read for every task,
// kept densely so that passing over a waiting task reads nothing else.
struct TaskSlot {
  std::coroutine_handle<> handle;  // null once the task has ended
  // A timed wait is due once its clock reaches this: its target time less the slack, so that the
  // step tests it with one compare.
  double due = 0;
  // Frame in which the wait was entered / end-of-frame target frame / physics step count.
  int64_t mark = 0;
  TaskWait wait = TaskWait::None;
};

// Task frames come from free lists of a few sizes kept per thread, in blocks, instead of one heap
// block each: the frames of tasks started together lie together, and starting and ending a task
// costs no trip to the heap. Memory checking builds take every frame from the heap, so that a use
// of an ended task's frame is still caught.
void* AllocateTaskFrame(std::size_t size);
void FreeTaskFrame(void* frame, std::size_t size) noexcept;
}  // namespace engine_detail

class Routine {
 public:
  struct promise_type {
    // The engine that runs the task, and the task's entry in its task list: a wait is filed there
    // as the task suspends, so entering a wait touches nothing beyond the frame, the clocks and
    // that entry.
    engine_detail::TaskClocks* clocks = nullptr;
    engine_detail::TaskSlot* slot = nullptr;
    CoroutineState* state = nullptr;
    // What the step reads back after a resume, in one byte: the body is running, it was stopped
    // while running (it ends when it next suspends), or it has ended.
    enum : uint8_t { kRunning = 1, kStopRequested = 2, kEnded = 4 };
    uint8_t phase = 0;
    bool keepsError = false;
    std::exception_ptr error;
    static void* operator new(std::size_t size) { return engine_detail::AllocateTaskFrame(size); }
    static void operator delete(void* frame, std::size_t size) noexcept { engine_detail::FreeTaskFrame(frame, size); }
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    // Marks the task ended as it reaches its end, so that the step learns it from the same byte.
    struct Ending {
      bool await_ready() const noexcept { return false; }
      void await_suspend(std::coroutine_handle<promise_type> h) const noexcept { h.promise().phase |= kEnded; }
      void await_resume() const noexcept {}
    };
    std::suspend_always initial_suspend() noexcept { return {}; }
    Ending final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { error = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (h_) h_.destroy();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() {
    if (h_) h_.destroy();
  }
  bool Valid() const { return static_cast<bool>(h_); }
  // A failure of this routine's task is kept for whoever watches the task (Coroutine::Error)
  // instead of being logged. Set before the routine is started.
  Routine&& KeepError() && {
    if (h_) h_.promise().keepsError = true;
    return std::move(*this);
  }
  Handle Release() { return std::exchange(h_, {}); }

  // Awaiting a routine runs it as a task of the awaiting task's component and waits for its end.
  struct Awaiter;
  Awaiter operator co_await() &&;

 private:
  Handle h_;
};

struct Routine::Awaiter {
  Routine routine;
  std::shared_ptr<CoroutineState> child;
  bool await_ready() const noexcept { return false; }
  bool await_suspend(Handle outer);
  void await_resume() const noexcept {}
};
inline Routine::Awaiter Routine::operator co_await() && { return Awaiter{std::move(*this), nullptr}; }

// A handle to a started task. Empty when default-built or when starting was refused.
class Coroutine {
 public:
  Coroutine() = default;
  explicit Coroutine(std::shared_ptr<CoroutineState> s) : s_(std::move(s)) {}
  bool IsNull() const { return !s_; }
  // The task has not yet ended.
  bool IsRunning() const;
  // What a task started with Routine::KeepError failed with; null while running or after a clean end.
  std::exception_ptr Error() const;
  // Holds a task (running or ended), as a reference would.
  explicit operator bool() const { return static_cast<bool>(s_); }
  void Reset() { s_.reset(); }
  friend bool operator==(const Coroutine& a, const Coroutine& b) { return a.s_ == b.s_; }
  const std::shared_ptr<CoroutineState>& State() const { return s_; }

  struct Awaiter {
    std::shared_ptr<CoroutineState> target;
    bool await_ready() const noexcept;
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
  };
  Awaiter operator co_await() const { return Awaiter{s_}; }

 private:
  std::shared_ptr<CoroutineState> s_;
};

// ---- waits ----

// Scaled seconds; frozen while the time scale is 0. Reusable.
struct WaitForSeconds {
  float seconds;
  explicit WaitForSeconds(float s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

// Unscaled (real) seconds.
struct WaitForSecondsRealtime {
  float seconds;
  explicit WaitForSecondsRealtime(float s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

// Resumes in the next frame's task step.
struct WaitForNextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

// Resumes in the end-of-frame step (this frame's, when entered before it).
struct WaitForEndOfFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

// Resumes after the next physics step.
struct WaitForFixedUpdate {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

// Polled once per frame in the task step, from the next frame on; resumes when it holds.
struct WaitUntil {
  std::function<bool()> predicate;
  explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

// Polled like WaitUntil; resumes when the predicate stops holding.
struct WaitWhile {
  std::function<bool()> predicate;
  explicit WaitWhile(std::function<bool()> p) : predicate(std::move(p)) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

// Scheduler-side state of one task (engine internal; exposed for the handle). The engine keeps what
// its steps read for every task in its own dense list; this holds what outlives or surrounds a wait.
struct CoroutineState {
  using Wait = engine_detail::TaskWait;
  Routine::Handle handle;
  bool finished = false;
  bool ownsAwaited = false;  // the awaited task is a sub-routine of this one (stopped with it)
  size_t slot = 0;           // index in the engine's task list
  std::shared_ptr<CoroutineState> awaited;
  Component* owner = nullptr;
  std::function<bool()> predicate;
  std::weak_ptr<CoroutineState> self;
  std::vector<std::weak_ptr<CoroutineState>> waiters;
  std::exception_ptr error;  // kept when the routine asked for it
  // Inside its body right now (resumed and not yet suspended again).
  bool Running() const { return handle && (handle.promise().phase & Routine::promise_type::kRunning) != 0; }
};

// The clock waits are entered inline: a task's wait costs no call beyond the resume itself.
inline void WaitForSeconds::await_suspend(Routine::Handle h) const {
  Routine::promise_type& p = h.promise();
  engine_detail::TaskSlot& slot = *p.slot;
  slot.wait = engine_detail::TaskWait::Seconds;
  slot.mark = p.clocks->frameCount;
  slot.due = (p.clocks->time + seconds) - engine_detail::kTimeSlack;
}

inline void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const {
  Routine::promise_type& p = h.promise();
  engine_detail::TaskSlot& slot = *p.slot;
  slot.wait = engine_detail::TaskWait::Realtime;
  slot.mark = p.clocks->frameCount;
  slot.due = (p.clocks->unscaledTime + seconds) - engine_detail::kTimeSlack;
}

inline void WaitForNextFrame::await_suspend(Routine::Handle h) const {
  Routine::promise_type& p = h.promise();
  engine_detail::TaskSlot& slot = *p.slot;
  slot.wait = engine_detail::TaskWait::Frame;
  slot.mark = p.clocks->frameCount;
}

inline void WaitForEndOfFrame::await_suspend(Routine::Handle h) const {
  Routine::promise_type& p = h.promise();
  engine_detail::TaskClocks& c = *p.clocks;
  engine_detail::TaskSlot& slot = *p.slot;
  slot.wait = engine_detail::TaskWait::EndOfFrame;
  slot.mark = (c.inFrame && !c.endOfFrameDone) ? c.frameCount : c.frameCount + 1;
  ++c.endOfFrameWaits;
}

inline void WaitForFixedUpdate::await_suspend(Routine::Handle h) const {
  Routine::promise_type& p = h.promise();
  engine_detail::TaskSlot& slot = *p.slot;
  slot.wait = engine_detail::TaskWait::Fixed;
  slot.mark = p.clocks->fixedStepCount;
  ++p.clocks->fixedWaits;
}
