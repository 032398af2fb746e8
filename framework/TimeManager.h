#pragma once

#include "base/Ref.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "framework/Delegate.h"

// The main-thread work queue. Code on any thread hands work to the main loop here:
//   ExecuteOnMainThread     the per-frame queue, drained by every active TimeManager each frame
//   AddExecuteOnMainThread  the deferred queue, drained only by RunExecuteOnMainThread
//   StartTask / StopTask    post the start or stop of a resumable task hosted by Instance
// Each frame a TimeManager also copies the game clock into RequestResponeHandler::CurrentTime
// before it drains.
//
// The queues are shared by every TimeManager and outlive scene changes. Actions run one at a time,
// oldest first; an action posted from inside a drain of the same queue runs in that drain; a
// failing (or empty) action ends the drain with its error, and the actions behind it wait for the
// next one. An action must not wait for a thread that is about to post to the queue being drained.
class TimeManager : public Component {
 public:
  using Action = VelmorFW::EventDriven::Delegate<void()>;

  // The host of tasks started here: the TimeManager created last (kept after it is destroyed).
  // Main loop only.
  static inline Ref<TimeManager> Instance;

  static void ExecuteOnMainThread(Action action);
  static void AddExecuteOnMainThread(Action action);
  // Drains the deferred queue now, on the calling thread.
  static void RunExecuteOnMainThread();

  // Post the start or stop of a task; both return an empty handle at once, and the start or stop
  // happens at the next drain of the per-frame queue, in order with the other actions. A task
  // hosted here runs while the TimeManager's object is active, whatever becomes of the caller.
  // Two rules follow from a routine being a body that runs once:
  //  - a shared routine starts one task: starting it again is refused with a log warning;
  //  - StopTask finds only tasks started from a shared routine (by that routine); a task started
  //    from a plain Routine runs until it ends or its host goes.
  static Coroutine StartTask(Ref<Routine> routine);
  static Coroutine StartTask(Routine routine);
  static Coroutine StopTask(Ref<Routine> routine);

 protected:
  void Awake() override;
  void Update() override;
};
