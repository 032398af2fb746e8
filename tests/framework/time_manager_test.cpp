/*
 * Checks the queues that carry work from any thread to the main loop, and the coroutine tasks
 * started and stopped through them. Posting only stores an action; a later engine step copies the
 * game clock and then drains the queue on the main thread. A second queue waits for an explicit
 * request instead. The fixture collects names in a log to show order, and captures error and
 * warning messages, since a failing action is reported by the loop and not thrown at the test.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "base/Base.h"
#include "engine/loop/Engine.h"
#include "framework/MainLoopClock.h"
#include "framework/TimeManager.h"

namespace {

using Log = std::vector<std::string>;

class TimeManagerTest : public ::testing::Test {
 protected:
  TimeManagerTest() {
    // The handler writes into this fixture's vectors, so it must not stay installed longer than
    // they live.
    previous_ = Debug::SetHandler([this](LogLevel level, const std::string& text) {
      if (level == LogLevel::Exception || level == LogLevel::Error) errors.push_back(text);
      if (level == LogLevel::Warning) warnings.push_back(text);
    });
    host = GameObject::Create("time")->AddComponent<TimeManager>();
  }
  // The destructor body runs before the members are destroyed, so messages logged while the engine
  // goes down reach the earlier handler and not dead vectors.
  ~TimeManagerTest() override { Debug::SetHandler(previous_); }

  // Declared before host, so it exists when the host object is created and is destroyed after the
  // reference to it.
  Engine engine;
  Ref<TimeManager> host;
  Log log;
  std::vector<std::string> errors, warnings;
  TimeManager::Action Rec(std::string name) {
    // The name is captured by value, as the action may run long after the caller's string is gone.
    return [this, name] { log.push_back(name); };
  }

 private:
  Debug::Handler previous_;
};

TEST_F(TimeManagerTest, CreationMakesItTheInstance) {
  EXPECT_EQ(TimeManager::Instance, host);
  auto second = GameObject::Create("time2")->AddComponent<TimeManager>();
  EXPECT_EQ(TimeManager::Instance, second) << "the one created last hosts the tasks";
}

TEST_F(TimeManagerTest, WorkerPostsRunInOrderAtTheNextFrameWithNestedPostsInTheSameDrain) {
  std::thread worker([&] {
    TimeManager::ExecuteOnMainThread(Rec("A"));
    TimeManager::ExecuteOnMainThread([this] {
      log.push_back("B");
      // D is posted while B runs, so it lands behind C, which was already waiting, but still runs
      // in this drain.
      TimeManager::ExecuteOnMainThread(Rec("D"));
    });
    TimeManager::ExecuteOnMainThread(Rec("C"));
  });
  worker.join();
  // The worker has finished, yet nothing has run: posting does not execute the action on the
  // calling thread.
  EXPECT_TRUE(log.empty());
  engine.Step();
  EXPECT_EQ(log, (Log{"A", "B", "C", "D"}));
}

TEST_F(TimeManagerTest, FailingActionEndsTheDrainAndTheRestRunNextFrame) {
  TimeManager::ExecuteOnMainThread(Rec("A"));
  TimeManager::ExecuteOnMainThread([] { throw std::runtime_error("B failed"); });
  TimeManager::ExecuteOnMainThread(Rec("C"));
  engine.Step();
  EXPECT_EQ(log, Log{"A"});
  EXPECT_EQ(errors.size(), 1u) << "the main loop reports the error and goes on";
  engine.Step();
  // B left the queue before it ran. Were it still at the front, it would throw again and C would
  // never be reached.
  EXPECT_EQ(log, (Log{"A", "C"}));
}

TEST_F(TimeManagerTest, DeferredQueueRunsOnlyOnRequest) {
  TimeManager::RunExecuteOnMainThread();  // nothing queued: nothing happens
  TimeManager::AddExecuteOnMainThread(Rec("first"));
  TimeManager::AddExecuteOnMainThread(Rec("second"));
  engine.RunFrames(3);
  EXPECT_TRUE(log.empty());
  TimeManager::RunExecuteOnMainThread();
  EXPECT_EQ(log, (Log{"first", "second"}));
  TimeManager::RunExecuteOnMainThread();
  // The first request emptied the queue, so the actions do not run twice.
  EXPECT_EQ(log.size(), 2u);
}

TEST_F(TimeManagerTest, FrameCopiesTheGameClock) {
  engine.RunFrames(5);
  EXPECT_EQ(MainLoopClock::CurrentTime.load(), Time::TimeSinceStart());
  EXPECT_GT(MainLoopClock::CurrentTime.load(), 0.0f);
  float seenInAction = -1.0f;
  TimeManager::ExecuteOnMainThread([&] { seenInAction = MainLoopClock::CurrentTime.load(); });
  engine.Step();
  EXPECT_EQ(seenInAction, Time::TimeSinceStart()) << "the clock is copied before the drain";
}

// Adds one on each resume and never ends by itself, so the count shows how often it ran. The
// caller's counter must outlive the steps that resume it.
Routine Ticker(int* ticks) {
  for (;;) {
    ++*ticks;
    co_await WaitForNextFrame();
  }
}

TEST_F(TimeManagerTest, TasksStartAndStopAtTheNextDrainHostedByInstance) {
  int ticks = 0;
  // Held by a shared reference, because StopTask finds the task by this same routine.
  Ref<Routine> routine = New<Routine>(Ticker(&ticks));
  Coroutine handle;
  std::thread worker([&] { handle = TimeManager::StartTask(routine); });
  worker.join();
  EXPECT_TRUE(handle.IsNull()) << "the handle is always empty";
  EXPECT_EQ(ticks, 0);
  engine.Step();
  EXPECT_EQ(ticks, 1) << "started at the drain, running to its first wait";
  EXPECT_EQ(host->RunningCoroutineCount(), 1);
  engine.Step();
  EXPECT_EQ(ticks, 2);
  EXPECT_TRUE(TimeManager::StopTask(routine).IsNull());
  engine.Step();
  // Read after the step that carries out the stop, so the test does not fix whether that frame
  // still ticks.
  int stoppedAt = ticks;
  engine.RunFrames(2);
  EXPECT_EQ(ticks, stoppedAt);
  EXPECT_EQ(host->RunningCoroutineCount(), 0);

  int other = 0;
  TimeManager::StartTask(Ticker(&other));  // a task nobody means to stop
  engine.RunFrames(2);
  EXPECT_EQ(other, 2);
}

// A shared routine is one body: the second start is refused (and says so) instead of running an
// empty task, and the one task it did start can still be stopped by that routine.
TEST_F(TimeManagerTest, SecondStartOfASharedRoutineIsRefused) {
  int ticks = 0;
  Ref<Routine> routine = New<Routine>(Ticker(&ticks));
  TimeManager::StartTask(routine);
  TimeManager::StartTask(routine);
  engine.Step();
  EXPECT_EQ(host->RunningCoroutineCount(), 1);
  EXPECT_EQ(ticks, 1);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("started before"), std::string::npos) << warnings[0];
  TimeManager::StopTask(routine);
  engine.RunFrames(2);
  EXPECT_EQ(host->RunningCoroutineCount(), 0);
  // The stop is handled in the drain, before the task's second turn, so the count stays at 1.
  EXPECT_EQ(ticks, 1);
  EXPECT_TRUE(errors.empty());
}

}  // namespace
