/*
 * Creates, hands out and tears down the tween, input, storage and worker systems that an
 * EngineState owns through one EngineSubsystems. Shutdown has two stages: the early one ends the
 * worker threads while callbacks can still run, the late one closes storage and drops the tweens.
 * DeleteSubsystems() frees whatever is left.
 */
#include "engine/detail/Subsystems.h"

#include "engine/detail/EngineState.h"

namespace engine_detail {
EngineSubsystems* CreateSubsystems(EngineState&) {
  auto* p = new EngineSubsystems();
  p->tweens = NewTweenSystem();
  p->input = NewInputState();
  p->storage = NewStorageState();
  p->workers = NewWorkerPool();
  return p;
}

void DeleteSubsystems(EngineSubsystems* p) {
  if (!p) return;
  DeleteWorkerPool(p->workers);
  DeleteStorageState(p->storage);
  DeleteInputState(p->input);
  DeleteTweenSystem(p->tweens);
  delete p;
}

TweenSystem& Tweens(EngineState& s) { return *s.subsystems->tweens; }
InputState& Inputs(EngineState& s) { return *s.subsystems->input; }
StorageState& Storage(EngineState& s) { return *s.subsystems->storage; }
WorkerPool& Pool(EngineState& s) { return *s.subsystems->workers; }

void SubsystemsBeginFrame(EngineState& s) { InputBeginFrame(Inputs(s)); }
void SubsystemsStepTweens(EngineState& s) { StepTweens(s, Tweens(s)); }
void SubsystemsEndFrame(EngineState&) {}
void SubsystemsShutdownEarly(EngineState& s) {
  // Stop() joins the threads, so whatever running work posted is already queued when the drain
  // starts.
  WorkersShutdown(Pool(s));
  // Callbacks of work that ended before the pool stopped still run.
  EngineAccess::DrainQueue(s);
}
void SubsystemsShutdownLate(EngineState& s) {
  StorageShutdown(Storage(s));
  // Tweens hold their targets; let them go with the objects.
  DeleteTweenSystem(s.subsystems->tweens);
  // An empty system fills the slot, so Tweens() stays usable and DeleteSubsystems() does not
  // delete the old one twice.
  s.subsystems->tweens = NewTweenSystem();
}
}  // namespace engine_detail
