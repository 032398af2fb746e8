#pragma once

#include <atomic>
#include <thread>

namespace VelmorFW::EventDriven::framework_detail {

// Guards a message's list for the few instructions it takes to read or swap it. Messages are
// published on worker threads while the main loop changes their listener lists; a lock held this
// briefly costs less than a mutex and is never held while a callable runs.
class SpinLock {
 public:
  void lock() noexcept {
    while (_held.exchange(true, std::memory_order_acquire)) {
      while (_held.load(std::memory_order_relaxed)) {
        std::this_thread::yield();
      }
    }
  }
  void unlock() noexcept { _held.store(false, std::memory_order_release); }

 private:
  std::atomic<bool> _held{false};
};

}  // namespace VelmorFW::EventDriven::framework_detail
