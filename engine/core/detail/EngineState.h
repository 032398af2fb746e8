#pragma once
// Internal state of the running engine (not part of the public API): objects, components, tasks,
// delayed calls, scenes, clocks and the main-thread queue. The frame loop (engine/loop) owns it
// with the subsystem set; each subsystem reaches its own part through the accessor its detail
// header declares.
#include <atomic>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"

class Engine;
struct EngineSubsystems;

// The clocks that tasks read when they enter a wait are the base's.
struct EngineState : engine_detail::TaskClocks {
  Engine* engine = nullptr;
  std::thread::id mainThread;

  // Clocks.
  double delta = 0, unscaledDelta = 0, fixedTime = 0, levelLoadTime = 0;
  float timeScale = 1.0f, frameTime = 1.0f / 60.0f, fixedDelta = 0.02f;
  bool inFixed = false;

  // Every object and component, owned here from creation until it is destroyed.
  std::vector<std::shared_ptr<EngineObject>> owned;

  // Per-frame hook lists (raw pointers; a component leaves its lists before it can be freed).
  std::vector<Component*> updates, lates, fixeds;
  // A list holds a component whose execution order is below one before it.
  bool updatesUnsorted = false, latesUnsorted = false, fixedsUnsorted = false;

  // Application notices and the device clock.
  bool paused = false, focused = true, quitRequested = false;
  int quitCode = 0;
  int targetFrameRate = -1;
  std::string productName = "Shorehold", identifier = "com.shorehold.game";
  EngineEvent<bool> pauseChanged, focusChanged;
  std::atomic<int64_t> deviceUtcTicks{0};
  int64_t deviceBaseTicks = 0;
  double deviceBaseTime = 0;  // unscaled time at which the device clock read deviceBaseTicks
  std::vector<Ref<Component>> pendingStarts;

  // Tasks in start order, and beside each (same index) what its wait is.
  std::vector<std::shared_ptr<CoroutineState>> routines;
  std::vector<engine_detail::TaskSlot> slots;
  // Tasks that finished since the list was last pruned of them.
  size_t finishedRoutines = 0;

  struct PendingInvoke {
    Component* target;
    std::string name;
    double due;
    double rate;  // <= 0: once
    int64_t seq;
    bool cancelled;
  };
  std::vector<PendingInvoke> invokes;
  int64_t invokeSeq = 0;

  struct Timer {
    double due;
    std::function<void()> fn;
  };
  std::vector<Timer> timers;

  struct DestroyRequest {
    Ref<GameObject> obj;
    Ref<Component> component;
  };
  std::vector<DestroyRequest> destroyQueue;
  bool listsDirty = false;
  bool shuttingDown = false;

  // Scenes.
  std::vector<Ref<Scene>> scenes;  // loaded, in load order
  Ref<Scene> persistent;
  Scene* active = nullptr;
  std::map<std::string, SceneManager::Builder, std::less<>> sceneBuilders;
  struct SceneOp {
    bool load;
    std::string name;
    LoadSceneMode mode;
    Ref<AsyncOperation> op;
  };
  std::vector<SceneOp> sceneOps;
  EngineEvent<Scene&, LoadSceneMode> sceneLoaded;
  EngineEvent<Scene&> sceneUnloaded;

  // Every object that was given a tag other than "Untagged", under that tag, so that a search by
  // tag looks at those alone instead of walking every loaded object. An entry is checked when it
  // is read (the object may have been retagged, moved out of the scenes or freed since); a list is
  // cleared of stale entries when it has grown to twice its size after the last clearing.
  struct TagList {
    std::vector<std::weak_ptr<GameObject>> objects;
    size_t kept = 0;
  };
  std::map<std::string, TagList, std::less<>> tagged;

  // Templates.
  struct TemplateEntry {
    std::shared_ptr<std::function<Ref<GameObject>()>> factory;
    Ref<GameObject> prototype;
  };
  std::map<std::string, TemplateEntry, std::less<>> templates;

  // Build mode: objects created while a scene builder or template factory runs are held back.
  int buildDepth = 0;
  Ref<Scene> buildScene;
  std::vector<Ref<GameObject>> built;

  std::mutex queueMutex;
  std::deque<std::function<void()>> queue;
  // The queue's length, stored under queueMutex with each change to it: the main loop reads it
  // unlocked to skip the lock in the frames (most of them) that have nothing queued. A post that
  // happens before the read (through any lock or atomic the two threads share) is seen by it, as
  // one atomic's changes are seen in order; one made at the same time is seen at the next drain,
  // as it would be had the post taken the lock just after the drain let it go.
  std::atomic<size_t> queued{0};

  // The subsystem set of the frame loop that runs this state (opaque here); null until the loop
  // has made it.
  EngineSubsystems* subsystems = nullptr;

  EngineState() = default;
  EngineState(const EngineState&) = delete;
  EngineState& operator=(const EngineState&) = delete;
};

namespace engine_detail {
// The state of the engine that runs, set and cleared by the engine as it starts and stops. Read
// through the inline accessors below: projections, canvas look-ups and navigation queries ask
// for it millions of times a battle, and a call each time cost more than the read.
inline constinit std::atomic<EngineState*> currentState{nullptr};
[[noreturn, gnu::cold]] void ThrowNoEngine();
}  // namespace engine_detail

// The running engine's state; InvalidOperationError when none.
inline EngineState& CurrentState() {
  EngineState* s = engine_detail::currentState.load(std::memory_order_acquire);
  if (!s) [[unlikely]]
    engine_detail::ThrowNoEngine();
  return *s;
}
inline EngineState* TryCurrentState() { return engine_detail::currentState.load(std::memory_order_acquire); }

namespace engine_detail {
// While it lives, the main thread runs work of the pool itself (work it would only wait for):
// that work still sees itself off the main loop.
struct OffMainLoop {
  OffMainLoop();
  ~OffMainLoop();
  OffMainLoop(const OffMainLoop&) = delete;
  OffMainLoop& operator=(const OffMainLoop&) = delete;
};
}  // namespace engine_detail

// Runs a callback, logging what it throws.
template <class Fn>
void Guarded(Fn&& fn) {
  try {
    fn();
  } catch (const std::exception& e) {
    Debug::LogException(e);
  } catch (...) {
    Debug::LogException(std::current_exception());
  }
}

// Engine internals with access to the private state of objects, components and scenes.
struct EngineAccess {
  // Makes `s` the running state; false when another engine is running.
  static bool Attach(EngineState& s);
  static void Detach(EngineState& s);
  static void Own(EngineState& s, std::shared_ptr<EngineObject> o);
  // Takes the object out of the table; the caller decides when the last owner goes.
  static std::shared_ptr<EngineObject> Disown(EngineState& s, EngineObject& o);
  static void ProcessDestroys(EngineState& s);
  static void DestroyObjectNow(EngineState& s, GameObject& obj);
  static void DestroyComponentNow(EngineState& s, Component& c);
  // Objects created between BeginBuild and EndBuild are held back; the outermost EndBuild makes
  // them live (roots into their scene, Awake/OnEnable in tree order).
  static void BeginBuild(EngineState& s, const Ref<Scene>& scene);
  static void EndBuild(EngineState& s);
  static void RemoveFromList(EngineState& s, std::vector<Component*>& list, int& slot);
  static void CompactLists(EngineState& s);
  static void StopRoutine(EngineState& s, const std::shared_ptr<CoroutineState>& c);
  // Puts a new task at the end of the task list (it has not run yet).
  static void FileRoutine(EngineState& s, const std::shared_ptr<CoroutineState>& c);
  static void ResumeRoutine(EngineState& s, const std::shared_ptr<CoroutineState>& c);
  // The same for a task the caller keeps alive for the call (the task list does, for the steps):
  // no reference is taken unless the task ends.
  static void ResumeRoutine(EngineState& s, CoroutineState& c);
  static void FinishRoutine(EngineState& s, const std::shared_ptr<CoroutineState>& c, bool completed);
  static void DropInvokes(EngineState& s, Component& c);
  // Puts a started, enabled component into the per-frame lists of the hooks it overrides.
  static void RegisterHooks(EngineState& s, Component& c);
  static Ref<Scene> ActiveSceneRef(EngineState& s);
  // Frame steps.
  static void RunStarts(EngineState& s);
  static void RunUpdates(EngineState& s);
  static void RunLateUpdates(EngineState& s);
  static void RunFixedUpdates(EngineState& s);
  template <void (Component::*Hook)(), int Component::*Slot>
  static void RunHookList(std::vector<Component*>& list, bool& unsorted);
  static void SortHookList(std::vector<Component*>& list, int Component::*slot);
  static void Notify(EngineState& s, bool pause, bool value);
  static void StartDeviceClock(EngineState& s);
  static void AdvanceDeviceClock(EngineState& s);
  static void StopDeviceClock(EngineState& s);
  static void RunRoutines(EngineState& s);
  static void RunEndOfFrame(EngineState& s);
  static void RunFixedWaiters(EngineState& s);
  static void RunInvokes(EngineState& s);
  static void DrainQueue(EngineState& s);
  static void ProcessSceneOps(EngineState& s);
  static void LoadSceneNow(EngineState& s, const std::string& name, LoadSceneMode mode);
  static void UnloadSceneNow(EngineState& s, const Ref<Scene>& scene);
  // Shutting down: posts are refused from here on.
  static void RefusePosts(EngineState& s);
  // Destroys every scene, template, object and task the state holds, and drops the queue.
  static void DestroyAll(EngineState& s);
  static Ref<GameObject> BuildPrototype(EngineState& s, const std::string& name, EngineState::TemplateEntry& e);
  // An armed transform calls transformMoved at the next drop of its kept world values (a write to
  // it, to its parent link or to anything above it) and is disarmed by it. Arm it only while its
  // chain version is kept (read it first), so that a write anywhere above it reaches it.
  static void ArmTransformWatch(Transform& t);
  // Sets a transform's local position as SetLocalPosition does. A move alone turns and scales
  // nothing, so the world rotations and scales kept on the transform and below it stay kept (the
  // same values a fresh read would work out); positions, matrices and chain versions are dropped.
  static void SetLocalPosition(Transform& t, Vector3 p);
  // Stamps a write of the local position alone and drops what it changes, as above.
  static void TouchPosition(Transform& t);
  static void DropMovedWorld(Transform& t);
  static inline void (*transformMoved)(Transform&) = nullptr;
};
