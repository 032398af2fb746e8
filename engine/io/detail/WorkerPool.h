#pragma once
// The worker threads (engine internals).
#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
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
    // No worker takes the work before this (see hold).
    std::chrono::steady_clock::time_point heldUntil{};
  };
  // How long the main loop keeps looking for the end of work it waits for before it sleeps: a
  // sleep and a wake-up cost more on a busy machine.
  static constexpr std::chrono::microseconds kLinger{250};
  // Deterministic work started on the main loop is left to the main loop for this long: its
  // callbacks wait for the next frame anyway, and a main loop that reaches that frame first runs
  // the work itself instead of waiting for a worker to take it, run it and wake it up. Work the
  // main loop does not come for (it blocks instead of stepping) is taken once the hold is over.
  static constexpr std::chrono::microseconds kMainLoopHold{2000};
  std::chrono::microseconds hold = kMainLoopHold;
  // Workers sleeping until held work may be taken. While one does, held work is queued without a
  // wake-up: a woken worker is often put on the main loop's processor, which it then waits for.
  int watching = 0;

  std::mutex m;
  std::condition_variable cv, doneCv;
  std::deque<Item> queue;
  bool deterministic = false;
  // Deterministic work in the order it was started, until its callbacks are delivered.
  std::deque<std::shared_ptr<engine_detail::WorkTicket>> tickets;
  // The length of `tickets`, stored under the lock with each change: read unlocked by the main
  // loop, which has nothing to deliver in most frames (see EngineState::queued for why no ticket
  // started before the read is missed).
  std::atomic<size_t> ticketCount{0};
  std::vector<std::thread> threads;
  int count = 2;
  bool stopping = false;
  // Work in flight (see engine_detail::InFlight).
  std::shared_ptr<std::atomic<int>> inFlight = std::make_shared<std::atomic<int>>(0);

  // Bumped, locked, whenever deterministic work ends or the pool stops: what the lingering main
  // loop watches without taking the lock.
  std::atomic<uint64_t> changes{0};

  // Looks again whenever the pool changes, unlocked between looks, until `ready` holds or the
  // linger time is up.
  template <class Ready>
  void Linger(std::unique_lock<std::mutex>& lock, Ready ready) {
    const auto until = std::chrono::steady_clock::now() + kLinger;
    while (!ready() && std::chrono::steady_clock::now() < until) {
      const uint64_t seen = changes.load();
      lock.unlock();
      while (changes.load() == seen && std::chrono::steady_clock::now() < until) std::this_thread::yield();
      lock.lock();
    }
  }

  void Start() {
    for (int i = 0; i < count; ++i) {
      threads.emplace_back([this] {
        std::unique_lock lock(m);
        for (;;) {
          cv.wait(lock, [this] { return stopping || !queue.empty(); });
          if (stopping) return;
          const auto now = std::chrono::steady_clock::now();
          auto next = std::find_if(queue.begin(), queue.end(), [now](const Item& i) { return i.heldUntil <= now; });
          if (next == queue.end()) {
            auto first = std::min_element(queue.begin(), queue.end(),
                                          [](const Item& a, const Item& b) { return a.heldUntil < b.heldUntil; });
            ++watching;
            // A copy: the item may be gone when the wait reads its end again.
            const auto until = first->heldUntil;
            cv.wait_until(lock, until);
            --watching;
            continue;
          }
          Item item = std::move(*next);
          queue.erase(next);
          lock.unlock();
          Finish(std::move(item));
          lock.lock();
        }
      });
    }
  }

  // Runs the work on this thread, then marks its ticket done; called unlocked. The work and its
  // captures go before the lock is taken, as letting them go may start other work.
  void Finish(Item item) {
    item.work();
    std::shared_ptr<engine_detail::WorkTicket> ticket = std::move(item.ticket);
    item = Item{};
    if (!ticket) return;
    std::lock_guard lock(m);
    ticket->done = true;
    ++changes;
    doneCv.notify_all();
  }

  // Called by the main loop, locked, for deterministic work whose frame has come: work no worker
  // has taken yet runs here (the main loop would only wait for it), as pool work; otherwise the
  // main loop looks for its end for a moment before it sleeps.
  void AwaitTicket(std::unique_lock<std::mutex>& lock, const std::shared_ptr<engine_detail::WorkTicket>& t);

  void Stop() {
    std::deque<Item> dropped;
    {
      std::lock_guard lock(m);
      stopping = true;
      ++changes;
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
// How long deterministic work started on the main loop is left to it (WorkerPool::hold) for work
// started afterwards.
void SetMainLoopHold(std::chrono::microseconds hold);
// Hands the callbacks of deterministic work started before this frame (or, with `all`, of all of
// it) to the main-thread queue, waiting for that work to end.
void DeliverWork(EngineState& s, bool all);
}  // namespace engine_detail
