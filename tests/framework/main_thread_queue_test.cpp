#include <gtest/gtest.h>

#include <chrono>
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

// Another thread that posts while a drain runs waits for it; its action belongs to the next drain.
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

}  // namespace
