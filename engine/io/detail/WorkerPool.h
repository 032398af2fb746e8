#pragma once
// The worker threads (engine internals).
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

struct WorkerPool {
  struct Item {
    std::function<void()> work, cancel;
  };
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
            if (stopping) return;
            item = std::move(queue.front());
            queue.pop_front();
          }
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
      dropped.swap(queue);
    }
    cv.notify_all();
    for (auto& t : threads) t.join();
    threads.clear();
    for (auto& d : dropped) d.cancel();
  }
};
