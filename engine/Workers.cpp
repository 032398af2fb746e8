/*
 * Runs queued work on a small pool of threads that starts with the first Enqueue(). An item pairs
 * the work with a cancel callback: a thread that takes the item runs the work, while items still
 * queued at shutdown get their cancel instead. Once stopped, a pool takes no more work.
 */
#include "engine/Workers.h"

#include <deque>
#include <thread>

#include "engine/Engine.h"
#include "engine/detail/EngineState.h"
#include "engine/detail/Subsystems.h"

bool MainThreadPost::Post(std::function<void()> fn) { return MainThread::Post(std::move(fn)); }

struct WorkerPool {
  struct Item {
    std::function<void()> work, cancel;
  };
  // Guards queue, count and stopping.
  std::mutex m;
  std::condition_variable cv;
  std::deque<Item> queue;
  std::vector<std::thread> threads;
  int count = 2;
  bool stopping = false;

  void Start() {
    for (int i = 0; i < count; ++i) {
      threads.emplace_back([this] {
        for (;;) {
          Item item;
          {
            std::unique_lock lock(m);
            cv.wait(lock, [this] { return stopping || !queue.empty(); });
            // Stopping wins over queued items, since Stop() has taken those out to cancel them.
            if (stopping) return;
            item = std::move(queue.front());
            queue.pop_front();
          }
          // Runs without the lock, so other threads can take items meanwhile and the work may
          // itself call Enqueue().
          item.work();
        }
      });
    }
  }

  void Stop() {
    std::deque<Item> dropped;
    {
      std::lock_guard lock(m);
      stopping = true;
      // Emptied under the lock, so no thread can still take a dropped item; the cancels run on the
      // calling thread after the joins.
      dropped.swap(queue);
    }
    cv.notify_all();
    for (auto& t : threads) t.join();
    threads.clear();
    for (auto& d : dropped) d.cancel();
  }
};

namespace engine_detail {
WorkerPool* NewWorkerPool() { return new WorkerPool(); }
// Threads that were started must have been joined by Stop() first: destroying a joinable
// std::thread terminates the process.
void DeleteWorkerPool(WorkerPool* p) { delete p; }
void WorkersShutdown(WorkerPool& p) { p.Stop(); }
}  // namespace engine_detail

void Workers::SetThreadCount(int count) {
  if (count < 1) throw ArgumentOutOfRangeError("count", "A pool needs at least one thread.");
  WorkerPool& p = engine_detail::Pool(CurrentState());
  std::lock_guard lock(p.m);
  // Once the threads run, a new count is silently ignored.
  if (p.threads.empty()) p.count = count;
}

int Workers::ThreadCount() {
  WorkerPool& p = engine_detail::Pool(CurrentState());
  std::lock_guard lock(p.m);
  return p.count;
}

void Workers::Enqueue(std::function<void()> work, std::function<void()> cancel) {
  WorkerPool& p = engine_detail::Pool(CurrentState());
  {
    std::lock_guard lock(p.m);
    if (p.stopping) {
      // Shutting down: the work never runs.
      cancel();
      return;
    }
    // The lock is held here, so the new threads wait until the item below is in the queue.
    if (p.threads.empty()) p.Start();
    p.queue.push_back({std::move(work), std::move(cancel)});
  }
  p.cv.notify_one();
}
