#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "base/Errors.h"
#include "framework/MainThreadQueue.h"

namespace {

TEST(MainThreadQueue, RunsWorkerPostsInOrderAndNestedPostsInTheSameDrain) {
  MainThreadQueue queue;
  std::vector<std::string> log;
  std::thread worker([&] {
    queue.Post([&] { log.push_back("A"); });
    queue.Post([&] {
      log.push_back("B");
      queue.Post([&] { log.push_back("D"); });
    });
    queue.Post([&] { log.push_back("C"); });
  });
  worker.join();
  EXPECT_TRUE(log.empty());
  queue.Drain();
  EXPECT_EQ(log, (std::vector<std::string>{"A", "B", "C", "D"}));
  queue.Drain();
  EXPECT_EQ(log.size(), 4u);
}

TEST(MainThreadQueue, FailureEndsTheDrainAndLeavesTheRestQueued) {
  MainThreadQueue queue;
  std::vector<std::string> log;
  queue.Post([&] { log.push_back("A"); });
  queue.Post([&] { throw std::runtime_error("B failed"); });
  queue.Post(nullptr);
  queue.Post([&] { log.push_back("C"); });
  EXPECT_THROW(queue.Drain(), std::runtime_error);
  EXPECT_EQ(log, std::vector<std::string>{"A"});
  EXPECT_EQ(queue.Count(), 2);
  EXPECT_THROW(queue.Drain(), NullReferenceError) << "an empty action fails like any other";
  queue.Drain();
  EXPECT_EQ(log, (std::vector<std::string>{"A", "C"}));
}

// Another thread that posts while a drain runs does not wait for it; its action belongs to the next
// drain.
TEST(MainThreadQueue, PostFromAnotherThreadDuringDrainRunsNextTime) {
  MainThreadQueue queue;
  bool lateRan = false;
  std::thread poster;
  queue.Post([&] {
    poster = std::thread([&] { queue.Post([&] { lateRan = true; }); });
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  });
  queue.Drain();
  poster.join();
  EXPECT_FALSE(lateRan);
  queue.Drain();
  EXPECT_TRUE(lateRan);
}

// A worker that posts while holding a lock the running action needs: with the queue's lock held
// across the action, each would wait for the other for ever.
TEST(MainThreadQueue, AnActionMayTakeALockAPosterHolds) {
  MainThreadQueue queue;
  std::mutex store;
  std::atomic<bool> holding{false};
  bool lateRan = false;
  std::thread worker;
  queue.Post([&] {
    worker = std::thread([&] {
      std::lock_guard guard(store);
      holding = true;
      queue.Post([&] { lateRan = true; });
    });
    while (!holding) std::this_thread::yield();
    std::lock_guard guard(store);
  });
  queue.Drain();
  worker.join();
  EXPECT_FALSE(lateRan);
  queue.Drain();
  EXPECT_TRUE(lateRan);
}

// A worker answering each action with a new one does not keep a single drain going.
TEST(MainThreadQueue, AWorkerPingPongEndsEachDrain) {
  MainThreadQueue queue;
  std::atomic<int> ran{0};
  std::thread worker;
  std::atomic<bool> stop{false};
  std::atomic<int> asked{0};
  worker = std::thread([&] {
    int answered = 0;
    while (!stop) {
      if (asked > answered) {
        ++answered;
        queue.Post([&] {
          ++ran;
          ++asked;
        });
      }
      std::this_thread::yield();
    }
  });
  ++asked;
  for (int drain = 0; drain < 5; ++drain) {
    while (queue.Count() == 0) std::this_thread::yield();
    const int before = ran;
    queue.Drain();
    EXPECT_LE(ran - before, 1) << "drain " << drain;
  }
  stop = true;
  worker.join();
}

}  // namespace
