#include <gtest/gtest.h>

#include "Fixtures.h"

using namespace engine_test;

using Log = std::vector<std::string>;

namespace {
// Logs its tasks' resumptions and its own physics steps, with the frame of each.
struct Stepper : Component {
  Log log;
  void FixedUpdate() override { log.push_back("physics " + std::to_string(Time::FrameCount())); }
  void Note(const std::string& what) { log.push_back(what + " " + std::to_string(Time::FrameCount())); }

  // Waits for the end of the frame `times` times in a row.
  Routine EndOfFrames(int times) {
    for (int i = 0; i < times; ++i) {
      co_await WaitForEndOfFrame();
      Note("eof");
    }
  }
  // A frame wait, then an end-of-frame wait, `times` times: frames pass with no end-of-frame waiter
  // between the task step and the end of the frame.
  Routine FrameThenEndOfFrame(int times) {
    for (int i = 0; i < times; ++i) {
      co_await WaitForNextFrame();
      Note("frame");
      co_await WaitForEndOfFrame();
      Note("eof");
    }
  }
  // Waits for the end of the frame, then starts a second task that waits for it too.
  Routine EndOfFrameThenAnother() {
    co_await WaitForEndOfFrame();
    Note("first");
    StartCoroutine(Second());
  }
  Routine Second() {
    co_await WaitForEndOfFrame();
    Note("second");
  }
  // Waits for a physics step `times` times in a row.
  Routine PhysicsSteps(int times) {
    for (int i = 0; i < times; ++i) {
      co_await WaitForFixedUpdate();
      Note("after physics");
    }
  }
};

bool IsPhysics(const std::string& entry) { return entry.rfind("physics", 0) == 0; }
}  // namespace

// The end-of-frame and physics steps resume their waits in the frame they fall due, whether the
// waits were entered outside a frame, by the step itself or after frames that had none.
TEST(TaskSteps, EndOfFrameAndPhysicsWaitsResumeInTheirSteps) {
  struct Case {
    const char* name;
    float frameTime;  // physics steps are 0.02 s
    Routine (Stepper::*body)(int);
    int times;
    int frames;
    bool logsPhysics;
    Log expected;
  };
  const Case cases[] = {
      {"end of frame, again and again", 1.0f / 60.0f, &Stepper::EndOfFrames, 3, 4, false, {"eof 2", "eof 3", "eof 4"}},
      {"a frame wait before each end of frame",
       1.0f / 60.0f,
       &Stepper::FrameThenEndOfFrame,
       2,
       5,
       false,
       {"frame 2", "eof 2", "frame 3", "eof 3"}},
      {"physics every other frame",
       0.01f,
       &Stepper::PhysicsSteps,
       2,
       6,
       true,
       {"physics 2", "after physics 2", "physics 4", "after physics 4", "physics 6"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine engine;
    engine.SetFrameTime(c.frameTime);
    auto stepper = GameObject::Create("stepper")->AddComponent<Stepper>();
    engine.Step(c.frameTime);  // started: its physics steps count from here
    stepper->log.clear();
    stepper->StartCoroutine((stepper.Get()->*c.body)(c.times));
    engine.RunFrames(c.frames);
    Log log = stepper->log;
    if (!c.logsPhysics) std::erase_if(log, IsPhysics);
    EXPECT_EQ(log, c.expected);
    EXPECT_EQ(stepper->RunningCoroutineCount(), 0);
  }
}

TEST(TaskSteps, ATaskStartedByTheEndOfFrameStepWaitsForTheNextEnd) {
  Engine engine;
  auto stepper = GameObject::Create("stepper")->AddComponent<Stepper>();
  stepper->StartCoroutine(stepper->EndOfFrameThenAnother());
  engine.RunFrames(3);
  std::erase_if(stepper->log, IsPhysics);
  EXPECT_EQ(stepper->log, (Log{"first 1", "second 2"}));
  EXPECT_EQ(stepper->RunningCoroutineCount(), 0);
}

namespace {
struct Spawner : Component {
  int started = 0, ran = 0;
  Log log;
  Routine Child() {
    ++ran;
    co_await WaitForNextFrame();
    ++ran;
  }
  // Starts many tasks in one resume, which moves the task list, and ends in that same resume.
  Routine StartManyAndEnd(int count) {
    co_await WaitForNextFrame();
    for (int i = 0; i < count; ++i, ++started) StartCoroutine(Child());
    log.push_back("spawner ends " + std::to_string(Time::FrameCount()));
  }
  Routine AwaitSpawner(Coroutine spawner) {
    co_await spawner;
    log.push_back("waiter goes on " + std::to_string(Time::FrameCount()));
  }
};
}  // namespace

// The task step resumes a task that grows the list and ends in the same resume: the task it ends
// is finished, its waiter goes on right after it, and the new tasks run from the next frame.
TEST(TaskSteps, ATaskThatStartsManyAndEndsInOneResume) {
  Engine engine;
  auto spawner = GameObject::Create("spawner")->AddComponent<Spawner>();
  Coroutine many = spawner->StartCoroutine(spawner->StartManyAndEnd(500));
  spawner->StartCoroutine(spawner->AwaitSpawner(many));
  engine.Step();
  EXPECT_FALSE(many.IsRunning());
  EXPECT_EQ(spawner->log, (Log{"spawner ends 1", "waiter goes on 1"}));
  EXPECT_EQ(spawner->ran, 500);
  engine.Step();
  EXPECT_EQ(spawner->ran, 1000);
  EXPECT_EQ(spawner->RunningCoroutineCount(), 0);
}

namespace {
struct Mover : Component {
  Log log;
  void Note(const std::string& what) { log.push_back(what + " " + std::to_string(Time::FrameCount())); }
  Routine Brief() { co_await WaitForNextFrame(); }
  Routine Counter(int id, int rounds) {
    for (int r = 0; r < rounds; ++r) {
      co_await WaitForNextFrame();
      Note("c" + std::to_string(id));
    }
  }
  // Moves the task list by starting many tasks, then waits itself.
  Routine StartManyThenWait(int count) {
    co_await WaitForNextFrame();
    for (int i = 0; i < count; ++i) StartCoroutine(Counter(i, 2));
    for (int r = 0; r < 2; ++r) {
      co_await WaitForNextFrame();
      Note("spawner");
    }
  }
};
}  // namespace

// Tasks keep their waits and their start order when the list moves under them: a task that grows
// the list in a resume and then waits, and tasks that move down when tasks before them end.
TEST(TaskSteps, TasksKeepTheirWaitsWhenTheListMoves) {
  constexpr int kCount = 300;
  Engine engine;
  auto mover = GameObject::Create("mover")->AddComponent<Mover>();
  for (int i = 0; i < 3; ++i) mover->StartCoroutine(mover->Brief());  // end in frame 1
  mover->StartCoroutine(mover->StartManyThenWait(kCount));
  engine.RunFrames(4);
  Log expected;
  for (int frame = 2; frame <= 3; ++frame) {
    expected.push_back("spawner " + std::to_string(frame));
    for (int i = 0; i < kCount; ++i) expected.push_back("c" + std::to_string(i) + " " + std::to_string(frame));
  }
  EXPECT_EQ(mover->log, expected);
  EXPECT_EQ(mover->RunningCoroutineCount(), 0);
}
