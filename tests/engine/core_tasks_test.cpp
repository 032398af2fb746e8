/*
 * Drives coroutines, delayed calls by name, the main-thread queue and the frame loop by stepping
 * an Engine by hand, then compares counters or logs with exact frame numbers. A test builds its
 * Engine first, adds components under it, and moves time only through Step, RunFrames or RunFor;
 * the default frame lasts 1/60 s, so 0.5 s is 30 frames. Routines and calls report through
 * pointers, references or component fields, which must outlive whatever writes to them. Two
 * records are static and carry over between tests, Caller::ticksEver and Logger::log, so one is
 * compared with an earlier reading and the other is cleared first.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "Fixtures.h"
#include "engine/ui/Ui.h"

using namespace engine_test;

using Log = std::vector<std::string>;

namespace {
// Runs routines handed to it; records what they log.
struct Host : Component {
  Log log;
};

// The coroutine keeps the reference, not a copy of the log, so the log must outlive the routine;
// the test passes the log of the host that runs it.
Routine Steps(Log& log) {
  log.push_back("a");
  co_await WaitForNextFrame();
  log.push_back("b");
  co_await WaitForNextFrame();
  log.push_back("c");
}

// waitBody is taken by value so that the callable lives in the coroutine's own frame across the
// wait. The frame number is written in the same frame in which the awaited routine ends, as
// awaiting a sub-routine adds no frame of its own.
Routine RecordFrame(int& frame, std::function<Routine()> waitBody) {
  co_await waitBody();
  frame = Time::FrameCount();
}
}  // namespace

TEST(Tasks, StartRunsToFirstWaitAtOnce) {
  Engine engine;
  auto host = GameObject::Create("h")->AddComponent<Host>();
  // Logs "a" before StartCoroutine returns; the two steps that follow log "b" and then "c".
  Coroutine c = host->StartCoroutine(Steps(host->log));
  EXPECT_EQ(host->log, (Log{"a"}));
  EXPECT_TRUE(c.IsRunning());
  engine.Step();
  EXPECT_EQ(host->log, (Log{"a", "b"}));
  engine.Step();
  // The second step runs the body past its last line, so the task is already over here, without a
  // further frame to notice it.
  EXPECT_FALSE(c.IsRunning());
  EXPECT_EQ(host->RunningCoroutineCount(), 0);
}

// Frame in which each kind of wait resumes, at time scale 1 and 0 (0 = not within 120 frames).
TEST(Tasks, WaitsResumeOnTheirClock) {
  struct Case {
    const char* name;
    float scale;
    std::function<Routine()> wait;
    int expectedFrame;
  };
  bool flag = false;
  // The delay goes in as a parameter, not a capture: parameters are copied into the coroutine's
  // frame, while captures stay in the lambda object, which here is a temporary gone before the
  // wait resumes. The same holds for the other factories below.
  auto seconds = [] { return [](float s) -> Routine { co_await WaitForSeconds(s); }(0.5f); };
  auto real = [] { return [](float s) -> Routine { co_await WaitForSecondsRealtime(s); }(0.5f); };
  auto frame = [] { return []() -> Routine { co_await WaitForNextFrame(); }(); };
  auto endOfFrame = [] { return []() -> Routine { co_await WaitForEndOfFrame(); }(); };
  // The inner lambda gets the address of flag as a parameter for the same reason; only the outer
  // one, which is kept in the case table, captures it.
  auto until = [&flag] { return [](bool* f) -> Routine { co_await WaitUntil([f] { return *f; }); }(&flag); };
  auto fixed = [] { return []() -> Routine { co_await WaitForFixedUpdate(); }(); };
  std::vector<Case> cases = {
      {"seconds", 1, seconds, 30},
      {"seconds paused", 0, seconds, 0},
      {"realtime", 1, real, 30},
      {"realtime paused", 0, real, 30},
      {"frame", 1, frame, 1},
      {"frame paused", 0, frame, 1},
      {"end of frame", 1, endOfFrame, 1},
      {"end of frame paused", 0, endOfFrame, 1},
      {"until", 1, until, 11},
      {"until paused", 0, until, 11},
      {"physics step", 1, fixed, 2},  // the first 0.02 s step falls in frame 2 (t = 0.0333)
      {"physics step paused", 0, fixed, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine engine;
    // The flag is shared by all cases, and one that ran ten frames or more leaves it true, which
    // would let "until" resume too early.
    flag = false;
    Time::SetTimeScale(c.scale);
    auto host = GameObject::Create("h")->AddComponent<Host>();
    // Zero can stand for "not resumed" because the first step is already frame 1.
    int resumed = 0;
    host->StartCoroutine(RecordFrame(resumed, c.wait));
    for (int f = 1; f <= 120 && resumed == 0; ++f) {
      engine.Step();
      // Set after frame 10 has run, so the condition is first seen true in frame 11, the number
      // the "until" cases expect.
      if (f == 10) flag = true;
    }
    EXPECT_EQ(resumed, c.expectedFrame);
  }
}

TEST(Tasks, EndOfFrameComesAfterLateUpdateInTheSameFrame) {
  struct Sequencer : Component {
    Log log;
    bool started = false;
    void Update() override {
      if (started) return;
      started = true;
      // Started from within Update, so the wait begins in the middle of frame 1 and must still end
      // in that frame, after LateUpdate, rather than at the end of frame 2.
      StartCoroutine(Body());
    }
    void LateUpdate() override { log.push_back("late" + std::to_string(Time::FrameCount())); }
    Routine Body() {
      co_await WaitForEndOfFrame();
      log.push_back("eof" + std::to_string(Time::FrameCount()));
    }
  };
  Engine engine;
  auto s = GameObject::Create("s")->AddComponent<Sequencer>();
  engine.Step();
  EXPECT_EQ(s->log, (Log{"late1", "eof1"}));
}

TEST(Tasks, DeactivationStopsTasksButDisablingDoesNot) {
  Engine engine;
  auto obj = GameObject::Create("h");
  auto host = obj->AddComponent<Host>();
  auto forever = [](int* n) -> Routine {
    for (;;) {
      ++*n;
      co_await WaitForNextFrame();
    }
  };
  int ticks = 0;
  Coroutine c = host->StartCoroutine(forever(&ticks));
  host->SetEnabled(false);
  engine.RunFrames(2);
  // One tick at the start and one in each of the two frames: disabling the component left the task
  // running.
  EXPECT_EQ(ticks, 3);
  obj->SetActive(false);
  // Checked before any further step: deactivating the object ends its tasks at once.
  EXPECT_FALSE(c.IsRunning());
  engine.RunFrames(2);
  EXPECT_EQ(ticks, 3);

  LogCapture capture;
  Coroutine refused = host->StartCoroutine(forever(&ticks));
  // A start on an inactive object gives a null handle and one log entry, and the body does not run
  // even to its first wait, so ticks stays 3.
  EXPECT_TRUE(refused.IsNull());
  EXPECT_EQ(capture.entries.size(), 1u);
  EXPECT_EQ(ticks, 3);
}

TEST(Tasks, StopOneOrAllAndStopSelf) {
  Engine engine;
  auto host = GameObject::Create("h")->AddComponent<Host>();
  auto forever = [](int* n) -> Routine {
    for (;;) {
      ++*n;
      co_await WaitForNextFrame();
    }
  };
  int a = 0, b = 0;
  Coroutine ca = host->StartCoroutine(forever(&a));
  host->StartCoroutine(forever(&b));
  host->StopCoroutine(ca);
  host->StopCoroutine(ca);  // again: no-op
  engine.Step();
  // The single tick came from the start itself; b has that one plus one from the frame.
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 2);
  host->StopAllCoroutines();
  engine.Step();
  EXPECT_EQ(b, 2);

  // A task that stops itself ends at its next wait.
  auto selfStop = [](Host* h, Coroutine* me, int* n) -> Routine {
    // This wait is needed: StartCoroutine runs the body up to here before it returns, so *me is
    // still the empty handle until the caller has assigned it.
    co_await WaitForNextFrame();
    h->StopCoroutine(*me);
    // Still runs after the stop, which takes hold only when the routine next waits. The increment
    // after that wait is not reached, so n ends at 1.
    ++*n;
    co_await WaitForNextFrame();
    ++*n;
  };
  int n = 0;
  Coroutine me;
  me = host->StartCoroutine(selfStop(host.Get(), &me, &n));
  engine.RunFrames(3);
  EXPECT_EQ(n, 1);
  EXPECT_FALSE(me.IsRunning());
}

TEST(Tasks, WaitForAnotherTaskAndForASubRoutine) {
  Engine engine;
  auto host = GameObject::Create("h")->AddComponent<Host>();
  auto inner = [](Log* log, const char* tag) -> Routine {
    co_await WaitForNextFrame();
    log->push_back(std::string(tag) + " inner done");
  };
  // inner is captured by reference and read after waits, so both lambdas must stay alive until the
  // task ends; they are locals of the test for that reason.
  auto outer = [&inner](Log* log, Host* h) -> Routine {
    co_await inner(log, "sub");  // runs to its end, then the outer goes on in the same frame
    log->push_back("after sub " + std::to_string(Time::FrameCount()));
    Coroutine other = h->StartCoroutine(inner(log, "task"));
    // Awaiting a handle waits for a task that runs on its own. It was started in frame 1 and waits
    // one frame, so the outer routine goes on in frame 2, the frame in which that task ends.
    co_await other;
    log->push_back("after task " + std::to_string(Time::FrameCount()));
  };
  host->StartCoroutine(outer(&host->log, host.Get()));
  engine.RunFrames(3);
  EXPECT_EQ(host->log, (Log{"sub inner done", "after sub 1", "task inner done", "after task 2"}));
}

namespace {
Routine Shots(int* shots) {
  for (;;) {
    ++*shots;
    co_await WaitForNextFrame();
  }
}
// Puts the loop one level down, so that stopping the started task has to reach a routine that it
// merely awaits.
Routine PressBody(int* shots) { co_await Shots(shots); }
Routine AwaitOnly(Coroutine target) { co_await target; }
}  // namespace

TEST(Tasks, StoppingATaskStopsTheSubRoutineItAwaits) {
  Engine engine;
  auto host = GameObject::Create("button")->AddComponent<Host>();
  int shots = 0;
  Coroutine first = host->StartCoroutine(PressBody(&shots));
  engine.RunFrames(2);
  // A new press stops the previous body and starts its own: one shot per frame, not two.
  host->StopCoroutine(first);
  EXPECT_EQ(host->RunningCoroutineCount(), 0);
  host->StartCoroutine(PressBody(&shots));
  // Read after the new body has fired its first shot: 1 at the first start, 3 after two frames, 4
  // now. Three more frames must give 7; with the old loop still alive they would give 10.
  int before = shots;
  engine.RunFrames(3);
  EXPECT_EQ(shots, before + 3);

  // Waiting on an independent task does not own it, and a stopped waiter leaves no entry behind.
  Coroutine longLived = host->StartCoroutine(Shots(&shots));
  // Each waiter runs at once to its wait on longLived and is then stopped, so a waiter that was
  // not taken off the list would leave 50 entries behind.
  for (int i = 0; i < 50; ++i) host->StopCoroutine(host->StartCoroutine(AwaitOnly(longLived)));
  EXPECT_TRUE(longLived.IsRunning());
  EXPECT_TRUE(longLived.State()->waiters.empty());
}

TEST(Tasks, ThrowingTaskIsLoggedAndEnds) {
  Engine engine;
  LogCapture capture;
  auto host = GameObject::Create("h")->AddComponent<Host>();
  auto bad = []() -> Routine {
    co_await WaitForNextFrame();
    throw ArgumentError("bad step");
  };
  Coroutine c = host->StartCoroutine(bad());
  engine.Step();
  EXPECT_FALSE(c.IsRunning());
  // An assertion rather than an expectation, because the next line indexes the first entry.
  ASSERT_EQ(capture.entries.size(), 1u);
  EXPECT_EQ(capture.entries[0], "bad step");
}

TEST(Tasks, DestroyStopsTasksOfTheSubtree) {
  Engine engine;
  auto root = GameObject::Create("root");
  auto host = GameObject::Create("child", root->GetTransform())->AddComponent<Host>();
  int n = 0;
  auto forever = [](int* n) -> Routine {
    for (;;) {
      ++*n;
      // A wait of zero seconds still gives up the current frame; if it went straight on, this loop
      // would not return.
      co_await WaitForSeconds(0);
    }
  };
  Coroutine c = host->StartCoroutine(forever(&n));
  // Destruction waits for the step: the task still gets its turn in that frame, taking n from 1 to
  // 2, and is stopped before the next one.
  EngineObject::Destroy(root);
  engine.Step();
  EXPECT_FALSE(c.IsRunning());
  engine.Step();
  EXPECT_EQ(n, 2);
}

// ---- delayed calls by name ----

namespace {
struct Caller : Component {
  int ticks = 0, checks = 0;
  std::vector<int> tickFrames;
  static inline int ticksEver = 0;  // counts on after a caller is gone
  void Tick() {
    ++ticks;
    tickFrames.push_back(Time::FrameCount());
    ++ticksEver;
  }
  void Check() { ++checks; }
  // Turns the name given to Invoke into a method call. The table is tried first and the base class
  // only when the name is not in it, so a method missing from the table can't be reached by name.
  // The table is a function-local static, built on the first call and shared by all instances.
  bool CallOperation(std::string_view name, const OperationArg& arg) override {
    static const OperationTable<Caller> table{{"Tick", &Caller::Tick}, {"Check", &Caller::Check}};
    return table.Call(this, name, arg) || Component::CallOperation(name, arg);
  }
};
}  // namespace

TEST(Invoke, RepeatsOnScaledTimeAndCancels) {
  Engine engine;
  auto c = GameObject::Create("car")->AddComponent<Caller>();
  // First due after 0.1 s, which is 6 frames, then every 0.2 s, which is 12: frames 6, 18 and 30.
  c->InvokeRepeating("Tick", 0.1f, 0.2f);
  c->Invoke("Check", 0.5f);
  c->Invoke("Check", 0.5f);  // both pending calls fire
  engine.RunFrames(30);
  EXPECT_EQ(c->tickFrames, (std::vector<int>{6, 18, 30}));
  EXPECT_EQ(c->checks, 2);
  EXPECT_TRUE(c->IsInvoking("Tick"));
  // One-shot calls are no longer pending once they have fired, while the repeating one stays until
  // it is cancelled.
  EXPECT_FALSE(c->IsInvoking("Check"));

  Time::SetTimeScale(0);
  engine.RunFrames(60);
  EXPECT_EQ(c->ticks, 3);
  Time::SetTimeScale(1);

  c->CancelInvoke("Tick");
  engine.RunFrames(30);
  EXPECT_EQ(c->ticks, 3);
  // Without a name the question covers every pending call of the component.
  EXPECT_FALSE(c->IsInvoking());

  c->Invoke("Tick", 0.1f);
  c->Invoke("Check", 0.1f);
  c->CancelInvoke();
  engine.RunFrames(30);
  EXPECT_EQ(c->ticks, 3);
  EXPECT_EQ(c->checks, 2);
  // A delay of zero is accepted elsewhere; it is the repeat interval that must not be zero.
  EXPECT_THROW(c->InvokeRepeating("Tick", 0, 0), ArgumentOutOfRangeError);
}

TEST(Invoke, RepeatsFasterThanTheFrameAllFireInTheirFrameAndNoneWhilePaused) {
  // 0.125 has an exact binary value, so the frame times add up without rounding and the due times
  // fall in predictable frames.
  Engine engine({.frameTime = 0.125f});
  auto c = GameObject::Create("engine sound")->AddComponent<Caller>();
  c->InvokeRepeating("Tick", 0.1f, 0.1f);
  engine.RunFrames(80);  // 10 s
  // Due at 0.1, 0.2 and so on up to 10.0 s, which is 100 calls in 80 frames, so some frames must
  // fire two.
  EXPECT_EQ(c->ticks, 100);
  // The calls due at 0.4 s and 0.5 s both fall in the fourth frame (0.375 s to 0.5 s).
  EXPECT_EQ(std::vector<int>(c->tickFrames.begin(), c->tickFrames.begin() + 6), (std::vector<int>{1, 2, 3, 4, 4, 5}));

  Time::SetTimeScale(0);
  engine.RunFrames(80);
  EXPECT_EQ(c->ticks, 100);
  Time::SetTimeScale(1);
  engine.RunFrames(8);
  // Eight frames are 1 s and bring 10 calls; the 80 paused frames left no backlog to catch up.
  EXPECT_EQ(c->ticks, 110);
}

TEST(Invoke, UnknownNameIsSilentAndCallsSurviveDisableButNotDestroy) {
  Engine engine;
  LogCapture capture;
  auto obj = GameObject::Create("car");
  auto c = obj->AddComponent<Caller>();
  // No operation has this name. The call is accepted and comes due in frame 6, where it does
  // nothing and logs nothing.
  c->Invoke("ReSetHitDelay", 0.1f);
  c->Invoke("Tick", 0.2f);
  c->SetEnabled(false);
  obj->SetActive(false);
  engine.RunFrames(12);
  // Due at 0.2 s, the last of the 12 frames, with the component disabled and its object inactive.
  // Delayed calls differ here from coroutines, which end on deactivation.
  EXPECT_EQ(c->ticks, 1);
  EXPECT_TRUE(capture.entries.empty());

  obj->SetActive(true);
  c->Invoke("Tick", 0.1f);
  // The count is static because the component is gone by the time of the check, and it is compared
  // with this reading because earlier ticks are already in it.
  int before = Caller::ticksEver;
  EngineObject::Destroy(obj);
  engine.RunFrames(12);
  EXPECT_EQ(Caller::ticksEver, before);
}

namespace {
// Each of its calls cancels everything it has pending and asks again, three times in all.
struct Renewer : Component {
  int runs = 0;
  void Run() {
    ++runs;
    // Also cancels the repeating call that is being carried out at this moment, so what follows
    // comes only from the new request below.
    CancelInvoke();
    if (runs < 3) Invoke("Run", 0.1f);
  }
  bool CallOperation(std::string_view name, const OperationArg& arg) override {
    static const OperationTable<Renewer> table{{"Run", &Renewer::Run}};
    return table.Call(this, name, arg) || Component::CallOperation(name, arg);
  }
};
}  // namespace

TEST(Invoke, CallsAskedAfterCancellingAllArePendingAndFire) {
  Engine engine;
  auto a = GameObject::Create("a")->AddComponent<Caller>();
  auto b = GameObject::Create("b")->AddComponent<Caller>();
  b->Invoke("Check", 0.3f);
  a->Invoke("Tick", 0.1f);
  a->CancelInvoke();
  EXPECT_FALSE(a->IsInvoking());
  a->CancelInvoke();
  // Asked after two cancels, the second with nothing pending: a cancel affects only the calls that
  // exist when it is made, not later ones.
  a->Invoke("Check", 0.2f);
  EXPECT_TRUE(a->IsInvoking());
  EXPECT_TRUE(a->IsInvoking("Check"));
  a->CancelInvoke("Tick");
  EXPECT_TRUE(a->IsInvoking("Check"));
  EXPECT_TRUE(b->IsInvoking("Check"));
  engine.RunFrames(30);
  EXPECT_EQ(a->ticks, 0);
  EXPECT_EQ(a->checks, 1);
  EXPECT_EQ(b->checks, 1);
  EXPECT_FALSE(a->IsInvoking());

  // A repeating call that cancels all inside itself and asks anew.
  auto r = GameObject::Create("r")->AddComponent<Renewer>();
  // Runs at about 0.1, 0.2 and 0.3 s, each later one from the request made in the run before. Had
  // the 0.05 s repeat survived its own cancel, the 60 frames would hold far more than three runs.
  r->InvokeRepeating("Run", 0.1f, 0.05f);
  engine.RunFrames(60);
  EXPECT_EQ(r->runs, 3);
  EXPECT_FALSE(r->IsInvoking());
}

namespace {
// Writes each call it gets to a shared log; "Stop" cancels every call of `other`.
struct Logger : Component {
  // Static so that calls on different components land in one sequence, which is what shows their
  // order.
  static inline std::vector<std::string> log;
  Ref<Logger> other;
  void Note(const char* what) { log.emplace_back(what); }
  void A() { Note("A"); }
  void B() { Note("B"); }
  void C() { Note("C"); }
  void Stop() {
    Note("Stop");
    // The reference is empty on loggers that were given no target.
    if (other) other->CancelInvoke();
  }
  bool CallOperation(std::string_view name, const OperationArg& arg) override {
    static const OperationTable<Logger> table{
        {"A", &Logger::A}, {"B", &Logger::B}, {"C", &Logger::C}, {"Stop", &Logger::Stop}};
    return table.Call(this, name, arg) || Component::CallOperation(name, arg);
  }
};
}  // namespace

TEST(Invoke, CallsDueInOneFrameFireByDueTimeThenOrderAskedAndACancelInBetweenHolds) {
  // One frame is long enough to hold all the due times below, so their order must come from the
  // times and not from separate frames.
  Engine engine({.frameTime = 0.125f});
  Logger::log.clear();
  auto x = GameObject::Create("x")->AddComponent<Logger>();
  auto y = GameObject::Create("y")->AddComponent<Logger>();
  auto z = GameObject::Create("z")->AddComponent<Logger>();
  z->other = x;
  x->InvokeRepeating("A", 0.01f, 0.05f);  // 0.01, 0.06, then 0.11 after the stop
  y->Invoke("B", 0.05f);
  y->Invoke("C", 0.01f);  // due with A's first, asked after it
  z->Invoke("Stop", 0.07f);
  // A and C are both due at 0.01 s and keep the order asked, then B at 0.05, A again at 0.06 and
  // Stop at 0.07. A's third call, due at 0.11 s, falls in the same frame but is cancelled before
  // its turn.
  engine.RunFrames(1);
  EXPECT_EQ(Logger::log, (std::vector<std::string>{"A", "C", "B", "A", "Stop"}));
  engine.RunFrames(8);
  EXPECT_EQ(Logger::log.size(), 5u);
  EXPECT_FALSE(x->IsInvoking());
}

// ---- main-thread queue ----

TEST(MainThreadQueue, PostFromAnotherThreadRunsOnTheNextFrame) {
  Engine engine;
  std::atomic<int> ran{0};
  // Needs no lock: it is written by the posted function, which runs on the stepping thread, and
  // not by the worker.
  std::thread::id ranOn;
  std::thread worker([&] {
    EXPECT_TRUE(MainThread::Post([&] {
      ranOn = std::this_thread::get_id();
      ++ran;
      MainThread::Post([&] { ++ran; });  // a post made while draining runs in the same drain
    }));
  });
  worker.join();
  // After the join the post has surely been made, so zero shows that posting only queues the
  // function.
  EXPECT_EQ(ran.load(), 0);
  engine.Step();
  EXPECT_EQ(ran.load(), 2);
  EXPECT_EQ(ranOn, std::this_thread::get_id());
  engine.Step();
  EXPECT_EQ(ran.load(), 2);
}

TEST(FrameLoop, ClocksAndHookOrder) {
  Engine engine;
  Log order;
  engine.AddFrameHook(FrameStep::Animation, [&] { order.push_back("animation"); });
  // Hooks are registered out of order on purpose: the step decides when a hook runs, not the order
  // of registration. Physics is absent from the first frame because 1/60 s is shorter than one
  // 0.02 s step.
  int nav = engine.AddFrameHook(FrameStep::Navigation, [&] { order.push_back("navigation"); });
  engine.AddFrameHook(FrameStep::Physics, [&] { order.push_back("physics"); });
  engine.RunFrames(2);
  EXPECT_EQ(order, (Log{"navigation", "animation", "physics", "navigation", "animation"}));
  engine.RemoveFrameHook(nav);
  EXPECT_EQ(Time::FrameCount(), 2);
  EXPECT_FLOAT_EQ(Time::DeltaTime(), 1.0f / 60);
  Time::SetTimeScale(0);
  // 60 frames in all: unscaled time reaches 1 s, while scaled time stays at the 2/60 s of the
  // frames before the pause.
  engine.RunFrames(58);
  EXPECT_FLOAT_EQ(Time::DeltaTime(), 0);
  EXPECT_FLOAT_EQ(Time::TimeSinceStart(), 2.0f / 60);
  EXPECT_FLOAT_EQ(Time::UnscaledTime(), 1.0f);
  EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 1.0f / 60);
  EXPECT_THROW(Time::SetTimeScale(-1), ArgumentOutOfRangeError);
  Time::SetTimeScale(2);
  engine.SetFrameTime(0.1f);
  engine.Step();
  EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.2f);
  // Measured in unscaled time: 1 s at 0.1 s per frame is 10 frames, where scaled time at scale 2
  // would need only 5. The total is 2 + 58 + 1 + 10 = 71.
  engine.RunFor(1.0f);
  EXPECT_EQ(Time::FrameCount(), 71);
}

TEST(FrameLoop, ALongFrameCatchesUpAThirdOfASecondOfPhysics) {
  struct Body : Component {
    int fixeds = 0;
    void FixedUpdate() override { ++fixeds; }
  };
  Engine engine;
  auto fixed = GameObject::Create("body")->AddComponent<Body>();
  engine.Step(0.02f);  // starts the body; its physics steps count from the next frame
  engine.Step(0.3f);
  EXPECT_EQ(fixed->fixeds, 15);  // 0.3 s of 0.02 s steps, none dropped
  // A third of a second holds 16 whole steps of 0.02 s, as 0.333 / 0.02 is about 16.7, where the
  // full second would hold 50.
  engine.Step(1.0f);
  EXPECT_EQ(fixed->fixeds, 15 + 16);  // a third of a second at most; the rest is dropped
}

TEST(FrameLoop, StepsRunInTheDocumentedOrder) {
  struct Probe : Component {
    Log* log;
    explicit Probe(Log* l) : log(l) {}
    void FixedUpdate() override { log->push_back("fixed"); }
    void Start() override { log->push_back("start"); }
    void Update() override { log->push_back("update"); }
    void LateUpdate() override { log->push_back("late"); }
    void OnDestroy() override { log->push_back("destroy"); }
    void Mark() { log->push_back("invoke"); }
    bool CallOperation(std::string_view name, const OperationArg& arg) override {
      static const OperationTable<Probe> table{{"Mark", &Probe::Mark}};
      return table.Call(this, name, arg) || Component::CallOperation(name, arg);
    }
  };
  // Pointer input is dispatched before physics; layout runs before that dispatch and after LateUpdate
  // (each time for a canvas whose layout inputs changed: the press changes one).
  struct Pointer : Component, IPointerDownHandler {
    Log* log;
    explicit Pointer(Log* l) : log(l) {}
    void OnPointerDown(PointerEventData&) override {
      log->push_back("pointer");
      // Changes a layout input in the middle of the frame, which is what brings the second
      // "layout" entry after "late".
      GetGameObject()->GetComponent<LayoutGroup>()->padding.left += 1;
    }
  };
  struct Layout : LayoutGroup {
    Log* log;
    explicit Layout(Log* l) : log(l) {}
    void CalculateLayout() override { log->push_back("layout"); }
  };
  // Declared before the engine, so it is destroyed after it and the pointers held by components
  // and hooks stay valid while the engine goes down.
  Log log;
  Engine engine;
  engine.SetFrameTime(0.02f);  // one physics step per frame
  GameObject::Create("EventSystem")->AddComponent<EventSystem>();
  auto canvas = RectTransform::Create("Canvas");
  canvas->AddComponent<Canvas>();
  canvas->AddComponent<GraphicRaycaster>();
  canvas->AddComponent<Image>();
  canvas->AddComponent<Pointer>(&log);
  canvas->AddComponent<Layout>(&log);
  InputScript::SetTouches({Touch{0, {100, 100}, {}, TouchPhase::Began}});
  for (FrameStep step : {FrameStep::Physics, FrameStep::Tweens, FrameStep::Navigation, FrameStep::Animation,
                         FrameStep::Audio, FrameStep::UI}) {
    // Indexed by the numeric value of the step, so the names must stand in the order of the enum's
    // values. The hook copies the pointer to the literal, which outlives this array.
    const char* names[] = {"physics", "tweens", "navigation", "animation", "audio", "ui"};
    engine.AddFrameHook(step, [&log, n = names[static_cast<int>(step)]] { log.push_back(n); });
  }
  auto obj = GameObject::Create("probe");
  auto p = obj->AddComponent<Probe>(&log);
  auto frameWait = [](Log* l) -> Routine {
    co_await WaitForNextFrame();
    l->push_back("task");
  };
  auto endWait = [](Log* l) -> Routine {
    co_await WaitForEndOfFrame();
    l->push_back("end of frame");
  };
  auto fixedWait = [](Log* l) -> Routine {
    co_await WaitForFixedUpdate();
    l->push_back("task after physics");
  };
  // The three tasks run to their first waits here and log nothing yet; their entries show where in
  // the frame each kind of wait resumes.
  p->StartCoroutine(frameWait(&log));
  p->StartCoroutine(endWait(&log));
  p->StartCoroutine(fixedWait(&log));
  // A delay of zero does not call at once: "invoke" appears only within the step, after the
  // frame-wait task.
  p->Invoke("Mark", 0);
  Tween::DelayedCall(0, [&log] { log.push_back("tween"); });
  MainThread::Post([&log] { log.push_back("queue"); });
  // Asked before the step, yet the probe still goes through its whole first frame, from "start" to
  // "late", and "destroy" comes last, even after the posted queue.
  EngineObject::Destroy(obj);
  engine.Step();
  // No FixedUpdate yet: a component steps only once it has started.
  EXPECT_EQ(log, (Log{"layout", "pointer", "physics", "task after physics", "start", "update", "task", "invoke",
                      "tween", "tweens", "navigation", "animation", "audio", "ui", "late", "layout", "end of frame",
                      "queue", "destroy"}));
}
