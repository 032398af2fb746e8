#include "engine/io/Workers.h"

#include "engine/core/Engine.h"
#include "engine/core/detail/EngineState.h"
#include "engine/core/detail/Subsystems.h"

bool MainThreadPost::Post(std::function<void()> fn) { return MainThread::Post(std::move(fn)); }

void Workers::SetThreadCount(int count) {
  if (count < 1) throw ArgumentOutOfRangeError("count", "A pool needs at least one thread.");
  WorkerPool& p = engine_detail::Pool(CurrentState());
  std::lock_guard lock(p.m);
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
    if (p.threads.empty()) p.Start();
    p.queue.push_back({std::move(work), std::move(cancel)});
  }
  p.cv.notify_one();
}
