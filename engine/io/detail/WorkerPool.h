#pragma once
// The worker threads (engine internals).
#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/io/Workers.h"

struct WorkerPool {
  struct Item {
    std::function<void()> work, cancel;
    std::shared_ptr<engine_detail::WorkTicket> ticket;
  };
  std::mutex m;
  std::condition_variable cv, doneCv;
  std::deque<Item> queue;
  bool deterministic = false;
  // Deterministic work in the order it was started, until its callbacks are delivered.
  std::deque<std::shared_ptr<engine_detail::WorkTicket>> tickets;
  std::vector<std::thread> threads;
  int count = 2;
  bool stopping = false;
  // Work in flight (see engine_detail::InFlight).
  std::shared_ptr<std::atomic<int>> inFlight = std::make_shared<std::atomic<int>>(0);

  void Start() {
    for (int i = 0; i < count; ++i) {
      threads.emplace_back([this] {
        for (;;) {
          Item item;
          {
            std::unique_lock lock(m);
            cv.wait(lock, [this] { return stopping || !queue.empty(); });
            if (stopping) return;
            item = std::move(queue.front());
            queue.pop_front();
          }
          item.work();
          if (item.ticket) {
            std::lock_guard lock(m);
            item.ticket->done = true;
            doneCv.notify_all();
          }
        }
      });
    }
  }

  void Stop() {
    std::deque<Item> dropped;
    {
      std::lock_guard lock(m);
      stopping = true;
      dropped.swap(queue);
    }
    cv.notify_all();
    for (auto& t : threads) t.join();
    threads.clear();
    for (auto& d : dropped) d.cancel();
    std::lock_guard lock(m);
    for (auto& t : tickets) t->done = true;
  }
};

struct EngineState;

namespace engine_detail {
WorkerPool& Pool(EngineState& s);
// Hands the callbacks of deterministic work started before this frame (or, with `all`, of all of
// it) to the main-thread queue, waiting for that work to end.
void DeliverWork(EngineState& s, bool all);
}  // namespace engine_detail
