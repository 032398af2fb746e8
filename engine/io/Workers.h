#pragma once
// A small pool of worker threads. Work runs off the main thread; its callbacks (Then / OnError)
// come back through the main-thread queue, so they run on the main loop in the frame after the
// work ends (or after they were attached, when the work had already ended). A failure with no
// OnError handler is logged. Work still queued when the engine shuts down is dropped; running
// work is waited for.
//
// Deterministic mode (Workers::SetDeterministic, for headless runs and tests): the callbacks of
// work started in frame N (or before frame N+1 begins) run in frame N+1's main-thread step, in the
// order the work was started, whatever the threads' timing; that step waits for such work to end.
// Work that waits on the main loop therefore must not be started in this mode.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "base/Errors.h"
#include "engine/core/Debug.h"

struct MainThreadPost {
  static bool Post(std::function<void()> fn);
};

namespace engine_detail {
// Marks one piece of work as in flight for as long as it lives. Its future holds it until the work
// has ended, each callback the work posts holds it until that callback has run (or was dropped),
// and a deterministic ticket holds it until its callbacks are delivered. The count outlives the
// pool, as a dropped callback may be destroyed after it.
struct InFlight {
  explicit InFlight(std::shared_ptr<std::atomic<int>> c) : count(std::move(c)) { count->fetch_add(1); }
  ~InFlight() { count->fetch_sub(1); }
  InFlight(const InFlight&) = delete;
  InFlight& operator=(const InFlight&) = delete;
  std::shared_ptr<std::atomic<int>> count;
};

// Work started in the deterministic mode: its callbacks wait here for the frame they belong to.
struct WorkTicket {
  int64_t frame = 0;
  bool done = false, delivered = false;       // guarded by the pool
  std::vector<std::function<void()>> outbox;  // guarded by the pool
  std::shared_ptr<InFlight> inFlight;         // guarded by the pool; let go once delivered
};
// Queues a callback of the ticket's work: held for the ticket's frame, or, once that has passed,
// for the next drain.
void PostForWork(const std::shared_ptr<WorkTicket>& ticket, std::function<void()> fn);

template <class T>
struct SuccessFn {
  using type = std::function<void(const T&)>;
};
template <>
struct SuccessFn<void> {
  using type = std::function<void()>;
};
}  // namespace engine_detail

template <class T>
class Future {
  using Stored = std::conditional_t<std::is_void_v<T>, std::monostate, T>;
  using Success = typename engine_detail::SuccessFn<T>::type;

  struct State {
    std::mutex m;
    std::condition_variable cv;
    bool done = false;
    std::optional<Stored> value;
    std::exception_ptr error;
    std::vector<Success> thens;
    std::vector<std::function<void(std::exception_ptr)>> catches;
    bool errorHandled = false;
    std::shared_ptr<engine_detail::WorkTicket> ticket;
    std::shared_ptr<engine_detail::InFlight> inFlight;  // until the work has ended
  };

 public:
  Future() : s_(std::make_shared<State>()) {}

  bool IsCompleted() const {
    std::lock_guard lock(s_->m);
    return s_->done;
  }
  bool IsFaulted() const {
    std::lock_guard lock(s_->m);
    return s_->done && s_->error;
  }
  // Blocks until the work has ended.
  void Wait() const {
    std::unique_lock lock(s_->m);
    s_->cv.wait(lock, [&] { return s_->done; });
  }
  // The result; rethrows the work's failure; InvalidOperationError while still running.
  Stored Result() const {
    std::lock_guard lock(s_->m);
    if (!s_->done) throw InvalidOperationError("The work has not finished.");
    if (s_->error) std::rethrow_exception(s_->error);
    return *s_->value;
  }

  Future& Then(Success fn) {
    std::unique_lock lock(s_->m);
    if (!s_->done) {
      s_->thens.push_back(std::move(fn));
      return *this;
    }
    if (!s_->error) PostSuccess(s_, std::move(fn));
    return *this;
  }
  Future& OnError(std::function<void(std::exception_ptr)> fn) {
    std::unique_lock lock(s_->m);
    s_->errorHandled = true;
    if (!s_->done) {
      s_->catches.push_back(std::move(fn));
      return *this;
    }
    if (s_->error) {
      auto e = s_->error;
      Post(s_, [fn = std::move(fn), e] { fn(e); });
    }
    return *this;
  }

  // Worker side.
  template <class F>
  void Run(F& work) {
    std::optional<Stored> v;
    std::exception_ptr err;
    try {
      if constexpr (std::is_void_v<T>) {
        work();
        v.emplace();
      } else {
        v.emplace(work());
      }
    } catch (...) {
      err = std::current_exception();
    }
    Complete(std::move(v), err);
  }
  void Cancel() { Complete(std::nullopt, std::make_exception_ptr(InvalidOperationError("The work was cancelled."))); }
  void SetTicket(std::shared_ptr<engine_detail::WorkTicket> t) { s_->ticket = std::move(t); }
  void SetInFlight(std::shared_ptr<engine_detail::InFlight> f) { s_->inFlight = std::move(f); }

 private:
  // Called with the state locked.
  static void Post(const std::shared_ptr<State>& s, std::function<void()> fn) {
    // A callback of work still in flight keeps it counted until the callback has run.
    if (s->inFlight) fn = [inFlight = s->inFlight, fn = std::move(fn)] { fn(); };
    if (s->ticket) {
      engine_detail::PostForWork(s->ticket, std::move(fn));
    } else {
      MainThreadPost::Post(std::move(fn));
    }
  }
  static void PostSuccess(const std::shared_ptr<State>& s, Success fn) {
    Post(s, [s, fn = std::move(fn)] {
      if constexpr (std::is_void_v<T>) {
        fn();
      } else {
        fn(*s->value);
      }
    });
  }
  void Complete(std::optional<Stored> v, std::exception_ptr err) {
    {
      // Callbacks are queued before waiters are woken, so a frame after Wait() sees them.
      std::lock_guard lock(s_->m);
      s_->done = true;
      s_->value = std::move(v);
      s_->error = err;
      if (!err) {
        for (auto& t : s_->thens) PostSuccess(s_, std::move(t));
      } else if (s_->errorHandled) {
        for (auto& c : s_->catches) Post(s_, [c = std::move(c), err] { c(err); });
      } else {
        Post(s_, [err] { Debug::LogException(err); });
      }
      s_->thens.clear();
      s_->catches.clear();
      s_->inFlight.reset();
    }
    s_->cv.notify_all();
  }
  std::shared_ptr<State> s_;
};

struct Workers {
  // Queues work for the pool; the future's callbacks run on the main loop.
  template <class F>
  static auto Run(F work) -> Future<std::invoke_result_t<F&>> {
    using T = std::invoke_result_t<F&>;
    Future<T> future;
    auto inFlight = Track();
    future.SetInFlight(inFlight);
    auto ticket = Ticket(std::move(inFlight));
    future.SetTicket(ticket);
    Enqueue([future, work = std::move(work)]() mutable { future.Run(work); }, [future]() mutable { future.Cancel(); },
            std::move(ticket));
    return future;
  }
  // Off by default; applies to work started afterwards.
  static void SetDeterministic(bool on);
  static bool IsDeterministic();
  // Work in flight: queued, running, or ended with callbacks that have not run on the main loop
  // yet (in the deterministic mode, until its callbacks are delivered), in either mode. What a
  // headless run waits for before it reads a settled state.
  static int PendingCount();
  // Threads in the pool (2 by default); takes effect before the first Run.
  static void SetThreadCount(int count);
  static int ThreadCount();

 private:
  static void Enqueue(std::function<void()> work, std::function<void()> cancel,
                      std::shared_ptr<engine_detail::WorkTicket> ticket);
  // Counts new work as in flight.
  static std::shared_ptr<engine_detail::InFlight> Track();
  // A ticket for new work in the deterministic mode (null otherwise), queued with the work; it
  // keeps the work counted until delivered.
  static std::shared_ptr<engine_detail::WorkTicket> Ticket(std::shared_ptr<engine_detail::InFlight> inFlight);
};
