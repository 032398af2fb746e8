// The steps of the frame that belong to objects, tasks, delayed calls, scenes and the main-thread
// queue, the frame clocks, and the running state. The frame loop (engine/loop) runs the steps in
// their order between the subsystems' steps.
#include <algorithm>
#include <atomic>
#include <cmath>

#include "engine/core/MainThread.h"
#include "engine/core/Time.h"
#include "engine/core/detail/EngineState.h"

using E = EngineAccess;
using engine_detail::kTimeSlack;

void engine_detail::ThrowNoEngine() { throw InvalidOperationError("No engine is running."); }

bool EngineAccess::Attach(EngineState& s) {
  EngineState* expected = nullptr;
  return engine_detail::currentState.compare_exchange_strong(expected, &s);
}

void EngineAccess::Detach(EngineState& s) {
  EngineState* expected = &s;
  engine_detail::currentState.compare_exchange_strong(expected, nullptr);
}

// ---- frame steps ----

void EngineAccess::RunStarts(EngineState& s) {
  while (!s.pendingStarts.empty()) {
    auto batch = std::move(s.pendingStarts);
    s.pendingStarts.clear();
    for (const Ref<Component>& c : batch) {
      if (c.IsNull()) continue;
      c->startPending_ = false;
      if (c->destroyed_ || c->started_ || !c->enableCalled_) continue;
      c->started_ = true;
      c->executionOrder_ = c->ExecutionOrder();
      RegisterHooks(s, *c);
      Guarded([&] { c->Start(); });
    }
  }
}

// One walk for the three per-frame hook lists. The size is read once: a component enabled during
// the walk runs from the next frame; one that leaves the list leaves a null slot behind.
template <void (Component::*Hook)(), int Component::*Slot>
void EngineAccess::RunHookList(std::vector<Component*>& list, bool& unsorted) {
  if (unsorted) {
    unsorted = false;
    SortHookList(list, Slot);
  }
  size_t n = list.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = list[i];
    if (!c) continue;
    try {
      (c->*Hook)();
    } catch (...) {
      Debug::LogException(std::current_exception());
    }
  }
}

void EngineAccess::RunUpdates(EngineState& s) {
  RunHookList<&Component::Update, &Component::updateSlot_>(s.updates, s.updatesUnsorted);
}
void EngineAccess::RunLateUpdates(EngineState& s) {
  RunHookList<&Component::LateUpdate, &Component::lateSlot_>(s.lates, s.latesUnsorted);
}
void EngineAccess::RunFixedUpdates(EngineState& s) {
  RunHookList<&Component::FixedUpdate, &Component::fixedSlot_>(s.fixeds, s.fixedsUnsorted);
}

namespace {
using W = engine_detail::TaskWait;
using engine_detail::TaskSlot;

// Evaluates a wait predicate; a throwing predicate ends its task (logged).
bool Check(EngineState& s, const std::shared_ptr<CoroutineState>& c, bool wantTrue) {
  try {
    return static_cast<bool>(c->predicate()) == wantTrue;
  } catch (...) {
    Debug::LogException(std::current_exception());
    E::StopRoutine(s, c);
    return false;
  }
}

Routine::promise_type& PromiseOf(const TaskSlot& slot) {
  return Routine::Handle::from_address(slot.handle.address()).promise();
}

// Drops the finished tasks, when any finished since the last time; the others keep their order
// and are told where their entry went.
void Prune(EngineState& s) {
  if (s.finishedRoutines == 0) return;
  auto& list = s.routines;
  size_t out = 0;
  for (size_t i = 0; i < list.size(); ++i) {
    if (list[i]->finished) continue;
    if (out != i) {
      list[out] = std::move(list[i]);
      s.slots[out] = s.slots[i];
      list[out]->slot = out;
      PromiseOf(s.slots[out]).slot = &s.slots[out];
    }
    ++out;
  }
  list.resize(out);
  s.slots.resize(out);
  s.finishedRoutines = 0;
}

// Finishes a task that ended or was stopped in the resume that just returned.
[[gnu::noinline]] void EndResumed(EngineState& s, Routine::promise_type& p, uint8_t phase) {
  // Held from here on, since finishing may run and start other tasks.
  std::shared_ptr<CoroutineState> keep = p.state->self.lock();
  if (keep) E::FinishRoutine(s, keep, (phase & Routine::promise_type::kEnded) != 0);
}

// Resumes the due task of `slot`, which the caller keeps alive for the call (the task list does,
// for the steps); the task files its next wait in its slot itself. Only the task's frame and its
// slot are touched unless its wait held something or it ends. A running or ended task waits for
// nothing, so a slot that holds a wait holds a task that can be resumed. Inlined into the step
// walks, which resume through it once per due task.
// `Holds` is false where the caller knows the wait held nothing (a clock wait).
template <bool Holds = true>
[[gnu::always_inline]] inline void ResumeDue(EngineState& s, TaskSlot& slot) {
  const Routine::Handle h = Routine::Handle::from_address(slot.handle.address());
  Routine::promise_type& p = h.promise();
  const W was = slot.wait;
  if (Holds && (was == W::Until || was == W::While || was == W::Task || was == W::Ready)) {
    CoroutineState& c = *p.state;
    c.predicate = nullptr;
    c.awaited.reset();
    c.ownsAwaited = false;
  }
  slot.wait = W::None;
  using P = Routine::promise_type;
  // A waiting task's state byte is clear: a task stopped while running or ended is finished as
  // its resume returns, and never resumed again.
  p.phase = P::kRunning;
  h.resume();
  const uint8_t phase = p.phase;
  p.phase = static_cast<uint8_t>(phase & ~P::kRunning);
  if (phase != P::kRunning) [[unlikely]]
    EndResumed(s, p, phase);
}

// Resumes each task of the list that is waiting for `kind` and that `due` says is due, and returns
// how many are left waiting for it. The list only grows meanwhile.
template <class DueFn>
size_t ResumeDueOf(EngineState& s, W kind, DueFn due) {
  size_t left = 0;
  const size_t n = s.slots.size();
  for (size_t i = 0; i < n; ++i) {
    const TaskSlot& slot = s.slots[i];
    if (slot.wait != kind) continue;
    if (!due(slot)) {
      ++left;
      continue;
    }
    ResumeDue<false>(s, s.slots[i]);
  }
  return left;
}
}  // namespace

void EngineAccess::ResumeRoutine(EngineState& s, CoroutineState& c) {
  if (c.finished || c.Running()) return;
  ResumeDue(s, s.slots[c.slot]);
}

namespace {
// Resumes the task of entry `i` when its wait, other than a seconds wait, is over.
[[gnu::noinline]] void ResumeIfOver(EngineState& s, size_t i, int64_t frame) {
  const TaskSlot& slot = s.slots[i];
  const W wait = slot.wait;
  switch (wait) {
    case W::Frame:
      if (frame <= slot.mark) return;
      break;
    case W::Realtime:
      if (frame <= slot.mark || !(s.unscaledTime >= slot.due)) return;
      break;
    case W::Ready:
      break;
    case W::Task: {
      const CoroutineState& c = *s.routines[i];
      if (!c.awaited || !c.awaited->finished) return;
      break;
    }
    case W::Until:
    case W::While: {
      if (frame <= slot.mark) return;
      // The predicate may stop its own task (it throws) or others, or start tasks: the task is
      // held while it is asked, and the slot is read again after.
      std::shared_ptr<CoroutineState> keep = s.routines[i];
      if (Check(s, keep, wait == W::Until) && s.slots[i].wait == wait) ResumeDue(s, s.slots[i]);
      return;
    }
    default:
      return;
  }
  ResumeDue(s, s.slots[i]);
}
}  // namespace

void EngineAccess::RunRoutines(EngineState& s) {
  const size_t n = s.slots.size();
  // No task can move the frame's clocks: they are read once for the walk.
  const int64_t frame = s.frameCount;
  const double time = s.time;
  for (size_t i = 0; i < n; ++i) {
    // A task whose wait is not over is passed over reading its slot alone. A running or ended
    // task waits for nothing. The timed wait of a boss's loop is tested here; the other waits
    // out of line, which keeps this loop small.
    TaskSlot& slot = s.slots[i];
    const W wait = slot.wait;
    if (wait == W::Seconds) [[likely]] {
      if (time >= slot.due && frame > slot.mark) ResumeDue<false>(s, slot);
    } else if (wait != W::None) {
      ResumeIfOver(s, i, frame);
    }
  }
  Prune(s);
}

void EngineAccess::RunEndOfFrame(EngineState& s) {
  s.endOfFrameDone = true;
  if (s.endOfFrameWaits != 0) {
    // Waits entered during the walk count themselves; the walk adds those it leaves waiting.
    s.endOfFrameWaits = 0;
    s.endOfFrameWaits += ResumeDueOf(s, W::EndOfFrame, [&](const TaskSlot& c) { return s.frameCount >= c.mark; });
  }
  Prune(s);
}

void EngineAccess::RunFixedWaiters(EngineState& s) {
  if (s.fixedWaits == 0) return;
  s.fixedWaits = 0;
  s.fixedWaits += ResumeDueOf(s, W::Fixed, [&](const TaskSlot& c) { return c.mark < s.fixedStepCount; });
}

void EngineAccess::RunInvokes(EngineState& s) {
  // Plain timers (delayed destroys) first.
  if (!s.timers.empty()) {
    std::vector<EngineState::Timer> due;
    auto& t = s.timers;
    for (auto it = t.begin(); it != t.end();) {
      if (it->due <= s.time + kTimeSlack) {
        due.push_back(std::move(*it));
        it = t.erase(it);
      } else {
        ++it;
      }
    }
    for (auto& d : due) Guarded(d.fn);
  }
  if (s.invokes.empty()) return;
  // Every call that fell due by this frame's scaled time fires now, earliest first (by due time,
  // then by the order they were asked), a repeating call as often as its period fits. Calls made
  // meanwhile wait for the next frame. The due calls are gathered in one pass and taken from a
  // heap: a frame in which many calls fall due does not walk the whole list for each of them.
  const size_t n = s.invokes.size();
  const double now = s.time + kTimeSlack;
  struct Due {
    double due;
    int64_t seq;
    size_t index;
  };
  // The heap's top is the earliest call.
  const auto later = [](const Due& a, const Due& b) { return a.due > b.due || (a.due == b.due && a.seq > b.seq); };
  std::vector<Due> heap;
  for (size_t i = 0; i < n; ++i) {
    const auto& inv = s.invokes[i];
    if (!inv.cancelled && inv.due <= now) heap.push_back({inv.due, inv.seq, i});
  }
  std::make_heap(heap.begin(), heap.end(), later);
  while (!heap.empty()) {
    std::pop_heap(heap.begin(), heap.end(), later);
    const Due next = heap.back();
    heap.pop_back();
    // A call cancelled by one that fired before it in this frame is skipped.
    if (s.invokes[next.index].cancelled) continue;
    auto& inv = s.invokes[next.index];
    Component* target = inv.target;
    std::string name = inv.name;
    if (inv.rate > 0) {
      inv.due += inv.rate;
      if (inv.due <= now) {
        heap.push_back({inv.due, inv.seq, next.index});
        std::push_heap(heap.begin(), heap.end(), later);
      }
    } else {
      inv.cancelled = true;
    }
    if (target->destroyed_) continue;
    Guarded([&] { target->CallOperation(name, OperationArg{}); });
  }
  auto& v = s.invokes;
  v.erase(std::remove_if(v.begin(), v.end(), [](const auto& i) { return i.cancelled; }), v.end());
}

void EngineAccess::DrainQueue(EngineState& s) {
  for (;;) {
    if (s.queued.load(std::memory_order_acquire) == 0) return;
    std::function<void()> fn;
    {
      std::lock_guard lock(s.queueMutex);
      if (s.queue.empty()) return;
      fn = std::move(s.queue.front());
      s.queue.pop_front();
      s.queued.store(s.queue.size(), std::memory_order_release);
    }
    Guarded(fn);
  }
}

// ---- scenes ----

Ref<Scene> EngineAccess::ActiveSceneRef(EngineState& s) {
  for (const Ref<Scene>& sc : s.scenes)
    if (sc.Get() == s.active) return sc;
  if (!s.scenes.empty()) {
    s.active = s.scenes.front().Get();
    return s.scenes.front();
  }
  auto untitled = New<Scene>("Untitled");
  untitled->loaded_ = true;
  s.scenes.push_back(untitled);
  s.active = untitled.Get();
  return untitled;
}

void EngineAccess::UnloadSceneNow(EngineState& s, const Ref<Scene>& sceneRef) {
  Ref<Scene> scene = sceneRef;  // the caller's reference may live in the list we edit
  scene->loaded_ = false;
  scene->unloading_ = true;
  auto& sc = s.scenes;
  sc.erase(std::remove(sc.begin(), sc.end(), scene), sc.end());
  if (s.active == scene.Get()) s.active = sc.empty() ? nullptr : sc.front().Get();
  while (!scene->roots_.empty()) {
    auto roots = scene->roots_;
    for (const Ref<GameObject>& r : roots)
      if (!r.IsNull()) DestroyObjectNow(s, *r);
    auto& rr = scene->roots_;
    rr.erase(std::remove_if(rr.begin(), rr.end(), [](const Ref<GameObject>& g) { return !g; }), rr.end());
  }
  ProcessDestroys(s);
  scene->unloading_ = false;
  Guarded([&] { s.sceneUnloaded.Invoke(*scene); });
}

void EngineAccess::LoadSceneNow(EngineState& s, const std::string& name, LoadSceneMode mode) {
  auto it = s.sceneBuilders.find(name);
  if (it == s.sceneBuilders.end()) {
    Debug::LogError("Scene '" + name + "' is not registered.");
    return;
  }
  SceneManager::Builder builder = it->second;
  auto scene = New<Scene>(name);
  scene->loaded_ = true;
  std::vector<Ref<Scene>> old;
  if (mode == LoadSceneMode::Single) old = s.scenes;
  s.scenes.push_back(scene);
  if (mode == LoadSceneMode::Single || !s.active) s.active = scene.Get();
  for (const Ref<Scene>& o : old) UnloadSceneNow(s, o);
  if (mode == LoadSceneMode::Single) s.levelLoadTime = s.time;
  BeginBuild(s, scene);
  Guarded([&] { builder(*scene); });
  EndBuild(s);
  Guarded([&] { s.sceneLoaded.Invoke(*scene, mode); });
}

void EngineAccess::ProcessSceneOps(EngineState& s) {
  while (!s.sceneOps.empty()) {
    auto ops = std::move(s.sceneOps);
    s.sceneOps.clear();
    for (auto& op : ops) {
      if (op.load) {
        LoadSceneNow(s, op.name, op.mode);
      } else {
        Ref<Scene> target;
        for (const Ref<Scene>& sc : s.scenes)
          if (sc->Name() == op.name) target = sc;
        if (!target.IsNull()) UnloadSceneNow(s, target);
      }
      ProcessDestroys(s);
      if (!op.op.IsNull()) op.op->done_ = true;
    }
  }
}

void EngineAccess::RefusePosts(EngineState& s) {
  std::lock_guard lock(s.queueMutex);
  s.shuttingDown = true;
}

void EngineAccess::DestroyAll(EngineState& s) {
  ProcessDestroys(s);
  auto scenes = s.scenes;
  for (const Ref<Scene>& sc : scenes) UnloadSceneNow(s, sc);
  if (!s.persistent.IsNull()) UnloadSceneNow(s, s.persistent);
  ProcessDestroys(s);
  for (auto& [name, entry] : s.templates) {
    if (!entry.prototype.IsNull()) DestroyObjectNow(s, *entry.prototype);
  }
  s.templates.clear();
  auto built = std::move(s.built);
  for (const Ref<GameObject>& g : built)
    if (!g.IsNull()) DestroyObjectNow(s, *g);
  auto routines = s.routines;
  for (auto& c : routines) FinishRoutine(s, c, false);
  s.routines.clear();
  s.slots.clear();
  s.invokes.clear();
  s.timers.clear();
  s.pendingStarts.clear();
  // Anything still owned (objects made while building, never placed) goes with the engine.
  auto owned = std::move(s.owned);
  s.owned.clear();
  owned.clear();
  {
    std::lock_guard lock(s.queueMutex);
    s.queue.clear();
    s.queued.store(0, std::memory_order_release);
  }
}

// ---- Time ----

float Time::DeltaTime() {
  EngineState& s = CurrentState();
  return static_cast<float>(s.inFixed ? s.fixedDelta : s.delta);
}
float Time::UnscaledDeltaTime() { return static_cast<float>(CurrentState().unscaledDelta); }
float Time::TimeSinceStart() { return static_cast<float>(TimeSinceStartAsDouble()); }
double Time::TimeSinceStartAsDouble() {
  EngineState& s = CurrentState();
  return s.inFixed ? s.fixedTime : s.time;
}
float Time::TimeSinceLevelLoad() {
  EngineState& s = CurrentState();
  return static_cast<float>(s.time - s.levelLoadTime);
}
float Time::UnscaledTime() { return static_cast<float>(CurrentState().unscaledTime); }
double Time::UnscaledTimeAsDouble() { return CurrentState().unscaledTime; }
float Time::RealtimeSinceStartup() { return static_cast<float>(CurrentState().unscaledTime); }
float Time::TimeScale() { return CurrentState().timeScale; }
void Time::SetTimeScale(float scale) {
  if (!(scale >= 0.0f && scale <= 100.0f))
    throw ArgumentOutOfRangeError("scale", "The time scale must be between 0 and 100.");
  CurrentState().timeScale = scale;
}
int Time::FrameCount() { return static_cast<int>(CurrentState().frameCount); }
float Time::FixedDeltaTime() { return CurrentState().fixedDelta; }
void Time::SetFixedDeltaTime(float step) {
  if (!(step > 0)) throw ArgumentOutOfRangeError("step", "The physics step must be above 0.");
  CurrentState().fixedDelta = step;
}
float Time::FixedTime() { return static_cast<float>(CurrentState().fixedTime); }
bool Time::InFixedTimeStep() { return CurrentState().inFixed; }

// The smoothing overloads without a step take this frame's scaled time; they are declared with
// the math and defined with the clocks they read.
float Mathf::SmoothDamp(float current, float target, float& velocity, float smoothTime) {
  return SmoothDamp(current, target, velocity, smoothTime, Infinity, Time::DeltaTime());
}
float Mathf::SmoothDampAngle(float current, float target, float& velocity, float smoothTime) {
  return SmoothDampAngle(current, target, velocity, smoothTime, Infinity, Time::DeltaTime());
}
Vector3 Vector3::SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime) {
  return SmoothDamp(current, target, velocity, smoothTime, Mathf::Infinity, Time::DeltaTime());
}

// ---- MainThread ----

bool MainThread::Post(std::function<void()> fn) {
  EngineState* s = TryCurrentState();
  if (!s || !fn) return false;
  std::lock_guard lock(s->queueMutex);
  if (s->shuttingDown) return false;
  s->queue.push_back(std::move(fn));
  s->queued.store(s->queue.size(), std::memory_order_release);
  return true;
}

namespace {
thread_local int t_offMainLoop = 0;
}  // namespace

engine_detail::OffMainLoop::OffMainLoop() { ++t_offMainLoop; }
engine_detail::OffMainLoop::~OffMainLoop() { --t_offMainLoop; }

bool MainThread::IsMainThread() {
  EngineState* s = TryCurrentState();
  return s && t_offMainLoop == 0 && s->mainThread == std::this_thread::get_id();
}
