#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "framework/SpinLock.h"

using VelmorFW::EventDriven::framework_detail::SpinLock;

// The lock must exclude: a plain counter bumped under it from several threads loses no update
// (and the thread-checker build sees no race on it).
TEST(SpinLock, ExcludesConcurrentWriters) {
  SpinLock lock;
  long counter = 0;
  constexpr int kThreads = 4, kRounds = 20000;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&] {
      for (int i = 0; i < kRounds; ++i) {
        lock.lock();
        ++counter;
        lock.unlock();
      }
    });
  }
  for (auto& th : threads) th.join();
  EXPECT_EQ(counter, long{kThreads} * kRounds);
}
