#include "framework/TimeManager.h"

#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "framework/MainLoopClock.h"
#include "framework/MainThreadQueue.h"

namespace {

MainThreadQueue& PerFrameQueue() {
  static MainThreadQueue queue;
  return queue;
}

MainThreadQueue& DeferredQueue() {
  static MainThreadQueue queue;
  return queue;
}

// Tasks started from a shared routine, so that StopTask can find them by that routine. Only the
// queue's actions touch it, on the thread that drains the per-frame queue.
struct StartedTask {
  Ref<Routine> routine;
  Coroutine task;
};
std::vector<StartedTask>& StartedTasks() {
  static std::vector<StartedTask> tasks;
  return tasks;
}

void ForgetEndedTasks() {
  auto& tasks = StartedTasks();
  std::erase_if(tasks, [](const StartedTask& t) { return !t.task.IsRunning(); });
}

}  // namespace

void TimeManager::ExecuteOnMainThread(Action action) { PerFrameQueue().Post(std::move(action)); }

void TimeManager::AddExecuteOnMainThread(Action action) { DeferredQueue().Post(std::move(action)); }

void TimeManager::RunExecuteOnMainThread() { DeferredQueue().Drain(); }

Coroutine TimeManager::StartTask(Ref<Routine> routine) {
  ExecuteOnMainThread([routine] {
    ForgetEndedTasks();
    // A routine's body runs once; what is left of a started one is empty, and starting that would
    // report a task that does nothing.
    if (!routine->Valid()) {
      Debug::LogWarning("TimeManager.StartTask: this routine was started before; a routine runs once.");
      return;
    }
    Coroutine task = Instance->StartCoroutine(std::move(*routine));
    if (task.IsRunning()) StartedTasks().push_back({routine, task});
  });
  return Coroutine();
}

Coroutine TimeManager::StartTask(Routine routine) { return StartTask(New<Routine>(std::move(routine))); }

Coroutine TimeManager::StopTask(Ref<Routine> routine) {
  ExecuteOnMainThread([routine] {
    auto& tasks = StartedTasks();
    for (auto it = tasks.begin(); it != tasks.end(); ++it) {
      if (it->routine == routine) {
        Coroutine task = it->task;
        tasks.erase(it);
        Instance->StopCoroutine(task);
        break;
      }
    }
  });
  return Coroutine();
}

void TimeManager::Awake() { Instance = Ref<TimeManager>(std::static_pointer_cast<TimeManager>(shared_from_this())); }

void TimeManager::Update() {
  MainLoopClock::CurrentTime.store(Time::TimeSinceStart());
  PerFrameQueue().Drain();
}
