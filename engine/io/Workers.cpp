/*
 * Feeds the current engine state's worker pool and, in deterministic mode, controls when callbacks
 * reach the main thread. Ticket appends to a list in start order, Enqueue queues the work with its
 * ticket, PostForWork collects callbacks in the ticket's outbox, and DeliverWork empties outboxes
 * from the front into the main-thread queue. The pool's mutex guards the tickets and the work
 * queue.
 */
#include "engine/io/Workers.h"

#include <algorithm>

#include "engine/core/MainThread.h"
#include "engine/core/detail/EngineState.h"
#include "engine/io/FinishStartedWork.h"
#include "engine/io/detail/WorkerPool.h"

bool MainThreadPost::Post(std::function<void()> fn) { return MainThread::Post(std::move(fn)); }

void Workers::SetThreadCount(int count) {
  if (count < 1) throw ArgumentOutOfRangeError("count", "A pool needs at least one thread.");
  WorkerPool& p = engine_detail::Pool(CurrentState());
  std::lock_guard lock(p.m);
  // Once threads exist, a new count is silently ignored.
  if (p.threads.empty()) p.count = count;
}

int Workers::ThreadCount() {
  WorkerPool& p = engine_detail::Pool(CurrentState());
  std::lock_guard lock(p.m);
  return p.count;
}

void Workers::SetDeterministic(bool on) {
  WorkerPool& p = engine_detail::Pool(CurrentState());
  std::lock_guard lock(p.m);
  p.deterministic = on;
}

bool Workers::IsDeterministic() {
  WorkerPool& p = engine_detail::Pool(CurrentState());
  std::lock_guard lock(p.m);
  return p.deterministic;
}

int Workers::PendingCount() {
  WorkerPool& p = engine_detail::Pool(CurrentState());
  return p.inFlight->load();
}

void FinishStartedWork() { engine_detail::DeliverWork(CurrentState(), true); }

std::shared_ptr<engine_detail::InFlight> Workers::Track() {
  WorkerPool& p = engine_detail::Pool(CurrentState());
  return std::make_shared<engine_detail::InFlight>(p.inFlight);
}

std::shared_ptr<engine_detail::WorkTicket> Workers::Ticket(std::shared_ptr<engine_detail::InFlight> inFlight) {
  EngineState& s = CurrentState();
  WorkerPool& p = engine_detail::Pool(s);
  std::lock_guard lock(p.m);
  if (!p.deterministic || p.stopping) return nullptr;
  auto t = std::make_shared<engine_detail::WorkTicket>();
  t->frame = s.frameCount;
  t->inFlight = std::move(inFlight);
  p.tickets.push_back(t);
  // Mirrors the list size so that DeliverWork can test for tickets without the lock.
  p.ticketCount.store(p.tickets.size(), std::memory_order_release);
  return t;
}

// Enter with the pool lock held; it is held again on return, but may be released in between. Work
// no thread has taken yet is pulled from the queue and run right here; otherwise the caller waits
// for the worker to finish it.
void WorkerPool::AwaitTicket(std::unique_lock<std::mutex>& lock, const std::shared_ptr<engine_detail::WorkTicket>& t) {
  if (t->done) return;
  auto queued = std::find_if(queue.begin(), queue.end(), [&t](const Item& i) { return i.ticket == t; });
  if (queued != queue.end()) {
    Item item = std::move(*queued);
    queue.erase(queued);
    // Work still queued behind it runs beside it, as it would have without the hold.
    const bool more = !queue.empty();
    for (Item& other : queue) other.heldUntil = {};
    // The work's callbacks go through PostForWork, which takes this same non-recursive mutex, so
    // running it locked would deadlock.
    lock.unlock();
    if (more) cv.notify_all();
    {
      engine_detail::OffMainLoop away;
      Finish(std::move(item));
    }
    lock.lock();
    return;
  }
  auto done = [&t] { return t->done; };
  Linger(lock, done);
  doneCv.wait(lock, done);
}

namespace engine_detail {
void SetMainLoopHold(std::chrono::microseconds hold) {
  WorkerPool& p = Pool(CurrentState());
  std::lock_guard lock(p.m);
  p.hold = hold;
}

// The delivered check and the push share one lock with DeliverWork, so a callback cannot land in
// an outbox that has already been emptied. Without an engine state the callback is dropped.
void PostForWork(const std::shared_ptr<WorkTicket>& ticket, std::function<void()> fn) {
  EngineState* s = TryCurrentState();
  if (!s) return;
  WorkerPool& p = Pool(*s);
  {
    std::lock_guard lock(p.m);
    if (!ticket->delivered) {
      ticket->outbox.push_back(std::move(fn));
      return;
    }
  }
  MainThread::Post(std::move(fn));
}

void DeliverWork(EngineState& s, bool all) {
  WorkerPool& p = Pool(s);
  // Most frames have no deterministic work to deliver: those skip the lock.
  if (p.ticketCount.load(std::memory_order_acquire) == 0) return;
  std::unique_lock lock(p.m);
  // A ticket from frame 7 stays while frameCount is 7 and goes out once it is 8; all ignores the
  // frame. Stopping at the first ticket that is too new keeps start order.
  while (!p.tickets.empty() && (all || p.tickets.front()->frame < s.frameCount)) {
    std::shared_ptr<WorkTicket> t = p.tickets.front();
    p.AwaitTicket(lock, t);
    p.tickets.pop_front();
    p.ticketCount.store(p.tickets.size(), std::memory_order_release);
    t->delivered = true;
    // Straight into the queue: this also runs while the engine shuts down, when posts are refused.
    std::lock_guard queueLock(s.queueMutex);
    for (auto& fn : t->outbox) s.queue.push_back(std::move(fn));
    s.queued.store(s.queue.size(), std::memory_order_release);
    t->outbox.clear();
    t->inFlight.reset();
  }
}
}  // namespace engine_detail

void Workers::Enqueue(std::function<void()> work, std::function<void()> cancel,
                      std::shared_ptr<engine_detail::WorkTicket> ticket) {
  WorkerPool& p = engine_detail::Pool(CurrentState());
  bool wake = true;
  {
    std::lock_guard lock(p.m);
    if (p.stopping) {
      // Shutting down: the work never runs.
      cancel();
      return;
    }
    if (p.threads.empty()) p.Start();
    // Only ticketed work queued by the main thread is held back, giving that thread a chance to
    // run it itself in AwaitTicket. Other work gets the clock's epoch, a time already past.
    const bool hold = ticket && MainThread::IsMainThread();
    p.queue.push_back({std::move(work), std::move(cancel), std::move(ticket),
                       hold ? std::chrono::steady_clock::now() + p.hold : std::chrono::steady_clock::time_point{}});
    // Held work still wakes a worker unless one already watches the held work: a worker must take
    // it once the hold is over should the main loop block instead of stepping.
    wake = !hold || p.watching == 0;
  }
  if (wake) p.cv.notify_one();
}
