#include <gtest/gtest.h>

#include <array>
#include <string>

#include "Fixtures.h"

using namespace engine_test;

namespace {
// Tasks whose frames hold a buffer of `N` bytes, each filled with its own pattern, that check it
// again at every resume: two live tasks sharing memory would overwrite each other's pattern.
struct Holder : Component {
  int resumes = 0;
  int damaged = 0;

  template <size_t N>
  Routine Hold(int id, int frames) {
    std::array<unsigned char, N> bytes{};
    for (size_t k = 0; k < N; ++k) bytes[k] = static_cast<unsigned char>(id * 31 + static_cast<int>(k));
    for (int f = 0; f < frames; ++f) {
      if (f % 2 == 0)
        co_await WaitForNextFrame();
      else
        co_await WaitForSeconds(0.001f);
      ++resumes;
      for (size_t k = 0; k < N; ++k)
        if (bytes[k] != static_cast<unsigned char>(id * 31 + static_cast<int>(k))) {
          ++damaged;
          break;
        }
    }
  }

  // Starts `count` tasks of three frame sizes in turn (the largest above the sizes kept in free
  // lists), living 1 to 4 frames; returns the resumes they will make.
  int StartBatch(int firstId, int count) {
    int expected = 0;
    for (int i = 0; i < count; ++i) {
      const int id = firstId + i;
      const int frames = 1 + id % 4;
      expected += frames;
      switch (id % 3) {
        case 0:
          StartCoroutine(Hold<8>(id, frames));
          break;
        case 1:
          StartCoroutine(Hold<200>(id, frames));
          break;
        default:
          StartCoroutine(Hold<2000>(id, frames));
          break;
      }
    }
    return expected;
  }
};
}  // namespace

// Tasks that end hand their memory to tasks started after them while others of every size still
// run: every task keeps its own locals across its waits, and all of them run to their end.
TEST(TaskFrames, LocalsSurviveWhileEndedTasksMakeRoomForNewOnes) {
  Engine engine;
  auto holder = GameObject::Create("holder")->AddComponent<Holder>();
  int expected = holder->StartBatch(0, 120);
  for (int frame = 0; frame < 8; ++frame) {
    engine.Step();
    expected += holder->StartBatch(1000 + frame * 50, 50);
  }
  engine.RunFrames(6);
  EXPECT_EQ(holder->damaged, 0);
  EXPECT_EQ(holder->resumes, expected);
  EXPECT_EQ(holder->RunningCoroutineCount(), 0);
}

// A routine made and dropped without being started gives its memory back, and a later task that
// gets it runs as any other.
TEST(TaskFrames, ARoutineDroppedUnstartedLeavesItsMemoryUsable) {
  Engine engine;
  auto holder = GameObject::Create("holder")->AddComponent<Holder>();
  for (int i = 0; i < 10; ++i) {
    Routine dropped = holder->Hold<200>(i, 3);
    EXPECT_TRUE(dropped.Valid());
  }
  const int expected = holder->StartBatch(0, 30);
  engine.RunFrames(6);
  EXPECT_EQ(holder->damaged, 0);
  EXPECT_EQ(holder->resumes, expected);
  EXPECT_EQ(holder->RunningCoroutineCount(), 0);
}

namespace {
enum class Ending { Returns, Throws, StopsItself };

// A task that waits for a task it started, which ends one of three ways in frame 1.
struct Watcher : Component {
  std::vector<std::string> log;
  Coroutine target;
  void Note(const std::string& what) { log.push_back(what + " " + std::to_string(Time::FrameCount())); }

  Routine Target(Ending how) {
    co_await WaitForNextFrame();
    Note("target");
    if (how == Ending::Throws) throw ArgumentError("target failed");
    if (how == Ending::StopsItself) {
      StopCoroutine(target);
      co_await WaitForNextFrame();
      Note("target after its stop");
    }
  }
  Routine Watch(Ending how) {
    target = StartCoroutine(Target(how).KeepError());
    co_await target;
    Note("watcher");
  }
};
}  // namespace

// A task that reaches its end, by returning or throwing, lets its waiter go on at once; one that
// stopped itself ends at its next wait, and its waiter goes on in the next task step.
TEST(TaskEnds, AWaiterGoesOnAsItsTaskEndsOrStops) {
  struct Case {
    Ending how;
    std::vector<std::string> log;
    bool error;
  };
  const Case cases[] = {
      {Ending::Returns, {"target 1", "watcher 1"}, false},
      {Ending::Throws, {"target 1", "watcher 1"}, true},
      {Ending::StopsItself, {"target 1", "watcher 2"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.how));
    Engine engine;
    auto watcher = GameObject::Create("watcher")->AddComponent<Watcher>();
    watcher->StartCoroutine(watcher->Watch(c.how));
    engine.RunFrames(3);
    EXPECT_EQ(watcher->log, c.log);
    EXPECT_FALSE(watcher->target.IsRunning());
    EXPECT_EQ(watcher->target.Error() != nullptr, c.error);
    EXPECT_EQ(watcher->RunningCoroutineCount(), 0);
  }
}
